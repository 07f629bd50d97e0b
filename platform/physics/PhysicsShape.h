#pragma once
// PhysicsShape: the Bullet side of one enabled Collider. Its shape is sized from the collider and the
// object's world scale. A solid collider of a body is a child of the body's shape (PhysicsBody); a
// trigger, and a collider without a body, is a collision object of its own placed from its Transform.
// Owned by PhysicsWorld, which decides when each part is rebuilt.

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <cstdint>
#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsProxy.h"

class btCollisionWorld;

namespace Engine {

class PhysicsBody;
class PhysicsWorld;

class PhysicsShape {
public:
    PhysicsShape(PhysicsWorld& world, Collider* collider, uint32_t serial);
    ~PhysicsShape();
    PhysicsShape(const PhysicsShape&) = delete;
    PhysicsShape& operator=(const PhysicsShape&) = delete;

    PhysicsWorld& World() const { return *world_; }

    // The shape a contact point or ray hit names: child `childIndex` of a compound, else the object's
    // own shape. Null for objects and shapes that are not colliders.
    static PhysicsShape* Of(const btCollisionObject* object, int childIndex);

    // The scaled size differs from what the shape was built with (or nothing was built yet).
    bool NeedsNewShape() const;
    // Makes the Bullet shape anew from the collider. The caller has taken every user of the old
    // shape out of the simulation first.
    void BuildShape();
    // The collider's centre and rotation in world space (no scale).
    btTransform WorldPose() const;
    float Volume() const;
    uint32_t LayerBit() const { return 1u << unsigned(layer); }

    // (Re)makes the standalone collision object (triggers, static colliders) and puts it into the
    // world. Bodies resting on a new static collider wake up.
    void AddStandalone(btCollisionWorld& world);
    void RemoveStandalone(btCollisionWorld& world);
    // Moves the standalone object to the collider's pose.
    void MoveStandalone(btCollisionWorld& world);
    bool IsStandalone() const { return trigger || !body; }

    Collider* const collider;
    const uint32_t serial;  // names this shape in contact pairs; from 1, never reused in a world

    PhysicsBody* body = nullptr;   // the body it belongs to, or null when static
    bool bound = false;            // body (or its absence) resolved
    bool trigger = false;          // the collider's flag when it was bound
    bool rebind = true;            // look for the owning body again at the next sync
    bool geometryDirty = true;     // centre or size changed
    bool standaloneDirty = false;  // the standalone object has to be made (again)
    int layer = 0;
    uint32_t collidesWith = ~0u;

    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // standalone only
    bool objectInWorld = false;
    PhysicsProxy proxy;       // of the standalone object
    btTransform localInBody;  // pose relative to the body's Transform frame, when part of a body

private:
    void WakeBodiesAround(btCollisionWorld& world) const;

    PhysicsWorld* world_;
    Collider::Geometry::Kind builtKind_ = Collider::Geometry::Kind::Box;
    btVector3 builtExtents_{0, 0, 0};  // box half extents, or the sphere radius in x
};

}  // namespace Engine
