#include "platform/ui/Joystick.h"

#include <cmath>

#include "platform/data/Reflector.h"
#include "platform/input/Fingers.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

void Joystick::Fields(Reflector& r) {
    r.Field("knob", knob_);
    r.Field("radius", radius_);
    r.Field("deadZone", deadZone_);
}

bool Joystick::TakesPress(Vector2 screenPoint) const {
    const RectTransform* base = GetComponent<RectTransform>();
    if (!base || !base->ContainsScreenPoint(screenPoint)) return false;
    const std::vector<RaycastResult> hits = GraphicRaycaster::RaycastAll(screenPoint);
    if (hits.empty()) return true;  // a base drawn with nothing still takes presses inside it
    const Transform* top = hits.front().gameObject->GetTransform();
    return top == GetTransform() || top->IsChildOf(GetTransform());
}

void Joystick::Update() {
    const std::vector<Finger>& fingers = Fingers::GetFingers();
    if (held_) {
        for (const Finger& f : fingers) {
            if (f.IsMouse() != heldByMouse_ || f.Index() != fingerIndex_) continue;
            if (f.Up()) break;
            Follow(f.ScreenPosition());
            return;
        }
        // Lifted this frame, or gone without a lift (the touch was cancelled).
        Release();
        return;
    }
    for (const Finger& f : fingers) {
        if (!f.Down() || !TakesPress(f.ScreenPosition())) continue;
        held_ = true;
        heldByMouse_ = f.IsMouse();
        fingerIndex_ = f.Index();
        Follow(f.ScreenPosition());
        return;
    }
}

void Joystick::Follow(Vector2 screenPoint) {
    const RectTransform* base = GetComponent<RectTransform>();
    if (!base) return;
    // The base's corners are in screen pixels: they give its centre and how many pixels one of its
    // units covers (canvas scale and the object's own scale together).
    Vector3 c[4];
    base->GetWorldCorners(c);
    const Vector2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    const Vector2 size = base->Size();
    const float pixelsPerUnit = size.x > 0 ? std::fabs(c[3].x - c[0].x) / size.x : 1.0f;
    const float radius = radius_ > 0 ? radius_ : size.x * 0.5f;
    if (radius <= 0 || pixelsPerUnit <= 0) return;

    Vector2 offset = (screenPoint - centre) / pixelsPerUnit;
    const float length = offset.Magnitude();
    if (length > radius) offset = offset * (radius / length);
    if (RectTransform* knob = knob_.Get()) knob->SetAnchoredPosition(offset);
    const Vector2 deflection = offset / radius;
    direction_ = deflection.Magnitude() < deadZone_ ? Vector2() : deflection;
}

void Joystick::Release() {
    held_ = false;
    direction_ = {};
    if (RectTransform* knob = knob_.Get()) knob->SetAnchoredPosition({});
}

void Joystick::OnDisable() {
    Release();
}

}  // namespace Engine
