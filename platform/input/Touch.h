#pragma once
// Touch: the state of one finger on the screen in this frame, as Input::GetTouch reports it.

#include "platform/math/Vector2.h"

namespace Engine {

enum class TouchPhase {
    Began,       // touched down this frame
    Moved,       // moved this frame
    Stationary,  // held without moving
    Ended,       // lifted this frame (reported for this one frame)
};

struct Touch {
    int fingerId = -1;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 deltaPosition;  // since the previous frame; zero in the frame it began
    TouchPhase phase = TouchPhase::Ended;
};

}  // namespace Engine
