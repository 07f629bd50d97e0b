#pragma once
// Collider: the base of the shapes that take part in physics. A collider belongs to the Rigidbody
// of its own object or, failing that, of its nearest ancestor (the body's compound shape); with no
// body above it, it is static and follows its Transform when that is moved. The object's world
// (lossy) scale applies to its size, and its layer decides what it meets (Physics' collision matrix).
//
// A trigger takes no part in collisions: it reports OnTriggerEnter / OnTriggerExit when other
// colliders come into it and leave it. A solid collider reports OnCollisionEnter when a contact with
// another begins, as long as one of the two is a dynamic body. Disabling a collider, deactivating
// or destroying its object ends its contacts quietly (no exit callbacks).

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace Engine {

class PhysicsShape;
class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    // What a concrete collider is, in its object's local space before scaling.
    struct Geometry {
        enum class Kind { Box, Sphere };
        Kind kind = Kind::Box;
        Vector3 center;
        Vector3 size{1, 1, 1};  // box: full edge lengths
        float radius = 0.5f;    // sphere
    };

    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);

    // The body this collider belongs to; null when it is static (or not enabled).
    Rigidbody* AttachedRigidbody() const;

    virtual Geometry GetGeometry() const = 0;

    // "isTrigger"; the concrete colliders add their own after it.
    void Fields(Reflector& r) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The mesh fit of the first component of the object that draws a mesh (see Component::MeshFit).
    MeshFit DrawnMeshFit() const;
    Collider() = default;
    // Centre or size changed: the Bullet shape is rebuilt at the next sync.
    void GeometryChanged();

private:
    friend class PhysicsWorld;
    friend class PhysicsShape;

    bool isTrigger_ = false;
    PhysicsShape* physics_ = nullptr;
};

}  // namespace Engine
