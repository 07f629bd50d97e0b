#include "platform/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/system/AtomicFile.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "prefs.json";
constexpr const char* kLockName = "prefs.lock";

std::string Errno() {
    return std::strerror(errno);
}

// The file is JSON text: a key or string it cannot hold would make every later flush fail.
bool IsUtf8(std::string_view s) {
    try {
        (void)nlohmann::json(s).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

// "line 3, column 5: syntax error while parsing ..." from the parser's message and position.
std::string ParseErrorText(std::string_view text, const nlohmann::json::parse_error& e) {
    // e.byte counts the bytes read, the one that did not fit last.
    size_t at = e.byte > 0 ? std::min<size_t>(e.byte - 1, text.size()) : 0;
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < at; ++i)
        if (text[i] == '\n') ++line, lineStart = i + 1;
    std::string what = e.what();
    // The parser's own words come after its position ("... at line 3, column 5: ").
    size_t colon = what.find(": ", what.find("column"));
    if (colon == std::string::npos) colon = what.find(": ");
    std::string detail = colon == std::string::npos ? what : what.substr(colon + 2);
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1) + ": " + detail;
}

// What a path that is not a regular file is, for messages.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string Timestamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

std::string PreferenceStore::Parse(std::string_view text, Values& out) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        return "it is not valid JSON (" + ParseErrorText(text, e) + ")";
    } catch (const nlohmann::json::exception& e) {
        return std::string("it is not valid JSON (") + e.what() + ")";
    }
    if (!doc.is_object()) return "it does not hold a JSON object";
    Values values;
    for (auto& [key, v] : doc.items()) {
        // Unsigned ones first: read as signed, 2^64 - 1 would come back as -1.
        if (v.is_number_unsigned()
                ? v.get<uint64_t>() <= uint64_t(INT32_MAX)
                : v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX)
            values[key] = int(v.get<int64_t>());
        else if (v.is_number_float() && Mathf::FloatInRange(v.get<double>()))
            values[key] = Mathf::NarrowToFloat(v.get<double>());
        else if (v.is_string())
            values[key] = v.get<std::string>();
        else
            return "the value of \"" + key + "\" is neither a 32-bit integer, a float nor a string";
    }
    out = std::move(values);
    return {};
}

std::string PreferenceStore::ToText(int indent) const {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, v] : values_)
        std::visit([&, &k = key](const auto& x) { doc[k] = x; }, v);
    return doc.dump(indent);
}

bool PreferenceStore::Replace(std::string_view text, std::string* reason) {
    std::string why = Parse(text, values_);
    if (!why.empty()) {
        if (reason) *reason = why;
        return false;
    }
    dirty_ = true;
    return true;
}

std::string PreferenceStore::DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/beadrunner";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/beadrunner";
    return "./beadrunner-data";
}

PreferenceStore::PreferenceStore(std::string folder, bool persistent)
    : folder_(std::move(folder)), persistent_(persistent) {
    if (!persistent_) return;
    if (folder_.empty()) folder_ = DefaultFolder();
    path_ = (fs::path(folder_) / kFileName).string();
    Load();
}

PreferenceStore::~PreferenceStore() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

PreferenceStore::Lock PreferenceStore::TakeLock() {
    // An advisory lock on a file of its own in the folder, held while the store lives: a second
    // copy of the game on the same folder sees it taken. flock, not fcntl: it also keeps two stores
    // of one process apart, and the kernel drops it when the process ends, however it ends.
    const std::string lockFile = (fs::path(folder_) / kLockName).string();
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Log::Warning("preference folder " + folder_ + " cannot be locked (" + lockFile + ": " + Errno() +
                     "); another copy of the game on this folder would go unnoticed");
        return Lock::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lockFd_ = fd;
        return Lock::Held;
    }
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return Lock::Taken;
    errno = err;
    Log::Warning("preference folder " + folder_ + " cannot be locked (" + Errno() +
                 "); another copy of the game on this folder would go unnoticed");
    return Lock::Unavailable;
}

