#pragma once
// Finger: one finger of the touch-input layer (a real touch, or the mouse while button 0 is held
// and no real touch is present). Listeners get it for the length of the call; the record moves on
// every frame and is dropped once the finger is lifted.

#include "platform/math/Vector2.h"

namespace Engine {

class Finger {
public:
    // The touch's finger id, or 0 for the mouse.
    int Index() const { return index_; }
    bool IsMouse() const { return mouse_; }
    // Screen pixels, origin bottom-left.
    Vector2 ScreenPosition() const { return screen_; }
    Vector2 LastScreenPosition() const { return last_; }
    Vector2 StartScreenPosition() const { return start_; }
    // Movement since the previous frame, in pixels; zero in the frame the finger went down.
    Vector2 ScreenDelta() const { return screen_ - last_; }
    // The same movement in resolution-independent units: pixels scaled so that the screen's height
    // is FingerTracker::kReferenceHeight units, whatever the resolution.
    Vector2 ScaledDelta() const { return scaledDelta_; }
    // Seconds of real time since the finger went down.
    float Age() const { return age_; }
    // Went down this frame.
    bool Down() const { return down_; }
    // Lifted this frame (the finger-up event's record); no longer held.
    bool Up() const { return up_; }

private:
    friend class FingerTracker;
    int index_ = 0;
    bool mouse_ = false;
    bool down_ = false;
    bool up_ = false;
    bool seen_ = false;  // still present in the frame being built
    Vector2 screen_, last_, start_, scaledDelta_;
    float age_ = 0;
};

}  // namespace Engine
