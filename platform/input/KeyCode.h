#pragma once
// KeyCode: the keys the engine reports, in one fixed order that code may walk (the first key that
// went down this frame is the first in this order). Printable keys come first in the order of their
// ASCII characters, then the keypad, navigation, function keys, modifiers and last the pointer
// buttons, which read the same state as Input::GetMouseButton(0..2).
//
// The order is part of the recording format (by name, not by number) and of code that walks the
// list: add new keys before Mouse0 only in their group, never reorder.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Engine {

enum class KeyCode : uint16_t {
    None = 0,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Quote,
    Comma,
    Minus,
    Period,
    Slash,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Semicolon,
    Equals,
    LeftBracket,
    Backslash,
    RightBracket,
    BackQuote,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadPeriod,
    KeypadDivide,
    KeypadMultiply,
    KeypadMinus,
    KeypadPlus,
    KeypadEnter,
    UpArrow,
    DownArrow,
    RightArrow,
    LeftArrow,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    RightShift,
    LeftShift,
    RightControl,
    LeftControl,
    RightAlt,
    LeftAlt,
    Mouse0,
    Mouse1,
    Mouse2,
    Count_  // not a key: the number of codes
};

inline constexpr int kKeyCodeCount = int(KeyCode::Count_);

// Every key code except None, in the fixed order.
std::span<const KeyCode> AllKeyCodes();
// The code's name as written above ("Space", "Alpha1", "UpArrow"); "None" for None and for values
// outside the list.
std::string_view KeyCodeName(KeyCode key);
// The code of a name (exact, case-sensitive), or nothing for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// Scene files name key codes as KeyCodeName does; see Reflector.h.
struct EnumName;
std::span<const EnumName> EnumNamesOf(KeyCode);
// True for Mouse0..Mouse2, whose state is the pointer button's.
constexpr bool IsPointerKey(KeyCode key) {
    return key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2;
}

}  // namespace Engine
