#include "platform/tween/ShakeTweenKind.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"

namespace Engine {

bool ShakeTweenKind::Begin(Record& r, TweenManager&) {
    Transform* t = TargetOf(r);
    if (!t) return false;
    const uint8_t mode = r.core.mode & 0x0f;
    r.start = mode == Scale ? t->LocalScale() : t->LocalPosition();
    r.startRotation = t->LocalRotation();
    r.shakes = std::max(r.shakes, 1);
    r.randomness = std::clamp(r.randomness, 0.0f, 180.0f);
    r.segment = -1;
    r.legCycle = -1;
    return true;
}

Vector3 ShakeTweenKind::NextOffset(Record& r) {
    Vector3 dir;
    if (r.segment == 0) {
        dir = Random::OnUnitSphere();
    } else {
        const Vector3 back = -r.direction;
        Vector3 axis = Vector3::Cross(back, Random::OnUnitSphere());
        if (axis.SqrMagnitude() < 1e-8f)
            axis = Vector3::Cross(back, std::fabs(back.y) < 0.9f ? Vector3::up() : Vector3::right());
        const float angle = Random::Range(-r.randomness, r.randomness);
        dir = (Quaternion::AngleAxis(angle, axis) * back).Normalized();
    }
    r.direction = dir;
    const float amplitude = (r.core.mode & kFadeOut) ? 1.0f - float(r.segment) / float(r.shakes + 1) : 1.0f;
    return Vector3::Scale(dir, r.strength) * amplitude;
}

Vector3 ShakeTweenKind::Offset(Record& r, float t, int cycle) {
    // Both ends rest on the start value: a cycle played backwards (yoyo) ends at t = 0.
    if (t >= 1.0f || !(t > 0.0f)) return Vector3::zero();
    if (r.legCycle != cycle) {
        // A new cycle shakes anew from the start value.
        r.legCycle = cycle;
        r.segment = -1;
        r.to = Vector3::zero();
    }
    const int legs = r.shakes + 1;  // the last leg leads back to the start
    const float at = std::max(t, 0.0f) * float(legs);
    const int leg = std::min(int(at), legs - 1);
    while (r.segment < leg) {
        ++r.segment;
        r.from = r.to;
        r.to = r.segment == legs - 1 ? Vector3::zero() : NextOffset(r);
    }
    // Eases that run backwards (yoyo, overshooting eases) stay on the leg reached so far.
    const float f = std::clamp(at - float(r.segment), 0.0f, 1.0f);
    return r.from + (r.to - r.from) * f;
}

bool ShakeTweenKind::Apply(Record& r, float progress, float, int cycle, TweenManager&) {
    Transform* t = TargetOf(r);
    if (!t) return false;
    Vector3 o = Offset(r, progress, cycle);
    // Snapping rounds the offset, so the shake still ends on the exact start value.
    if (r.core.mode & kSnapping) o = {std::round(o.x), std::round(o.y), std::round(o.z)};
    switch (r.core.mode & 0x0f) {
        case Position:
            t->SetLocalPosition(r.start + o);
            break;
        case Scale:
            t->SetLocalScale(r.start + o);
            break;
        default:
            t->SetLocalRotation(r.startRotation * Quaternion::Euler(o));
            break;
    }
    return true;
}

}  // namespace Engine
