#include "helper/world/TPSCharacter.h"

#include "helper/GameUtility.h"
#include "platform/data/Reflector.h"
#include "platform/scene/Transform.h"

namespace Bramble::Helper::TPS {

namespace {

// Squared ground speed above which the character counts as moving (about 0.316 units a second).
constexpr float kMovingSquared = 0.1f;
// Both clips play at twice their speed.
constexpr float kClipSpeed = 2.0f;

}  // namespace

void TPSCharacter::Fields(Engine::Reflector& r) {
    r.Field("_joystick", _joystick);
    r.Field("_moveSpeed", _moveSpeed);
    r.Field("_animator", _animator);
}

void TPSCharacter::Start() {
    _rigidbody = GetComponent<Engine::Rigidbody>();
}

Engine::Rigidbody* TPSCharacter::Body() {
    // Velocity handed over before the first frame still finds the body.
    if (!_rigidbody) _rigidbody = GetComponent<Engine::Rigidbody>();
    return _rigidbody.Get();
}

void TPSCharacter::Update() {
    const Engine::Joystick* joystick = _joystick.Get();
    if (!joystick || !_animator) return;
    const Engine::Vector2 d = joystick->Direction();
    ProcessVelocity({d.x * _moveSpeed, d.y * _moveSpeed, 0});
}

void TPSCharacter::ProcessVelocity(Engine::Vector3 velocity) {
    const Engine::Vector3 ground{velocity.x, 0, velocity.y};
    if (Engine::Rigidbody* body = Body()) body->SetVelocity(ground);
    AnimatorBase* animator = _animator.Get();
    if (!animator) return;
    const bool moving = ground.SqrMagnitude() > kMovingSquared;
    if (_idle && moving) {
        _idle = false;
        animator->PlayAnimation("Run");
        animator->SetSpeed(kClipSpeed);
    } else if (!_idle && !moving) {
        _idle = true;
        animator->PlayAnimation("Idle");
        animator->SetSpeed(kClipSpeed);
    }
    const Engine::Joystick* joystick = _joystick.Get();
    if (!moving || !joystick) return;
    // The heading comes from the stick itself: 0 degrees (right) faces +X, 90 (up) faces +Z.
    Engine::Transform* model = animator->GetTransform();
    const Engine::Vector3 e = model->EulerAngles();
    const float a = GameUtility::DirectionToAngle(joystick->Direction());
    model->SetEulerAngles({e.x, 90.0f - a, e.z});
}

}  // namespace Bramble::Helper::TPS
