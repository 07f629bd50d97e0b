#pragma once
// PlaneHit: where the main camera's ray through the pointer first meets a collider, when that
// collider belongs to the given plane object. Shared by the components that report pointer
// positions on a plane.

#include "platform/math/Vector3.h"

namespace Engine {
class Transform;
}

namespace Bramble::Helper::World {

class PlaneHit {
public:
    // Casts the ray within maxDistance against the layers in layerMask. True, with the hit point,
    // when the first collider hit is the plane's (a collider in front of it hides it); false
    // without a main camera or a plane.
    static bool Cast(const Engine::Transform* plane, int layerMask, float maxDistance,
                     Engine::Vector3& point);
};

}  // namespace Bramble::Helper::World
