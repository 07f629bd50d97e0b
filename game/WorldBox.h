// WorldBox: an axis-aligned box in world space, as the level check and the autoplay bot see the
// colliders of a level.
#pragma once

#include <algorithm>

#include "platform/math/Vector3.h"

namespace Engine {
class Collider;
}

struct WorldBox {
    Engine::Vector3 min;
    Engine::Vector3 max;

    // The box around a collider's shape as it stands in the world (every corner of an oriented
    // box, the bounding cube of a ball).
    static WorldBox Around(const Engine::Collider& collider);

    bool OverlapsXY(const WorldBox& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    bool OverlapsZ(float z0, float z1) const { return min.z < z1 && z0 < max.z; }
    void Include(const WorldBox& o) {
        min = {std::min(min.x, o.min.x), std::min(min.y, o.min.y), std::min(min.z, o.min.z)};
        max = {std::max(max.x, o.max.x), std::max(max.y, o.max.y), std::max(max.z, o.max.z)};
    }
};
