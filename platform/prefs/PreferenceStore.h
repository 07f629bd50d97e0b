#pragma once
// PreferenceStore: the device's key-value store of integers, floats and strings, kept as a JSON
// file (prefs.json) in the user's data folder. Writes stay in memory until Flush(), which replaces
// the file atomically (AtomicFile: a temporary file unique to the process is written and synced,
// renamed over the old one, and the folder synced), so a crash at any moment leaves either the old
// file or the new one.
//
// The store takes an advisory lock on its folder (prefs.lock) for its lifetime. A second copy of the
// game on the same folder finds it taken: it starts from the saved values, keeps its changes in
// memory, saves nothing and says so in the log.
//
// Only a regular file is read. One that is not a file (a folder, a named pipe, a device) or that
// cannot be opened or read is reported and left where it is, and the store runs in memory and
// never writes over it. A file that is read but does not parse (the message names the line and
// column) is moved aside (prefs.json.corrupt-<time>), reported, and the store starts empty; if it
// cannot be moved aside the store keeps running in memory.

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class PreferenceStore {
public:
    // folder: where prefs.json lives; empty: the user's data folder ($XDG_DATA_HOME/beadrunner or
    // ~/.local/share/beadrunner). persistent = false keeps everything in memory (tests).
    PreferenceStore(std::string folder, bool persistent);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Absent keys, and keys holding another type, give the default. Keys and strings must be UTF-8
    // and floats finite, as the file is JSON: other values are refused (logged) and change nothing.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Every value as the JSON text of the file (one line with indent -1).
    std::string ToText(int indent = -1) const;
    // Replaces every value with those of a JSON text in the file's form (a replay starts from the
    // recorded store). A text that does not fit changes nothing: false, and why in `reason`.
    bool Replace(std::string_view text, std::string* reason = nullptr);

    // Writes the store to its file if anything changed since the last flush. False (and logged) when
    // the file could not be written; the values stay in memory and the next flush tries again.
    bool Flush();

    // The preference file (also of a store that fell back to memory), or empty for a store made in
    // memory only.
    const std::string& FilePath() const { return path_; }
    // False for a store in memory, whether made so or fallen back (see above).
    bool IsPersistent() const { return persistent_; }
    // Another running copy of the game holds the folder: this store saves nothing.
    bool InUseElsewhere() const { return inUseElsewhere_; }
    bool HasUnflushedChanges() const { return dirty_; }
    size_t Count() const { return values_.size(); }

    // The user's data folder used when no folder is given.
    static std::string DefaultFolder();

private:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    // Reads the file's JSON text into `out`; on failure leaves it alone and says why.
    static std::string Parse(std::string_view text, Values& out);
    enum class Lock { Held, Taken, Unavailable };  // Taken: by another store
    Lock TakeLock();
    void Load();
    void Set(std::string_view key, Value v);

    Values values_;
    std::string folder_;
    std::string path_;
    bool persistent_;
    bool dirty_ = false;
    bool inUseElsewhere_ = false;
    int lockFd_ = -1;  // the open lock file while the lock is held
};

}  // namespace Engine
