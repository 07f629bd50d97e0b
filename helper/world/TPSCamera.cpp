/*
 * Places the camera at the target's position plus _offset, axis by axis. Start measures that
 * offset through UpdateOffset, and LateUpdate applies it. Without a target both leave things as
 * they are.
 */
#include "helper/world/TPSCamera.h"

#include "platform/data/Reflector.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"

namespace Bramble::Helper::TPS {

void TPSCamera::Fields(Engine::Reflector& r) {
    r.Field("_smooth", _smooth);
    r.Field("_smoothSpeed", _smoothSpeed);
    r.Field("_followX", _followX);
    r.Field("_followY", _followY);
    r.Field("_followZ", _followZ);
    r.Field("_target", _target);
    r.Field("_offset", _offset);
    r.Field("_active", _active);
}

void TPSCamera::UpdateOffset() {
    if (Engine::Transform* target = _target.Get()) _offset = GetTransform()->Position() - target->Position();
}

void TPSCamera::Start() {
    // With a target set, this replaces an _offset loaded or set before the first frame.
    UpdateOffset();
}

void TPSCamera::LateUpdate() {
    Engine::Transform* target = _target.Get();
    if (!_active || !target) return;
    Engine::Transform* self = GetTransform();
    const Engine::Vector3 current = self->Position();
    const Engine::Vector3 aim = target->Position() + _offset;
    const Engine::Vector3 wanted{_followX ? aim.x : current.x, _followY ? aim.y : current.y,
                                 _followZ ? aim.z : current.z};
    if (!_smooth) {
        self->SetPosition(wanted);
        return;
    }
    // Clamped so that a long frame lands on the wanted point instead of passing it: speed 5 closes
    // 0.1 of the way in 0.02 s and all of it in 0.5 s.
    const float t = Engine::Mathf::Clamp01(_smoothSpeed * Engine::Time::DeltaTime());
    self->SetPosition(current + (wanted - current) * t);
}

}  // namespace Bramble::Helper::TPS
