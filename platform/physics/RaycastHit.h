#pragma once
// The first collider a ray met. The pointers are valid until objects are next destroyed (the end of
// the frame); keep a Ref<T> to hold on to one for longer.

#include "platform/math/Vector3.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;                   // where the ray met the surface, in world space
    Vector3 normal;                  // unit surface normal there, facing the ray's origin
    float distance = 0.0f;           // from the ray's origin to point
    Collider* collider = nullptr;    // the collider that was hit
    Rigidbody* rigidbody = nullptr;  // its body; null for a static collider
    Transform* transform = nullptr;  // the body's transform, or the collider's own when static
};

}  // namespace Engine
