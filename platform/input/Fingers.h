#pragma once
// Fingers: the current world's touch-input layer (see FingerTracker): the finger-down, finger-up
// and finger-update events and this frame's fingers.
//
//   Fingers::OnFingerUpdate().Add(this, &FencingPlayer::HandleFingerUpdate);   // on the first frame
//   Fingers::OnFingerUpdate().Remove(this, &FencingPlayer::HandleFingerUpdate); // when destroyed

#include <vector>

#include "platform/core/Event.h"
#include "platform/input/Finger.h"

namespace Engine {

class Fingers {
public:
    static Event<const Finger&>& OnFingerDown();
    static Event<const Finger&>& OnFingerUp();
    static Event<const Finger&>& OnFingerUpdate();
    // Fingers down this frame and those lifted this frame, in the order they went down.
    static const std::vector<Finger>& GetFingers();
    // Scaled units per pixel of the screen as it is now.
    static float ScalingFactor();
};

}  // namespace Engine
