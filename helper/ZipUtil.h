// ZipUtil: the kit's archive entry points. This build carries no archive support: each call leaves
// the file system as it is and says so in the log (a warning naming the call and its file), so that a
// game relying on it finds out at once instead of reading files that were never written.
#pragma once

#include <string>
#include <vector>

class ZipUtil {
public:
    ZipUtil() = delete;

    static void Unzip(const std::string& zipFilePath, const std::string& location);
    static void Zip(const std::string& zipFileName, const std::vector<std::string>& files);
    // No archive: an empty list.
    static std::vector<std::string> ZipDirectoryContents(const std::string& zipFileName,
                                                         const std::string& directoryPath);
};
