#pragma once
// The engine's log: levelled messages sent to every sink. The default sink writes to stderr;
// tests add a capturing sink (LogCapture) and read what was written.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
    static void Info(std::string_view m) { Write(LogLevel::Info, m); }
    static void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
    static void Error(std::string_view m) { Write(LogLevel::Error, m); }

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Messages below this level reach no sink (default: Info).
    static void SetMinimumLevel(LogLevel level);
    // Switches the stderr sink on or off (headless runs and tests keep it, benchmarks may not).
    static void SetConsoleEnabled(bool enabled);
};

// Collects every message written while it lives.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return entries_; }
    // True when some message at or above the level contains the text.
    bool Contains(std::string_view text, LogLevel atLeast = LogLevel::Debug) const;
    size_t Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    int sink_;
};

}  // namespace Engine
