#pragma once
// FingerTracker: the touch-input layer. Each frame, after the input state is updated, it turns the
// touches (or, when no real touch is present, the mouse while button 0 is held, as finger 0) into
// finger records and raises three events:
//
//   onFingerDown    for each finger that went down this frame
//   onFingerUpdate  for each finger that is down, the frame it went down included
//   onFingerUp      for each finger lifted this frame (its last movement is in the record)
//
// in that order. The lifting frame raises no update: the finger is no longer down.
//
// Scaled deltas: the pixel delta times ReferenceHeight / screen height, so a drag across the same
// fraction of the screen's height gives the same scaled delta on any resolution (both axes use the
// same factor, so a diagonal stays a diagonal). On the headless 540 x 960 screen a scaled unit is a
// pixel.

#include <span>
#include <vector>

#include "platform/core/Event.h"
#include "platform/input/Finger.h"

namespace Engine {

class FingerTracker {
public:
    static constexpr float kReferenceHeight = 960.0f;

    // One thing pressing on the screen this frame, as the input manager sees it.
    struct Contact {
        int index = 0;
        bool mouse = false;
        Vector2 position;
        bool lifted = false;  // released this frame; position is where
    };

    // Builds this frame's fingers from the contacts and raises the events.
    void Update(std::span<const Contact> contacts, int screenHeight, float unscaledDeltaTime);

    // Fingers down this frame, and those lifted this frame (Up() true), in the order they went down.
    const std::vector<Finger>& GetFingers() const { return fingers_; }
    // Scaled units per pixel on the current screen.
    float ScalingFactor() const { return factor_; }
    static float ScalingFactorFor(int screenHeight);

    Event<const Finger&> onFingerDown;
    Event<const Finger&> onFingerUp;
    Event<const Finger&> onFingerUpdate;

private:
    void Raise(Event<const Finger&>& event, const char* name, const Finger& finger);

    std::vector<Finger> fingers_;
    float factor_ = 1.0f;
};

}  // namespace Engine
