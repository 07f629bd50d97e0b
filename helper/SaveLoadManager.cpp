/*
 * Reads and writes the kit's settings as single entries in the preference store, which holds all
 * the state, so nothing has to be loaded first. Flags go through one pair of helpers as 1 or 0.
 * The saved tick count is parsed strictly before it becomes offline seconds, while collected gold
 * is left to the huge-number text conversion. Reading the language or the gold while its key is
 * absent also writes a default.
 */
#include "helper/SaveLoadManager.h"

#include <charconv>
#include <cstdint>
#include <system_error>

#include "base/FormatException.h"
#include "helper/idle/HugeNumberSerializer.h"

namespace Bramble::Helper {

namespace {

using Engine::Preferences;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A signed decimal 64-bit integer, with blanks around it and an optional sign, as tick counts are
// written; anything else raises FormatException naming the key and the text.
std::int64_t ParseTicks(std::string_view key, const std::string& text) {
    // A view into text, so trimming only moves its ends and the error messages can still quote the
    // value as stored.
    std::string_view s = text;
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    const std::string what = "\"" + std::string(key) + "\" holds \"" + text + "\", ";
    if (s.empty()) throw Base::FormatException(what + "which is not a decimal tick count");
    std::uint64_t magnitude = 0;
    // Parsed as unsigned with one sign already taken off, so a second sign, as in "+-5", stops the
    // parse at once.
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    // Tested before the range: "12x" stops early and fails here, while a number with too many
    // digits is read to its end and goes on to the range test.
    if (end != s.data() + s.size()) throw Base::FormatException(what + "which is not a decimal tick count");
    // The negative side reaches one further: 9223372036854775808 is accepted after a minus sign
    // and refused without one.
    const std::uint64_t limit = negative ? std::uint64_t(INT64_MAX) + 1 : std::uint64_t(INT64_MAX);
    if (error == std::errc::result_out_of_range || magnitude > limit)
        throw Base::FormatException(what + "which is out of range for a 64-bit tick count");
    if (!negative) return static_cast<std::int64_t>(magnitude);
    // The lowest value is returned by name, because its magnitude has no positive 64-bit
    // counterpart to negate.
    return magnitude == limit ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
}

void SetFlag(std::string_view key, bool on) {
    Preferences::SetInt(key, on ? 1 : 0);
    Preferences::Save();
}

bool Flag(std::string_view key) {
    return Preferences::GetInt(key) == 1;
}

}  // namespace

SaveLoadManager& SaveLoadManager::Instance() {
    if (!instance) instance.reset(new SaveLoadManager());
    return *instance;
}

void SaveLoadManager::Init() {}

void SaveLoadManager::DeleteSavedGame() {
    if (Preferences::HasKey(SAVED_DATA)) Preferences::DeleteKey(SAVED_DATA);
}

bool SaveLoadManager::IsTutorialFinished() {
    return Flag(TUTORIAL);
}

void SaveLoadManager::FinishTutorial() {
    SetFlag(TUTORIAL, true);
}

void SaveLoadManager::ResetTutorial() {
    SetFlag(TUTORIAL, false);
}

int SaveLoadManager::GetLanguage() {
    CheckForLanguage();
    return Preferences::GetInt(LANGUAGE);
}

void SaveLoadManager::SetLanguage(int value) {
    Preferences::SetInt(LANGUAGE, value);
    Preferences::Save();
}

void SaveLoadManager::CheckForLanguage() {
    if (Preferences::HasKey(LANGUAGE)) return;
    SetLanguage(Engine::SystemInfo::Language() == Engine::SystemLanguage::Turkish ? 1 : 0);
}

void SaveLoadManager::SetMusicMute(bool mute) {
    SetFlag(MUSIC, mute);
}

bool SaveLoadManager::GetMusicMute() {
    return Flag(MUSIC);
}

void SaveLoadManager::SetSFXMute(bool mute) {
    SetFlag(SFX, mute);
}

bool SaveLoadManager::GetSFXMute() {
    return Flag(SFX);
}

double SaveLoadManager::GetOfflineSeconds() {
    if (!Preferences::HasKey(LAST_QUIT_TIME)) return 0;
    // A value of another type reads as "", which is no tick count: it fails like any bad text.
    const std::int64_t saved = ParseTicks(LAST_QUIT_TIME, Preferences::GetString(LAST_QUIT_TIME));
    // In 128 bits: a stored count near either end of the range cannot overflow the difference.
    const __int128 ticks = static_cast<__int128>(Engine::SystemInfo::LocalTicks()) - saved;
    // Dividing as doubles keeps the fraction: at 100 ns a tick, 15,000,000 ticks give 1.5 seconds.
    return static_cast<double>(ticks) / static_cast<double>(Engine::SystemInfo::TicksPerSecond);
}

Idle::HugeNumber SaveLoadManager::GetCollectedOfflineGold() {
    if (Preferences::HasKey(COLLECTED_OFFLINE_GOLD))
        return Idle::HugeNumberSerializer::FromText(Preferences::GetString(COLLECTED_OFFLINE_GOLD));
    // Storing the zero means that the next call finds the key and takes the branch above.
    ResetCollectedOfflineGold();
    return Idle::HugeNumber(0);
}

void SaveLoadManager::ResetCollectedOfflineGold() {
    Preferences::SetString(COLLECTED_OFFLINE_GOLD, "0");
}

void SaveLoadManager::SetCollectedOfflineGold(const Idle::HugeNumber& gold) {
    Preferences::SetString(COLLECTED_OFFLINE_GOLD, Idle::HugeNumberSerializer::ToText(gold));
    Preferences::Save();
}

}  // namespace Bramble::Helper
