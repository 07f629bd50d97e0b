#pragma once
// PointerState: one pointer (the mouse, or a finger) as the UI sees it this frame: where it is in
// screen pixels (from the bottom-left corner) and whether it went down, is held or went up.

#include "platform/math/Vector2.h"

namespace Engine {

struct PointerState {
    int id = 0;  // the mouse and the first finger are 0
    Vector2 position;
    bool pressed = false;   // went down this frame
    bool held = false;      // is down
    bool released = false;  // went up this frame
};

}  // namespace Engine
