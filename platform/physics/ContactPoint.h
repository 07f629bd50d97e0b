#pragma once
// One point where two colliders touch, seen from the collider that receives the callback.

#include "platform/math/Vector3.h"

namespace Engine {

class Collider;

struct ContactPoint {
    Vector3 point;                     // world position, midway between the two surfaces
    Vector3 normal;                    // unit, pointing from the other collider towards this one
    float separation = 0.0f;           // negative while the two overlap
    Collider* thisCollider = nullptr;  // valid for the length of the callback only
    Collider* otherCollider = nullptr;
};

}  // namespace Engine
