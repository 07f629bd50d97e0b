/*
 * Funnels trigger and collision contacts into one tag filter and reports the objects that pass
 * through OnCollided. _isTrigger picks which of the two kinds counts; the other is ignored.
 */
#include "helper/world/ColliderNotifier.h"

#include <algorithm>

#include "platform/data/Reflector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/scene/GameObject.h"

namespace Bramble::Helper::World {

void ColliderNotifier::Fields(Engine::Reflector& r) {
    r.Field("_isTrigger", _isTrigger);
    r.Field("_requiredTags", _requiredTags);
}

void ColliderNotifier::OnTriggerEnter(Engine::Collider* other) {
    if (_isTrigger && other) Accept(other->GetGameObject());
}

void ColliderNotifier::OnCollisionEnter(const Engine::Collision& collision) {
    if (!_isTrigger && collision.gameObject) Accept(collision.gameObject);
}

void ColliderNotifier::Accept(Engine::GameObject* other) {
    // An empty list accepts every object; otherwise one matching tag is enough.
    if (!_requiredTags.empty() &&
        std::find(_requiredTags.begin(), _requiredTags.end(), other->Tag()) == _requiredTags.end())
        return;
    OnCollided.Invoke(other);
}

}  // namespace Bramble::Helper::World
