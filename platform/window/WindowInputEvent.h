#pragma once
// WindowInputEvent: what the window reports of the player's hands, in screen pixels from the
// bottom-left corner (the same space as Screen and camera screen points). The mouse arrives as the
// pointer; touches arrive as fingers numbered from 0 (the lowest number free when each came down).
// Mouse events that the system makes up from touches are dropped: touches come as fingers.

#include <string>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

namespace Engine {

struct WindowInputEvent {
    enum class Kind {
        PointerDown,
        PointerUp,
        PointerMove,
        FingerDown,
        FingerUp,
        FingerMove,
        KeyDown,
        KeyUp,
        Wheel,
    };
    Kind kind = Kind::PointerMove;
    Vector2 position;             // pointer and fingers
    int button = 0;               // pointer: 0 left, 1 right, 2 middle
    int finger = 0;               // fingers
    KeyCode key = KeyCode::None;  // keys: the engine's code, None for keys the engine does not report
    std::string keyName;          // keys: the system's name ("A", "Space", "Left Shift"; "KeyA" in a browser)
    bool repeat = false;          // keys held down and repeating
    Vector2 wheel;                // wheel steps
};

}  // namespace Engine
