/*
 * Maps a browser's name for a physical key to the engine's key code. Letters, digits, keypad
 * digits and function keys are computed from their last characters; the rest are looked up by
 * exact, case-sensitive name, and an unknown name gives None.
 */
#include "platform/window/web/DomKeys.h"

#include <utility>

namespace Engine {

KeyCode DomKeys::FromCode(std::string_view code) {
    // Relies on KeyCode numbering each run (A to Z, both sets of digits, F1 to F12) without gaps;
    // reordering the enum would break it.
    auto offset = [](KeyCode first, int n) { return KeyCode(int(first) + n); };
    // The length is tested first so that code[3] exists. "KeyC" gives 'C' - 'A' = 2, two places
    // after A.
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return offset(KeyCode::A, code[3] - 'A');
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return offset(KeyCode::Alpha0, code[5] - '0');
    if (code.size() == 7 && code.substr(0, 6) == "Numpad" && code[6] >= '0' && code[6] <= '9')
        return offset(KeyCode::Keypad0, code[6] - '0');
    // "F12" reads as 1, then 1 * 10 + 2 = 12, and gives F1 plus 11. "F0" and "F13" are out of
    // range and give None. A two- or three-letter name starting with F never reaches the table
    // below.
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        int n = 0;
        for (char c : code.substr(1)) {
            if (c < '0' || c > '9') return KeyCode::None;
            n = n * 10 + (c - '0');
        }
        return n >= 1 && n <= 12 ? offset(KeyCode::F1, n - 1) : KeyCode::None;
    }
    // Names that follow no numbered pattern. "NumpadAdd" and its like pass the keypad test above
    // because of their length and are found here.
    static constexpr std::pair<std::string_view, KeyCode> kNamed[] = {
        {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},
        {"Enter", KeyCode::Return},
        {"Escape", KeyCode::Escape},
        {"Space", KeyCode::Space},
        {"Quote", KeyCode::Quote},
        {"Comma", KeyCode::Comma},
        {"Minus", KeyCode::Minus},
        {"Period", KeyCode::Period},
        {"Slash", KeyCode::Slash},
        {"Semicolon", KeyCode::Semicolon},
        {"Equal", KeyCode::Equals},
        {"BracketLeft", KeyCode::LeftBracket},
        {"Backslash", KeyCode::Backslash},
        {"BracketRight", KeyCode::RightBracket},
        {"Backquote", KeyCode::BackQuote},
        {"Delete", KeyCode::Delete},
        {"NumpadDecimal", KeyCode::KeypadPeriod},
        {"NumpadDivide", KeyCode::KeypadDivide},
        {"NumpadMultiply", KeyCode::KeypadMultiply},
        {"NumpadSubtract", KeyCode::KeypadMinus},
        {"NumpadAdd", KeyCode::KeypadPlus},
        {"NumpadEnter", KeyCode::KeypadEnter},
        {"ArrowUp", KeyCode::UpArrow},
        {"ArrowDown", KeyCode::DownArrow},
        {"ArrowRight", KeyCode::RightArrow},
        {"ArrowLeft", KeyCode::LeftArrow},
        {"Insert", KeyCode::Insert},
        {"Home", KeyCode::Home},
        {"End", KeyCode::End},
        {"PageUp", KeyCode::PageUp},
        {"PageDown", KeyCode::PageDown},
        {"ShiftRight", KeyCode::RightShift},
        {"ShiftLeft", KeyCode::LeftShift},
        {"ControlRight", KeyCode::RightControl},
        {"ControlLeft", KeyCode::LeftControl},
        {"AltRight", KeyCode::RightAlt},
        {"AltLeft", KeyCode::LeftAlt},
    };
    for (const auto& [name, key] : kNamed)
        if (name == code) return key;
    return KeyCode::None;
}

}  // namespace Engine
