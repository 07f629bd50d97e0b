#include "platform/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "prefs.json";

std::string Errno() {
    return std::strerror(errno);
}

// Writes all of data to fd; false on any short or failed write.
bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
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
        doc = nlohmann::json::parse(text, nullptr, false);
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double is thrown even with exceptions off.
        return std::string("it is not valid JSON (") + e.what() + ")";
    }
    if (doc.is_discarded()) return "it is not valid JSON";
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

PreferenceStore::~PreferenceStore() = default;

void PreferenceStore::Load() {
    std::error_code ec;
    // Temporary files of flushes that were cut short hold nothing the real file lacks.
    std::string tmpPrefix = std::string(kFileName) + ".tmp-";
    for (const auto& e : fs::directory_iterator(folder_, ec))
        if (e.path().filename().string().rfind(tmpPrefix, 0) == 0) fs::remove(e.path(), ec);
    fs::file_status folder = fs::status(folder_, ec);
    if (fs::exists(folder) && !fs::is_directory(folder)) {
        // Every flush will fail and say so too; this says why before anything is lost.
        Log::Error("preference folder " + folder_ + " is a file, not a folder: preferences cannot be read " +
                   "or saved there");
        return;
    }
    bool present = fs::exists(path_, ec);
    if (ec) {
        Log::Error("preference file " + path_ + " cannot be checked (" + ec.message() +
                   "); preferences stay in memory for this run");
        persistent_ = false;  // never write over a file we could not read
        return;
    }
    if (!present) return;  // a fresh installation
    std::string reason;
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        reason = "it cannot be opened (" + Errno() + ")";
    } else {
        std::stringstream ss;
        ss << in.rdbuf();
        if (in.bad()) reason = "it cannot be read";
        if (reason.empty()) reason = Parse(ss.str(), values_);
    }
    if (reason.empty()) return;
    values_.clear();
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
    std::string text = ToText(2) + "\n";

    std::error_code ec;
    fs::create_directories(folder_, ec);
    std::string tmp = path_ + ".tmp-" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("preferences not saved: cannot create " + tmp + " (" + Errno() + ")");
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    std::string why = ok ? "" : Errno();
    ::close(fd);
    if (!ok || std::rename(tmp.c_str(), path_.c_str()) != 0) {
        if (why.empty()) why = Errno();
        ::unlink(tmp.c_str());
        Log::Error("preferences not saved to " + path_ + " (" + why + ")");
        return false;
    }
    // Make the rename itself durable.
    int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    dirty_ = false;
    return true;
}

}  // namespace Engine
