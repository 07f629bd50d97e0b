/*
 * Sends each message that passes the minimum level to stderr, when the console is on, and then to
 * the sinks in order of id. One shared state holds the sinks and settings. LogCapture is a sink
 * with a lifetime: it records from its construction to its destruction.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <map>

namespace Engine {

namespace {

struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    LogLevel minimum = LogLevel::Info;
    bool console = true;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState s;
    return s;
}

const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (level < s.minimum) return;
    // The precision bounds the print, since a string_view need not end in a null.
    if (s.console) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
    // Copy so a sink may add or remove sinks while it runs.
    auto sinks = s.sinks;
    // A sink removed during this loop still gets the current message, and one added waits for the
    // next.
    for (auto& [id, sink] : sinks)
        sink(level, message);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    State().sinks.erase(id);
}
void Log::SetMinimumLevel(LogLevel level) {
    State().minimum = level;
}
void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}

// The sink keeps this pointer, so the object must stay at its address until the destructor removes
// the sink.
LogCapture::LogCapture()
    : sink_(Log::AddSink([this](LogLevel l, std::string_view m) {
          entries_.push_back({l, std::string(m)});
      })) {}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
}

bool LogCapture::Contains(std::string_view text, LogLevel atLeast) const {
    for (const Entry& e : entries_)
        if (e.level >= atLeast && e.message.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (const Entry& e : entries_)
        n += e.level == level;
    return n;
}

}  // namespace Engine
