// The browser's key codes (KeyboardEvent.code, the key's place) name the engine's keys; keys the
// engine does not report, and codes that only look like ones it does, give None.

#include "platform/window/web/DomKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Engine::DomKeys;
using Engine::KeyCode;

TEST(DomKeysTest, EachPlaceOnTheKeyboardNamesItsKey) {
    const std::vector<std::pair<std::string, KeyCode>> cases = {
        {"KeyA", KeyCode::A},
        {"KeyZ", KeyCode::Z},
        {"Digit0", KeyCode::Alpha0},
        {"Digit9", KeyCode::Alpha9},
        {"Numpad7", KeyCode::Keypad7},
        {"NumpadEnter", KeyCode::KeypadEnter},
        {"F1", KeyCode::F1},
        {"F12", KeyCode::F12},
        {"Space", KeyCode::Space},
        {"Enter", KeyCode::Return},
        {"Escape", KeyCode::Escape},
        {"ArrowLeft", KeyCode::LeftArrow},
        {"ShiftRight", KeyCode::RightShift},
        {"ControlLeft", KeyCode::LeftControl},
        {"Backquote", KeyCode::BackQuote},
        {"Equal", KeyCode::Equals},
        {"F13", KeyCode::None},
        {"F0", KeyCode::None},
        {"Fx", KeyCode::None},
        {"Keya", KeyCode::None},
        {"KeyAB", KeyCode::None},
        {"MetaLeft", KeyCode::None},
        {"", KeyCode::None},
    };
    for (const auto& [code, key] : cases)
        EXPECT_EQ(DomKeys::FromCode(code), key) << '"' << code << '"';
}
