#pragma once
// The device: its system language and its local clock. Both can be pinned by tests.

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

enum class SystemLanguage {
    Unknown,
    English,
    Turkish,
    German,
    French,
    Spanish,
    Italian,
    Portuguese,
    Russian,
    Japanese,
    Chinese,
    Korean,
    Arabic,
    Dutch,
    Polish,
};

class SystemInfo {
public:
    // The device's language: the test override if set, else the locale's language code
    // (LC_ALL, LC_MESSAGES, LANG; "tr_TR.UTF-8" is Turkish), else Unknown.
    static SystemLanguage Language();
    static void SetLanguageOverride(std::optional<SystemLanguage> language);
    // The language named by a locale text such as "de_DE.UTF-8" or "en".
    static SystemLanguage LanguageFromLocale(const std::string& locale);

    // The local clock as ticks: 100 ns units since midnight, 1 January of year 1, local time.
    static int64_t LocalTicks();
    // Pins the clock for tests; nothing: the real clock.
    static void SetLocalTicksOverride(std::optional<int64_t> ticks);
    static constexpr int64_t TicksPerSecond = 10'000'000;
};

}  // namespace Engine
