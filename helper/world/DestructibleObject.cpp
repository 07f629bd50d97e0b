#include "helper/world/DestructibleObject.h"

#include "platform/data/Reflector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Transform.h"

namespace Bramble::Helper::World {

void DestructibleObject::Fields(Engine::Reflector& r) {
    r.Field("_hideObjects", _hideObjects);
    r.Field("_prizeObjects", _prizeObjects);
    r.Field("_explosionForce", _explosionForce);
    r.Field("_explosionRadius", _explosionRadius);
    r.Field("_explosionPoint", _explosionPoint);
}

void DestructibleObject::Destruct() {
    if (_destructed) return;
    Engine::GameObject* self = GetGameObject();
    if (Engine::Rigidbody* own = self->GetComponent<Engine::Rigidbody>()) Engine::Destroy(own);
    for (const auto& prize : _prizeObjects)
        if (prize) prize->SetActive(true);
    for (const auto& hidden : _hideObjects)
        if (hidden) hidden->SetActive(false);

    // Pieces whose colliders belonged to the object's body would stay where they are once it is
    // gone: each gets a body of its own. A kinematic piece would not move either.
    for (Engine::Collider* collider : self->GetComponentsInChildren<Engine::Collider>()) {
        Engine::GameObject* piece = collider->GetGameObject();
        if (piece == self || piece->GetComponent<Engine::Rigidbody>()) continue;
        piece->AddComponent<Engine::Rigidbody>();
    }
    const Engine::Vector3 centre = _explosionPoint ? _explosionPoint->Position() : GetTransform()->Position();
    for (Engine::Rigidbody* body : self->GetComponentsInChildren<Engine::Rigidbody>()) {
        if (body->GetGameObject() == self) continue;  // the object's own body, going at the frame end
        body->SetIsKinematic(false);
        body->AddExplosionForce(_explosionForce, centre, _explosionRadius, 0.0f, Engine::ForceMode::Impulse);
    }

    _destructed = true;
    OnDestructed.Invoke();
}

}  // namespace Bramble::Helper::World
