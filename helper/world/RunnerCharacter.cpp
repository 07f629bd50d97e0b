#include "helper/world/RunnerCharacter.h"

#include "helper/GameUtility.h"
#include "platform/data/Reflector.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"

namespace Bramble::Helper::Runner {

namespace {

// Below this ground speed (squared, units per second) the direction of motion means nothing.
constexpr float kStillSquared = 1e-6f;

}  // namespace

void RunnerCharacter::Fields(Engine::Reflector& r) {
    r.Field("_modelTransform", _modelTransform);
    r.Field("_rotateEnabled", _rotateEnabled);
    r.Field("_rotateSpeed", _rotateSpeed);
}

void RunnerCharacter::Start() {
    _rigidbody = GetComponent<Engine::Rigidbody>();
}

void RunnerCharacter::ProcessVelocity(Engine::Vector3 velocity) {
    _velocity = velocity;
    // Input may arrive before the first frame (a spawner's first push): look for the body then.
    if (!_rigidbody) _rigidbody = GetComponent<Engine::Rigidbody>();
    if (Engine::Rigidbody* body = _rigidbody.Get()) body->SetVelocity(velocity);
}

void RunnerCharacter::Stop() {
    ProcessVelocity({});
}

void RunnerCharacter::Update() {
    Engine::Rigidbody* body = _rigidbody.Get();
    Engine::Transform* model = _modelTransform.Get();
    if (!_rotateEnabled || !body || !model) return;
    // The heading comes from the motion over the ground: a fall or a jump alone says nothing
    // about where the runner faces, and straight up has no heading at all.
    const Engine::Vector3 u = body->Velocity();
    const Engine::Vector3 ground{u.x, 0, u.z};
    if (ground.SqrMagnitude() < kStillSquared) return;
    const float yaw = GameUtility::GetLookAtEulerAngles({}, ground).y;
    const Engine::Vector3 e = model->EulerAngles();
    const float share = Engine::Mathf::Clamp01(_rotateSpeed * Engine::Time::DeltaTime());
    model->SetEulerAngles({e.x, e.y + Engine::Mathf::DeltaAngle(e.y, yaw) * share, 0});
}

}  // namespace Bramble::Helper::Runner
