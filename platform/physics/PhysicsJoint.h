#pragma once
// PhysicsJoint: the Bullet side of one enabled CharacterJoint, a cone-twist constraint between the
// joint's own body and the connected one (or a fixed point of the world). The connected anchor is
// kept in the connected body's Transform frame, so that rebuilding the constraint (a body gained a
// collider, its centre of mass moved) ties the bodies at the same points as before. Owned by
// PhysicsWorld.

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>

#include <cstdint>
#include <memory>

class btDiscreteDynamicsWorld;

namespace Engine {

class CharacterJoint;
class PhysicsBody;
class PhysicsWorld;

class PhysicsJoint {
public:
    PhysicsJoint(PhysicsWorld& world, CharacterJoint* joint);
    ~PhysicsJoint();
    PhysicsJoint(const PhysicsJoint&) = delete;
    PhysicsJoint& operator=(const PhysicsJoint&) = delete;

    PhysicsWorld& World() const { return *world_; }

    // Whether the constraint has to be made (again) for these bodies.
    bool NeedsBuild(const PhysicsBody* a, const PhysicsBody* b) const;
    // Makes the constraint between a (in the world) and b (in the world, or null for the world).
    void Build(btDiscreteDynamicsWorld& world, PhysicsBody* a, PhysicsBody* b);
    void Remove(btDiscreteDynamicsWorld& world);
    bool Active() const { return constraint_ != nullptr; }
    bool Uses(const PhysicsBody* body) const { return constraint_ && (a_ == body || b_ == body); }
    // Moves the joint's own body back to the connected anchor when they drifted apart too far.
    void Project();
    int Depth() const;

    CharacterJoint* const joint;
    bool dirty = true;
    bool reanchor = true;  // work the connected anchor out again at the next build

private:
    PhysicsWorld* world_;
    std::unique_ptr<btConeTwistConstraint> constraint_;
    PhysicsBody* a_ = nullptr;
    PhysicsBody* b_ = nullptr;
    uint32_t generationA_ = 0;
    uint32_t generationB_ = 0;
    btTransform frameInConnected_;  // joint frame in b's Transform frame, or in the world without b
    bool anchored_ = false;
};

}  // namespace Engine
