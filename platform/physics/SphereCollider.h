#pragma once
// SphereCollider: a ball centred at `Center` in its object's local space. Its radius is scaled by the
// largest of the object's three world scale factors, so it stays a ball under uneven scale.

#include "platform/physics/Collider.h"

namespace Engine {

class SphereCollider : public Collider {
public:
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    // Negative values count as their magnitude.
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    Geometry GetGeometry() const override;
    // "isTrigger", "center", "radius".
    void Fields(Reflector& r) override;

    // Added by code to an object that draws a mesh, the ball starts out around that mesh (centred
    // on its bounds, as wide as their largest half-size); otherwise, and when made from data, it
    // keeps its fields.
    void Awake() override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace Engine
