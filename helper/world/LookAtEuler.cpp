#include "helper/world/LookAtEuler.h"

#include "platform/data/Reflector.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"

namespace Bramble::Helper::World {

void LookAtEuler::Fields(Engine::Reflector& r) {
    r.Field("_target", _target);
}

void LookAtEuler::Start() {
    Engine::Camera* main = Engine::Camera::Main();
    _target = main ? main->GetTransform() : nullptr;
}

void LookAtEuler::Update() {
    Engine::Transform* target = _target.Get();
    if (!target) return;
    Engine::Transform* self = GetTransform();
    const Engine::Vector3 away = self->Position() - target->Position();
    // On the camera itself there is no direction to face: a look rotation of zero would be a
    // made-up one, so the object stays as it is.
    if (away.SqrMagnitude() < 1e-12f) return;
    const Engine::Vector3 look = Engine::Quaternion::LookRotation(away).EulerAngles();
    self->SetEulerAngles({look.x, look.y, self->EulerAngles().z});
}

}  // namespace Bramble::Helper::World
