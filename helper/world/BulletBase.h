#pragma once
// BulletBase: the base of projectiles: a body that takes a push and tells its listeners what it hit.
// Derived projectiles extend the hooks (calling the base's first) to add trails, damage or pooling.

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"

class BulletBase : public Engine::Component {
public:
    // Adds the velocity to the body as an impulse (a momentum change, so heavier bullets go slower).
    virtual void ApplyForce(Engine::Vector3 velocity);
    // Raised with the bullet and the collision when a solid contact begins.
    Engine::Event<BulletBase*, const Engine::Collision&> OnCollideEnter;

    // Finds the body.
    void Awake() override;
    // Raises OnCollideEnter.
    void OnCollisionEnter(const Engine::Collision& collision) override;

protected:
    Engine::Ref<Engine::Rigidbody> _rigidbody;
};
