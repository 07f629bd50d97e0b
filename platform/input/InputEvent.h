#pragma once
// InputEvent: one raw event of a frame, as an input source delivers it (a window, a script, a
// recording). Positions are screen pixels with the origin at the bottom-left corner and y up; a
// window whose system puts the origin at the top flips y before handing the event on.
//
// The mouse sends Button* and PointerMove; touch screens send Touch* for each finger. A window that
// also receives mouse events synthesised from touches drops them: the engine makes the first touch
// drive pointer button 0 itself.

#include <cmath>
#include <cstdint>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

namespace Engine {

enum class InputEventType : uint8_t {
    KeyDown,
    KeyUp,
    ButtonDown,   // pointer button `index` (0 left, 1 right, 2 middle) pressed at `position`
    ButtonUp,     // released at `position`
    PointerMove,  // the pointer is now at `position`
    TouchDown,    // finger `index` touched at `position`
    TouchMove,
    TouchUp,
    Resize,  // the screen is now `width` x `height` pixels
};

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    KeyCode key = KeyCode::None;
    int index = 0;  // pointer button or finger id
    Vector2 position;
    int width = 0, height = 0;

    static InputEvent KeyDown(KeyCode k) { return {InputEventType::KeyDown, k, 0, {}, 0, 0}; }
    static InputEvent KeyUp(KeyCode k) { return {InputEventType::KeyUp, k, 0, {}, 0, 0}; }
    static InputEvent ButtonDown(int button, Vector2 p) {
        return {InputEventType::ButtonDown, KeyCode::None, button, p, 0, 0};
    }
    static InputEvent ButtonUp(int button, Vector2 p) {
        return {InputEventType::ButtonUp, KeyCode::None, button, p, 0, 0};
    }
    static InputEvent PointerMove(Vector2 p) {
        return {InputEventType::PointerMove, KeyCode::None, 0, p, 0, 0};
    }
    static InputEvent TouchDown(int finger, Vector2 p) {
        return {InputEventType::TouchDown, KeyCode::None, finger, p, 0, 0};
    }
    static InputEvent TouchMove(int finger, Vector2 p) {
        return {InputEventType::TouchMove, KeyCode::None, finger, p, 0, 0};
    }
    static InputEvent TouchUp(int finger, Vector2 p) {
        return {InputEventType::TouchUp, KeyCode::None, finger, p, 0, 0};
    }
    static InputEvent Resize(int w, int h) { return {InputEventType::Resize, KeyCode::None, 0, {}, w, h}; }

    // Exact compare (recordings must come back bit for bit).
    bool operator==(const InputEvent& o) const {
        return type == o.type && key == o.key && index == o.index && position.x == o.position.x &&
               position.y == o.position.y && width == o.width && height == o.height;
    }
};

// An event the engine can act on: a real key (pointer keys come as buttons), a button from 0 to 2,
// a finger id of 0 or more, finite positions, a positive screen size. Others are dropped unheard
// (and never recorded).
inline bool IsWellFormed(const InputEvent& e) {
    bool finite = std::isfinite(e.position.x) && std::isfinite(e.position.y);
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            return int(e.key) > 0 && int(e.key) < kKeyCodeCount && !IsPointerKey(e.key);
        case InputEventType::ButtonDown:
        case InputEventType::ButtonUp:
            return e.index >= 0 && e.index <= 2 && finite;
        case InputEventType::PointerMove:
            return finite;
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
        case InputEventType::TouchUp:
            return e.index >= 0 && finite;
        case InputEventType::Resize:
            return e.width > 0 && e.height > 0;
    }
    return false;
}

}  // namespace Engine
