/*
 * Keeps a ball's centre and radius, and hands them out as a Geometry; the setters and a successful
 * fit end in GeometryChanged.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/data/Reflector.h"

namespace Engine {

void SphereCollider::SetCenter(Vector3 center) {
    center_ = center;
    GeometryChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    GeometryChanged();
}

void SphereCollider::Awake() {
    // The fit gives way to scene data and to a centre or radius already moved off its default.
    if (FromData() || !(center_ == Vector3::zero()) || radius_ != 0.5f) return;
    const MeshFit fit = DrawnMeshFit();
    if (fit.empty) return;
    const Vector3 e = fit.extents;
    center_ = fit.center;
    radius_ = std::max({e.x, e.y, e.z});
    GeometryChanged();
}

void SphereCollider::Fields(Reflector& r) {
    Collider::Fields(r);
    r.Field("center", center_);
    r.Field("radius", radius_);
}

Collider::Geometry SphereCollider::GetGeometry() const {
    Geometry g;
    g.kind = Geometry::Kind::Sphere;
    g.center = center_;
    g.radius = radius_;
    return g;
}

}  // namespace Engine
