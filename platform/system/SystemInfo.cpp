/*
 * Gives the system's language and local time, each from its override when one is set, else from
 * the locale variables or the system clock. An override lasts until its setter is called with an
 * empty optional. Both overrides are process-wide, and neither getter caches what it reads, so a
 * change of environment, clock or time zone offset can show in the next call.
 */
#include "platform/system/SystemInfo.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace Engine {

namespace {

std::optional<SystemLanguage>& LanguageOverride() {
    static std::optional<SystemLanguage> v;
    return v;
}

std::optional<int64_t>& TicksOverride() {
    static std::optional<int64_t> v;
    return v;
}

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kDaysToUnixEpoch = 719162;

}  // namespace

SystemLanguage SystemInfo::LanguageFromLocale(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        // Only the part before the first separator counts: "en_US.UTF-8" gives "en" and "pt-BR"
        // gives "pt".
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        code += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    static const Entry table[] = {
        {"en", SystemLanguage::English},    {"tr", SystemLanguage::Turkish}, {"de", SystemLanguage::German},
        {"fr", SystemLanguage::French},     {"es", SystemLanguage::Spanish}, {"it", SystemLanguage::Italian},
        {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian}, {"ja", SystemLanguage::Japanese},
        {"zh", SystemLanguage::Chinese},    {"ko", SystemLanguage::Korean},  {"ar", SystemLanguage::Arabic},
        {"nl", SystemLanguage::Dutch},      {"pl", SystemLanguage::Polish},
    };
    // The whole code must match, so "eng" is Unknown although "en" is listed.
    for (const Entry& e : table)
        if (code == e.code) return e.language;
    return SystemLanguage::Unknown;
}

SystemLanguage SystemInfo::Language() {
    if (LanguageOverride()) return *LanguageOverride();
    // The POSIX order of precedence. The first variable that is not empty decides, even when its
    // language is Unknown: LC_ALL=sv_SE hides LANG=en_US.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s(v);
        // Caught before the table, which has no entry for "c"; the prefix test covers forms such
        // as "C.UTF-8".
        if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) return SystemLanguage::English;
        return LanguageFromLocale(s);
    }
    return SystemLanguage::Unknown;
}

void SystemInfo::SetLanguageOverride(std::optional<SystemLanguage> language) {
    LanguageOverride() = language;
}

int64_t SystemInfo::LocalTicks() {
    if (TicksOverride()) return *TicksOverride();
    using namespace std::chrono;
    auto now = system_clock::now();
    int64_t unixMicros = duration_cast<microseconds>(now.time_since_epoch()).count();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The offset in force at this very instant, daylight saving included.
    int64_t offsetSeconds = local.tm_gmtoff;  // local = UTC + offset
    // A microsecond is 10 ticks. At the Unix epoch in a zone one hour ahead of UTC, the bracket is
    // 719162 * 86400 + 3600 = 62135600400 seconds and unixMicros adds 0.
    int64_t ticks = (kDaysToUnixEpoch * 86400 + offsetSeconds) * TicksPerSecond + unixMicros * 10;
    return ticks;
}

void SystemInfo::SetLocalTicksOverride(std::optional<int64_t> ticks) {
    TicksOverride() = ticks;
}

}  // namespace Engine
