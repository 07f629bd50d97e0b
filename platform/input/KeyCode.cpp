/*
 * Maps key codes to the names used in recordings, and back. One table indexed by the code's value
 * serves both directions: KeyCodeName reads a slot and KeyCodeFromName searches for one, so the
 * two agree. The list of all codes except None is built at compile time.
 */
#include "platform/input/KeyCode.h"

#include <array>

namespace Engine {

namespace {

// Indexed by the code's value; the check below catches a name missing from the list.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",
    "Backspace",
    "Tab",
    "Return",
    "Escape",
    "Space",
    "Quote",
    "Comma",
    "Minus",
    "Period",
    "Slash",
    "Alpha0",
    "Alpha1",
    "Alpha2",
    "Alpha3",
    "Alpha4",
    "Alpha5",
    "Alpha6",
    "Alpha7",
    "Alpha8",
    "Alpha9",
    "Semicolon",
    "Equals",
    "LeftBracket",
    "Backslash",
    "RightBracket",
    "BackQuote",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "Delete",
    "Keypad0",
    "Keypad1",
    "Keypad2",
    "Keypad3",
    "Keypad4",
    "Keypad5",
    "Keypad6",
    "Keypad7",
    "Keypad8",
    "Keypad9",
    "KeypadPeriod",
    "KeypadDivide",
    "KeypadMultiply",
    "KeypadMinus",
    "KeypadPlus",
    "KeypadEnter",
    "UpArrow",
    "DownArrow",
    "RightArrow",
    "LeftArrow",
    "Insert",
    "Home",
    "End",
    "PageUp",
    "PageDown",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "RightShift",
    "LeftShift",
    "RightControl",
    "LeftControl",
    "RightAlt",
    "LeftAlt",
    "Mouse0",
    "Mouse1",
    "Mouse2",
};
// A list one name short leaves its last slot empty, and the build stops here. The names must
// follow the order of the enum's values.
static_assert(kNames.back() == "Mouse2", "a key code name is missing or out of order");

// None has the value 0 and is left out, so code i lands in slot i - 1.
constexpr std::array<KeyCode, kKeyCodeCount - 1> MakeAll() {
    std::array<KeyCode, kKeyCodeCount - 1> all{};
    for (int i = 1; i < kKeyCodeCount; ++i)
        all[size_t(i - 1)] = KeyCode(i);
    return all;
}
constexpr std::array<KeyCode, kKeyCodeCount - 1> kAll = MakeAll();

}  // namespace

// The span points at a constant with static storage, so it stays valid for the whole run.
std::span<const KeyCode> AllKeyCodes() {
    return kAll;
}

// A value outside the table reads as "None" instead of indexing past its end.
std::string_view KeyCodeName(KeyCode key) {
    int i = int(key);
    if (i < 0 || i >= kKeyCodeCount) return kNames[0];
    return kNames[size_t(i)];
}

// The match is exact, so "space" finds nothing. "None" does give a code, which is why ParseEvent
// tests for it separately.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (int i = 0; i < kKeyCodeCount; ++i)
        if (kNames[size_t(i)] == name) return KeyCode(i);
    return std::nullopt;
}

}  // namespace Engine
