#pragma once
// PreferenceStore: the device's key-value store of integers, floats and strings, kept as a JSON
// file (prefs.json) in the user's data folder. Writes stay in memory until Flush(), which replaces
// the file atomically: a temporary file is written and synced, then renamed over the old one, so a
// crash at any moment leaves either the old file or the new one.
//
// A file that cannot be read or parsed is moved aside (prefs.json.corrupt-<time>), reported in the
// log, and the store starts empty; if it cannot be moved aside the store keeps running in memory
// and never writes over it.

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

    // The preference file, or empty when the store is in memory only.
    const std::string& FilePath() const { return path_; }
    bool IsPersistent() const { return persistent_; }
    bool HasUnflushedChanges() const { return dirty_; }
    size_t Count() const { return values_.size(); }

    // The user's data folder used when no folder is given.
    static std::string DefaultFolder();

private:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    // Reads the file's JSON text into `out`; on failure leaves it alone and says why.
    static std::string Parse(std::string_view text, Values& out);
    void Load();
    void Set(std::string_view key, Value v);

    Values values_;
    std::string folder_;
    std::string path_;
    bool persistent_;
    bool dirty_ = false;
};

}  // namespace Engine
