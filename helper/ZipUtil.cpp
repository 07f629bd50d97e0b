/*
 * Each entry point ignores its other arguments, hands its own name and the archive name to one
 * shared logging helper, and returns normally without throwing.
 */
#include "helper/ZipUtil.h"

#include "platform/core/Log.h"

namespace {

// The call name is passed bare because the prefix is added here: Unzip of a.zip logs
// ZipUtil.Unzip("a.zip") and the reason.
void Unsupported(const char* call, const std::string& file) {
    Engine::Log::Warning(std::string("ZipUtil.") + call + "(\"" + file +
                         "\"): archives are not supported in this build; nothing was read or written");
}

}  // namespace

void ZipUtil::Unzip(const std::string& zipFilePath, const std::string& location) {
    (void)location;
    Unsupported("Unzip", zipFilePath);
}

void ZipUtil::Zip(const std::string& zipFileName, const std::vector<std::string>& files) {
    (void)files;
    Unsupported("Zip", zipFileName);
}

std::vector<std::string> ZipUtil::ZipDirectoryContents(const std::string& zipFileName,
                                                       const std::string& directoryPath) {
    (void)directoryPath;
    Unsupported("ZipDirectoryContents", zipFileName);
    return {};
}
