/*
 * Turns a CharacterJoint into a Bullet cone-twist constraint between body a and body b, or between
 * a and a fixed point in the world when b is null. NeedsBuild compares the bodies and their
 * generations with those of the last Build, which makes the constraint anew from the joint's
 * settings. Project then corrects a gap between the two anchors by moving a. The bodies are held
 * by plain pointers, so Remove must run before either goes away.
 */
#include "platform/physics/PhysicsJoint.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Engine {

namespace {

// Any unit vector perpendicular to v.
btVector3 Perpendicular(const btVector3& v) {
    btVector3 p, q;
    btPlaneSpace1(v, p, q);
    return p;
}

// Right-handed basis with x along the twist axis and y along the swing axis (made perpendicular).
btMatrix3x3 JointBasis(Vector3 axis, Vector3 swing) {
    btVector3 x = ToBullet(axis);
    // A zero axis cannot be normalized, so x stands in for it.
    if (x.length2() < 1e-12f) x = btVector3(1, 0, 0);
    x.normalize();
    btVector3 y = ToBullet(swing);
    // Takes out the part along x: axis (1,0,0) with swing (1,1,0) leaves (0,1,0). A swing parallel
    // to the axis leaves nothing, hence the fallback.
    y -= x * x.dot(y);
    if (y.length2() < 1e-12f) y = Perpendicular(x);
    y.normalize();
    btVector3 z = x.cross(y);
    // The constructor reads row by row, so x, y and z end up as the columns.
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

btVector3 Divide(const btVector3& v, Vector3 scale) {
    // An axis scaled to zero keeps its value instead of becoming infinite.
    auto d = [](btScalar a, float s) { return s != 0.0f ? a / btScalar(s) : a; };
    return {d(v.x(), scale.x), d(v.y(), scale.y), d(v.z(), scale.z)};
}

}  // namespace

PhysicsJoint::PhysicsJoint(PhysicsWorld& world, CharacterJoint* j) : joint(j), world_(&world) {
    frameInConnected_.setIdentity();
}

// Frees the constraint without taking it out of the world; Remove has to come first if one was
// built.
PhysicsJoint::~PhysicsJoint() = default;

bool PhysicsJoint::NeedsBuild(const PhysicsBody* a, const PhysicsBody* b) const {
    // A rebuilt body may have a new centre and new principal axes, which would leave the
    // constraint's frames out of date.
    return dirty || !constraint_ || a != a_ || b != b_ || a->generation != generationA_ ||
           (b && b->generation != generationB_);
}

void PhysicsJoint::Build(btDiscreteDynamicsWorld& world, PhysicsBody* a, PhysicsBody* b) {
    Remove(world);
    const CharacterJoint& j = *joint;
    if (b != b_) reanchor = true;

    const Vector3 scaleA = a->rigidbody->GetTransform()->LossyScale();
    // Body frames carry no scale, so the anchor is scaled here: (0,1,0) on an object scaled by 2
    // becomes (0,2,0).
    const btTransform inA(JointBasis(j.axis_, j.swingAxis_), ToBullet(Vector3::Scale(j.anchor_, scaleA)));
    const btTransform jointWorld = a->SimulatedPose() * inA;
    if (!anchored_ || reanchor) {
        const btTransform poseB = b ? b->SimulatedPose() : btTransform::getIdentity();
        const Vector3 scaleB = b ? b->rigidbody->GetTransform()->LossyScale() : Vector3::one();
        frameInConnected_ = poseB.inverse() * jointWorld;
        // The automatic anchor is written back in the connected object's unscaled units. A given
        // anchor replaces only the origin; the orientation still comes from the current poses.
        if (j.autoConfigure_)
            joint->connectedAnchor_ = FromBullet(Divide(frameInConnected_.getOrigin(), scaleB));
        else
            frameInConnected_.setOrigin(ToBullet(Vector3::Scale(j.connectedAnchor_, scaleB)));
        anchored_ = true;
        reanchor = false;
    }

    // Bullet measures from the centre of mass and principal axes, so both frames are converted
    // from the Transform's. The fixed body needs no conversion.
    const btTransform frameA = a->principalInverse * inA;
    const btTransform frameB = b ? b->principalInverse * frameInConnected_ : frameInConnected_;
    btRigidBody& rbB = b ? *b->rb : btTypedConstraint::getFixedBody();
    constraint_ = std::make_unique<btConeTwistConstraint>(*a->rb, rbB, frameA, frameB);
    // Bullet takes one twist span for both directions, so the wider limit wins: -20 and 70 allow
    // 70 degrees either way.
    const float twist = std::max(std::fabs(j.lowTwist_), std::fabs(j.highTwist_)) * Mathf::Deg2Rad;
    // Bullet's first swing span turns about the frame's z, the second about its y (the swing axis).
    constraint_->setLimit(std::fabs(j.swing2_) * Mathf::Deg2Rad, std::fabs(j.swing1_) * Mathf::Deg2Rad,
                          twist);
    // The second argument turns off collisions between the two linked bodies.
    world.addConstraint(constraint_.get(), b && !j.enableCollision_);

    a_ = a;
    b_ = b;
    generationA_ = a->generation;
    generationB_ = b ? b->generation : 0;
    dirty = false;
    // A sleeping body would not react to the new constraint.
    a->rb->activate(true);
    if (b) b->rb->activate(true);
}

void PhysicsJoint::Remove(btDiscreteDynamicsWorld& world) {
    if (constraint_) {
        // The world keeps a plain pointer to the constraint, so it is taken out before it is
        // freed.
        world.removeConstraint(constraint_.get());
        constraint_.reset();
    }
    a_ = nullptr;
    b_ = nullptr;
}

void PhysicsJoint::Project() {
    if (!constraint_ || !joint->enableProjection_ || a_->kinematic) return;
    btRigidBody& rbA = *a_->rb;
    const btTransform poseB = b_ ? b_->rb->getWorldTransform() : btTransform::getIdentity();
    const btVector3 anchorA = rbA.getWorldTransform() * constraint_->getAFrame().getOrigin();
    const btVector3 anchorB = poseB * constraint_->getBFrame().getOrigin();
    const btVector3 d = anchorB - anchorA;
    const btScalar length = d.length();
    // Small gaps are left to the solver, and the lower bound protects the division by length.
    // Beyond the tolerance the whole gap is closed: with 0.1 allowed and 0.15 open, a moves 0.15.
    if (length <= std::max(joint->projectionDistance_, 0.0f) || length < 1e-6f) return;
    btTransform t = rbA.getWorldTransform();
    t.setOrigin(t.getOrigin() + d);
    rbA.setWorldTransform(t);
    rbA.setInterpolationWorldTransform(t);
    // Whatever part of the velocity carried the body away would carry it away again.
    const btVector3 n = d / length;
    const btVector3 vB = b_ ? b_->rb->getLinearVelocity() : btVector3(0, 0, 0);
    // n points towards the connected anchor, so a negative value means moving away. At -2 the next
    // line adds 2 along n; sideways and closing motion stay.
    const btScalar apart = (rbA.getLinearVelocity() - vB).dot(n);
    if (apart < 0) rbA.setLinearVelocity(rbA.getLinearVelocity() - n * apart);
}

int PhysicsJoint::Depth() const {
    int depth = 0;
    // Counts the ancestors, so a root object has depth 0.
    for (const Transform* p = joint->GetTransform()->Parent(); p; p = p->Parent())
        ++depth;
    return depth;
}

}  // namespace Engine
