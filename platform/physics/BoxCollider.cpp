/*
 * Stores a box's centre and size, hands them to the physics side through GetGeometry, and reports
 * each later change through GeometryChanged.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/data/Reflector.h"

namespace Engine {

void BoxCollider::SetCenter(Vector3 center) {
    center_ = center;
    GeometryChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    GeometryChanged();
}

void BoxCollider::Awake() {
    // Only a box still at its defaults is fitted, so a centre or size set before Awake survives.
    if (FromData() || !(center_ == Vector3::zero()) || !(size_ == Vector3::one())) return;
    const MeshFit fit = DrawnMeshFit();
    if (fit.empty) return;
    center_ = fit.center;
    // Extents are half sizes: 0.5 on an axis gives an edge of 1.
    size_ = fit.extents * 2.0f;
    GeometryChanged();
}

void BoxCollider::Fields(Reflector& r) {
    Collider::Fields(r);
    r.Field("center", center_);
    r.Field("size", size_);
}

Collider::Geometry BoxCollider::GetGeometry() const {
    Geometry g;
    g.kind = Geometry::Kind::Box;
    g.center = center_;
    g.size = size_;
    return g;
}

}  // namespace Engine
