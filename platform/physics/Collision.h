#pragma once
// The record handed to OnCollisionEnter: what was hit, where and how fast. Everything is seen from
// the receiving side ("other" is the collider that was hit). The pointers are valid for the length
// of the callback; keep a Ref<T> to hold on to an object.

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/ContactPoint.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the body the other collider belongs to; null for a static one
    Transform* transform = nullptr;    // the other body's transform, or the other collider's if static
    GameObject* gameObject = nullptr;  // the object of `transform`
    std::vector<ContactPoint> contacts;
    // Velocity of the other side minus that of the receiving side, as they met.
    Vector3 relativeVelocity;
    // Total impulse the solver applied to the receiving side in the step the contact began.
    Vector3 impulse;

    int ContactCount() const { return int(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(size_t(index)); }
};

}  // namespace Engine
