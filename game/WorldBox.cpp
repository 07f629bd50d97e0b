/*
 * Encloses a collider's local shape in a world-aligned box: a ball by its centre and scaled
 * radius, anything else by carrying eight local corners into the world and growing a box around
 * them.
 */
#include "game/WorldBox.h"

#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/scene/Transform.h"

using namespace Engine;

WorldBox WorldBox::Around(const Collider& collider) {
    Collider::Geometry g = collider.GetGeometry();
    const Transform* t = collider.GetTransform();
    Vector3 half =
        g.kind == Collider::Geometry::Kind::Box ? g.size * 0.5f : Vector3{g.radius, g.radius, g.radius};
    if (g.kind == Collider::Geometry::Kind::Sphere) {
        // A ball keeps its shape under uneven scale: its radius takes the largest factor.
        Vector3 s = t->LossyScale();
        float k = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        Vector3 c = t->TransformPoint(g.center);
        Vector3 r{g.radius * k, g.radius * k, g.radius * k};
        return {c - r, c + r};
    }
    // Starts inside out, so the first corner included sets both ends.
    WorldBox box{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
    // Each bit of i picks the side on one axis: 5 (binary 101) gives +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        Vector3 corner{g.center.x + ((i & 1) ? half.x : -half.x), g.center.y + ((i & 2) ? half.y : -half.y),
                       g.center.z + ((i & 4) ? half.z : -half.z)};
        Vector3 w = t->TransformPoint(corner);
        box.Include({w, w});
    }
    return box;
}
