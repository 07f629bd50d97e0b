/*
 * Translates SDL's key codes into the engine's own, so code that reads keys need not know SDL's
 * numbering. Runs of neighbouring codes are shifted by their offset from the first of the run; the
 * other keys are matched one by one in a switch. It keeps no state.
 */
#include "platform/window/native/SdlKeys.h"

#include <SDL2/SDL.h>

namespace Engine {

// SDL key codes follow the active keyboard layout, not the key's place on the board, so the same
// physical key can give another result under another layout.
KeyCode KeyCodeFromSdl(int k) {
    // The offset needs KeyCode to list A to Z without gaps and in order: SDLK_c is 2 past SDLK_a,
    // so it gives A + 2. The three ranges below need the same of their own runs.
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    // SDL numbers the keypad digits 1 to 9 and then 0, so this run starts at 1 and 0 has its own
    // case in the switch.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return KeyCode(int(KeyCode::Keypad1) + (k - SDLK_KP_1));
    switch (k) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_QUOTE:
            return KeyCode::Quote;
        case SDLK_COMMA:
            return KeyCode::Comma;
        case SDLK_MINUS:
            return KeyCode::Minus;
        case SDLK_PERIOD:
            return KeyCode::Period;
        case SDLK_SLASH:
            return KeyCode::Slash;
        case SDLK_SEMICOLON:
            return KeyCode::Semicolon;
        case SDLK_EQUALS:
            return KeyCode::Equals;
        case SDLK_LEFTBRACKET:
            return KeyCode::LeftBracket;
        case SDLK_BACKSLASH:
            return KeyCode::Backslash;
        case SDLK_RIGHTBRACKET:
            return KeyCode::RightBracket;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_PERIOD:
            return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE:
            return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY:
            return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        default:
            // Codes outside the ranges and cases, such as SDLK_CAPSLOCK or SDLK_F13, end here.
            return KeyCode::None;
    }
}

}  // namespace Engine
