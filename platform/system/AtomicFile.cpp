/*
 * Write goes through a fixed chain of steps (create, write, sync, close, rename, sync the folder)
 * and stops at the first that fails, keeping that step's reason for the caller. The rename is the
 * turning point: before it a failure only costs the temporary file, after it the new text is
 * already in place. RemoveLeftovers recognises temporary files by TempPrefix, so that prefix and
 * the name built in Write must change together.
 */
#include "platform/system/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/system/StorageSync.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

std::string Errno() {
    return std::strerror(errno);
}

// Writes all of data to fd; false on any short or failed write.
bool WriteAll(int fd, std::string_view data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            // Interrupted before a byte was written: try again from the same offset.
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

std::string FolderOf(const std::string& file) {
    // A bare name such as "prefs.json" has an empty parent path, which open and the directory
    // iterator would not accept.
    std::string folder = fs::path(file).parent_path().string();
    return folder.empty() ? "." : folder;
}

}  // namespace

std::string AtomicFile::TempPrefix(const std::string& file) {
    return fs::path(file).filename().string() + ".tmp-";
}

bool AtomicFile::Write(const std::string& file, std::string_view text, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // The process id keeps processes apart, the count keeps this process's writes apart.
    static std::atomic<unsigned> count{0};
    const std::string tmp =
        file + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(count.fetch_add(1) + 1);
    // O_EXCL refuses a name that already exists, so a file left by an earlier process with the
    // same id is not overwritten.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + tmp + " (" + Errno() + ")");
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Taken at once, because the close and unlink below may change errno.
    std::string why = ok ? "" : Errno();
    // Closing can report a late write error; an earlier reason is kept over it.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = Errno();
    }
    if (ok && std::rename(tmp.c_str(), file.c_str()) != 0) {
        ok = false;
        why = Errno();
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return fail("cannot write " + file + " (" + why + ")");
    }
    // The rename is in the folder: until the folder is synced it may not survive a power cut.
    const std::string folder = FolderOf(file);
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return fail(file + " was written but its folder cannot be opened to sync it (" + Errno() + ")");
    ok = ::fsync(dir) == 0;
    why = ok ? "" : Errno();
    ::close(dir);
    if (!ok) return fail(file + " was written but its folder could not be synced (" + why + ")");
    StorageSync::AfterWrite(folder);
    return true;
}

void AtomicFile::RemoveLeftovers(const std::string& file) {
    const std::string prefix = TempPrefix(file);
    std::error_code ec;
    // With ec, a folder that cannot be opened gives an empty range instead of an exception.
    for (const auto& e : fs::directory_iterator(FolderOf(file), ec)) {
        std::error_code removeEc;
        // rfind from position 0 tests only the start of the name, so "old-prefs.json.tmp-1-1" does
        // not match "prefs.json.tmp-".
        if (e.path().filename().string().rfind(prefix, 0) == 0 && e.is_regular_file(removeEc))
            fs::remove(e.path(), removeEc);
    }
}

}  // namespace Engine
