/*
 * Start stores the gap to the target, Desired adds it to the target's current position, and
 * LateUpdate moves the rig a share of the way there each frame.
 */
#include "game/CameraFollow.h"

#include <cmath>

#include "platform/data/Reflector.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

using namespace Engine;

void CameraFollow::Fields(Reflector& r) {
    r.Field("_target", _target);
    r.Field("_lateralTarget", _lateralTarget);
    r.Field("_lateralFollow", _lateralFollow);
    r.Field("_forwardSmoothTime", _forwardSmoothTime);
    r.Field("_lateralSmoothTime", _lateralSmoothTime);
}

void CameraFollow::SetTarget(Transform* target, Transform* lateral) {
    _target = target;
    _lateralTarget = lateral;
    // Cleared first, so that a null target leaves the following switched off; otherwise Start
    // measures the gap afresh.
    started_ = false;
    Start();
}

void CameraFollow::Start() {
    if (Transform* t = _target.Get()) {
        offset_ = GetTransform()->Position() - t->Position();
        started_ = true;
    }
}

Vector3 CameraFollow::Desired() const {
    Transform* t = _target.Get();
    Vector3 p = t->Position() + offset_;
    if (Transform* lateral = _lateralTarget.Get()) p.x += lateral->LocalPosition().x * _lateralFollow;
    return p;
}

void CameraFollow::LateUpdate() {
    if (!started_ || !_target) return;
    float dt = Time::DeltaTime();
    if (!(dt > 0)) return;
    Vector3 want = Desired();
    Vector3 p = GetTransform()->Position();
    // The share depends on the elapsed time, so the glide is alike at different frame rates: a
    // 60th of a second with 0.08 s closes about 19% of the gap. A smooth time of zero jumps
    // straight there.
    auto approach = [dt](float from, float to, float smooth) {
        if (!(smooth > 0)) return to;
        return from + (to - from) * (1.0f - std::exp(-dt / smooth));
    };
    p.x = approach(p.x, want.x, _lateralSmoothTime);
    p.y = approach(p.y, want.y, _forwardSmoothTime);
    p.z = approach(p.z, want.z, _forwardSmoothTime);
    GetTransform()->SetPosition(p);
}
