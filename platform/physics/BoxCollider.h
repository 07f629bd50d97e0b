#pragma once
// BoxCollider: an oriented box, centred at `Center` in its object's local space, `Size` long on
// each local axis (before the object's scale).

#include "platform/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
public:
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    // Full edge lengths; negative values count as their magnitude.
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 size);

    Geometry GetGeometry() const override;
    // "isTrigger", "center", "size".
    void Fields(Reflector& r) override;

    // Added by code to an object that draws a mesh, the box starts out around that mesh (its
    // bounds in the object's space); otherwise, and when made from data, it keeps its fields.
    void Awake() override;

private:
    Vector3 center_;
    Vector3 size_{1, 1, 1};
};

}  // namespace Engine