void PreferenceStore::Load() {
    std::error_code ec;
    fs::file_status folder = fs::status(folder_, ec);
    if (fs::exists(folder) && !fs::is_directory(folder)) {
        // Every flush will fail and say so too; this says why before anything is lost.
        Log::Error("preference folder " + folder_ + " is a file, not a folder: preferences cannot be read " +
                   "or saved there");
        return;
    }
    fs::create_directories(folder_, ec);  // the lock lives in it
    const Lock lock = TakeLock();
    if (lock == Lock::Taken) {
        // It reads what the other copy saved, and never writes: the other copy's next flush would
        // undo its changes, or its own would undo the other's.
        persistent_ = false;
        inUseElsewhere_ = true;
        Log::Warning("preference folder " + folder_ +
                     " is in use by another running copy of the game: this one starts from the saved "
                     "preferences, keeps its changes in memory and saves nothing");
    }
    // Temporary files of flushes that were cut short hold nothing the real file lacks; with the lock
    // held no other copy is writing one.
    if (lock == Lock::Held) AtomicFile::RemoveLeftovers(path_);

    // Only a regular file is read: a named pipe would hang the start, a device or a folder is no
    // preference file. What cannot be read is left where it is and never written over.
    auto keepInMemory = [&](const std::string& why) {
        Log::Error("preference file " + path_ + " " + why +
                   ": it is left as it is, and preferences stay in memory for this run");
        persistent_ = false;
    };
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) {
        if (errno != ENOENT) keepInMemory("cannot be checked (" + Errno() + ")");
        return;  // else a fresh installation
    }
    if (!S_ISREG(st.st_mode)) return keepInMemory("is " + KindOf(st.st_mode) + ", not a file");
    int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return keepInMemory("cannot be opened (" + Errno() + ")");
    std::string text;
    bool readFailed = false;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);  // swapped for something else since the check
        return keepInMemory("is not a file");
    }
    char buf[1 << 14];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) readFailed = true;
        if (n <= 0) break;
        text.append(buf, size_t(n));
    }
    std::string readError = readFailed ? Errno() : "";
    ::close(fd);
    if (readFailed) return keepInMemory("cannot be read (" + readError + ")");

    std::string reason = Parse(text, values_);
    if (reason.empty()) return;
    values_.clear();
    if (lock == Lock::Taken) {
        Log::Warning("preference file " + path_ + " is not usable (" + reason +
                     "); the copy of the game that holds it is left to deal with it");
        return;
    }
    std::string aside = path_ + ".corrupt-" + Timestamp();
    for (int n = 1; fs::exists(aside, ec); ++n)
        aside = path_ + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    if (std::rename(path_.c_str(), aside.c_str()) == 0) {
        Log::Warning("preference file " + path_ + " was not usable (" + reason + "); moved aside to " +
                     aside + "; starting with empty preferences");
    } else {
        // Never write over a file we could not keep a copy of.
        Log::Error("preference file " + path_ + " was not usable (" + reason +
                   ") and could not be moved aside (" + Errno() +
                   "); preferences stay in memory for this run");
        persistent_ = false;
    }
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void PreferenceStore::Set(std::string_view key, Value v) {
    const std::string* text = std::get_if<std::string>(&v);
    if (!IsUtf8(key) || (text && !IsUtf8(*text))) {
        // The key is quoted with its bad bytes shown as U+FFFD, so that the log line is text too.
        std::string shown =
            nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        Log::Error("preference " + shown + " not set: preference keys and strings must be UTF-8 text");
        return;
    }
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(v));
    else if (it->second == v)
        return;
    else
        it->second = std::move(v);
    dirty_ = true;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity: written as null, they would get the whole file set aside.
    if (!std::isfinite(value)) {
        Log::Error("preference \"" + std::string(key) + "\" not set: " + std::to_string(value) +
                   " is not a finite number");
        return;
    }
    Set(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}
bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool PreferenceStore::Flush() {
    if (!persistent_ || !dirty_) return true;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    std::string error;
    if (!AtomicFile::Write(path_, ToText(2) + "\n", &error)) {
        // The values stay in memory and the next flush tries again.
        Log::Error("preferences not saved: " + error);
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace Engine
