/*
 * Both contact callbacks lead to React, and _isTrigger lets only one of them through, so a contact
 * is not counted by both routes. React then filters by tag, plays the effects and, if asked,
 * switches the collider off.
 */
#include "helper/world/CollisionParticle.h"

#include <algorithm>

#include "platform/data/Reflector.h"
#include "platform/physics/Collision.h"
#include "platform/scene/GameObject.h"

namespace Bramble::Helper::World {

void CollisionParticle::Fields(Engine::Reflector& r) {
    r.Field("_particles", _particles);
    r.Field("_oneTime", _oneTime);
    r.Field("_collider", _collider);
    r.Field("_tags", _tags);
    r.Field("_isTrigger", _isTrigger);
}

void CollisionParticle::OnTriggerEnter(Engine::Collider* other) {
    if (_isTrigger && other) React(*other->GetGameObject());
}

void CollisionParticle::OnCollisionEnter(const Engine::Collision& collision) {
    if (!_isTrigger && collision.gameObject) React(*collision.gameObject);
}

void CollisionParticle::React(const Engine::GameObject& other) {
    if (!_tags.empty() && std::find(_tags.begin(), _tags.end(), other.Tag()) == _tags.end()) return;
    for (const auto& particles : _particles)
        if (particles) particles->Play();
    // No flag records the first contact: the disabled collider is what stops repeats, so enabling
    // it again rearms the effects.
    if (_oneTime)
        if (Engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
}

}  // namespace Bramble::Helper::World
