/*
 * Looks up the body once on waking, then passes pushes to it and contacts to the listeners;
 * without a body a push does nothing.
 */
#include "helper/world/BulletBase.h"

#include "platform/scene/GameObject.h"

void BulletBase::Awake() {
    _rigidbody = GetComponent<Engine::Rigidbody>();
}

void BulletBase::ApplyForce(Engine::Vector3 velocity) {
    if (Engine::Rigidbody* body = _rigidbody.Get()) body->AddForce(velocity, Engine::ForceMode::Impulse);
}

void BulletBase::OnCollisionEnter(const Engine::Collision& collision) {
    OnCollideEnter.Invoke(this, collision);
}
