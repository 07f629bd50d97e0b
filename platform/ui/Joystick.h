#pragma once
// Joystick: an on-screen thumb stick. A finger (or the mouse) that goes down inside its base takes
// it; the knob then follows that finger within a radius, and Direction() gives the knob's offset
// over the radius: x to the right, y up, of length at most 1, and zero inside the dead zone. Other
// fingers on the screen leave it alone; it lets go, knob back at the centre, when its finger lifts
// or the joystick is switched off.
//
// The base is the joystick's own rectangle; the knob a child rectangle anchored at the base's
// centre. A UI element drawn over the base (a button) keeps the presses that land on it.

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

class Joystick : public Component {
public:
    // "knob", "radius" (canvas units; 0: half the base's width), "deadZone" (0..1).
    void Fields(Reflector& r) override;

    RectTransform* Knob() const { return knob_.Get(); }
    void SetKnob(RectTransform* knob) { knob_ = knob; }
    float Radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    float DeadZone() const { return deadZone_; }
    void SetDeadZone(float deadZone) { deadZone_ = deadZone; }

    // The stick's deflection this frame: length 0 (inside the dead zone, or not held) up to 1.
    Vector2 Direction() const { return direction_; }
    float Horizontal() const { return direction_.x; }
    float Vertical() const { return direction_.y; }
    bool IsHeld() const { return held_; }

    void Update() override;
    void OnDisable() override;

private:
    // Whether a finger going down at the point presses the base (and nothing drawn over it).
    bool TakesPress(Vector2 screenPoint) const;
    // Follows the finger's position (screen pixels).
    void Follow(Vector2 screenPoint);
    void Release();

    Ref<RectTransform> knob_;
    float radius_ = 0.0f;
    float deadZone_ = 0.1f;

    bool held_ = false;
    bool heldByMouse_ = false;
    int fingerIndex_ = 0;
    Vector2 direction_;
};

}  // namespace Engine
