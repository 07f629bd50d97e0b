#pragma once
// PhysicsBody: the Bullet side of one enabled Rigidbody: a btRigidBody whose shape is made of the
// solid colliders attached to it. Bullet places a body at its centre of mass with its principal
// axes; `principal` maps the Transform's frame (position and rotation, no scale) to that one.
// Owned by PhysicsWorld.

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsProxy.h"

class btDiscreteDynamicsWorld;

namespace Engine {

class PhysicsShape;
class PhysicsWorld;
class Rigidbody;

class PhysicsBody {
public:
    PhysicsBody(PhysicsWorld& world, Rigidbody* rigidbody);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    PhysicsWorld& World() const { return *world_; }

    // Makes the Bullet body from the Rigidbody's settings and the attached colliders, places it at
    // its Transform and puts it into the world. `empty` is the shape of a body without colliders.
    void Rebuild(btDiscreteDynamicsWorld& world, btCollisionShape* empty);
    void RemoveFromWorld(btDiscreteDynamicsWorld& world);
    // The Transform was moved: a kinematic body goes there over the next step (pushing what is in
    // its way), a dynamic one is put there at once.
    void PushPose(btDiscreteDynamicsWorld& world);
    // Writes the simulated pose back to the Transform.
    void PullPose();
    // Notes the simulated pose as the one a step starts from (for interpolation).
    void KeepPreviousPose() { previous = SimulatedPose(); }
    // Shows the Transform's pose moved back by how far the body is from the pose `fraction` of the
    // way from the previous step's to the last one's (the pose between steps, unless code moved the
    // Transform since the step), until RestoreHeldPose puts back the pose it held.
    void ShowPoseBetweenSteps(float fraction);
    void RestoreHeldPose();
    // A collider of another object of this body moved relative to it.
    void MoveChild(PhysicsShape& shape);

    // The Transform's frame (no scale), and the same frame as Bullet simulates it.
    btTransform TransformPose() const;
    btTransform SimulatedPose() const { return rb->getWorldTransform() * principalInverse; }
    bool Kinematic() const { return kinematic; }

    Rigidbody* const rigidbody;
    std::unique_ptr<btRigidBody> rb;
    std::vector<PhysicsShape*> shapes;  // the solid colliders attached (triggers stand alone)
    PhysicsProxy proxy;
    btTransform principal;
    btTransform principalInverse;
    bool dirty = true;  // rebuild at the next sync
    bool inWorld = false;
    bool kinematic = false;
    bool activeBeforeStep = false;
    int depth = 0;            // Transform depth: parents are written back before children
    uint32_t generation = 0;  // counts rebuilds, so that joints know when to follow
    Vector3 stepVelocity;     // linear velocity going into the last step (contact records)
    btTransform previous = btTransform::getIdentity();  // the pose the last step started from
    bool shown = false;  // the Transform shows a pose between steps, not the one it held
    btTransform held = btTransform::getIdentity();  // the Transform's pose before it was shown
    bool heldChanged = false;                       // and whether code had moved it

private:
    void UpdateDepth();

    PhysicsWorld* world_;
    std::unique_ptr<btCompoundShape> compound_;
    btVector3 localInertia_{1, 1, 1};
};

}  // namespace Engine
