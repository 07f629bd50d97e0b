#include "platform/physics/PhysicsBody.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsShape.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Engine {

namespace {

// Speeds below which a body counts as resting (metres and radians per second): a body this slow for
// Bullet's deactivation time (2 s) goes to sleep.
constexpr float kLinearSleep = 0.1f;
constexpr float kAngularSleep = 0.1f;
constexpr float kMinMass = 1e-7f;

btVector3 Factor(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                 RigidbodyConstraints z) {
    return {HasFlag(c, x) ? 0.0f : 1.0f, HasFlag(c, y) ? 0.0f : 1.0f, HasFlag(c, z) ? 0.0f : 1.0f};
}

}  // namespace

PhysicsBody::PhysicsBody(PhysicsWorld& world, Rigidbody* r) : rigidbody(r), world_(&world) {
    principal.setIdentity();
    principalInverse.setIdentity();
    proxy.owner = this;
}

PhysicsBody::~PhysicsBody() = default;

btTransform PhysicsBody::TransformPose() const {
    const Transform* t = rigidbody->GetTransform();
    return ToBullet(t->Position(), t->Rotation());
}

void PhysicsBody::UpdateDepth() {
    depth = 0;
    for (const Transform* p = rigidbody->GetTransform()->Parent(); p; p = p->Parent())
        ++depth;
}

void PhysicsBody::RemoveFromWorld(btDiscreteDynamicsWorld& world) {
    if (!inWorld) return;
    world.removeRigidBody(rb.get());
    inWorld = false;
    // The attached shapes may be rebuilt before this body comes back: let it hold none of them.
    rb->setCollisionShape(nullptr);
}

void PhysicsBody::Rebuild(btDiscreteDynamicsWorld& world, btCollisionShape* empty) {
    RemoveFromWorld(world);
    const Rigidbody& r = *rigidbody;
    const btTransform pose = TransformPose();
    const btTransform poseInverse = pose.inverse();
    for (PhysicsShape* s : shapes)
        s->localInBody = poseInverse * s->WorldPose();

    const float mass = std::max(r.mass_, kMinMass);
    btCollisionShape* used = empty;
    std::unique_ptr<btCompoundShape> oldCompound = std::move(compound_);
    if (shapes.empty()) {
        principal.setIdentity();
        localInertia_ = btVector3(1, 1, 1) * mass;
    } else if (shapes.size() == 1) {
        // One collider: simulate its own shape, centred where it is (no compound in the way).
        used = shapes[0]->shape.get();
        principal = shapes[0]->localInBody;
        used->calculateLocalInertia(mass, localInertia_);
    } else {
        compound_ = std::make_unique<btCompoundShape>(shapes.size() > 8);
        std::vector<btScalar> masses;
        float volume = 0;
        for (PhysicsShape* s : shapes) {
            compound_->addChildShape(s->localInBody, s->shape.get());
            masses.push_back(s->Volume());
            volume += s->Volume();
        }
        for (btScalar& m : masses)
            m = volume > 0 ? m / volume * mass : mass / btScalar(masses.size());
        compound_->calculatePrincipalAxisTransform(masses.data(), principal, localInertia_);
        const btTransform inv = principal.inverse();
        for (int i = 0; i < compound_->getNumChildShapes(); ++i)
            compound_->updateChildTransform(i, inv * shapes[size_t(i)]->localInBody, false);
        compound_->recalculateLocalAabb();
        used = compound_.get();
    }
    principalInverse = principal.inverse();

    const btTransform centre = pose * principal;
    const bool wasKinematic = kinematic;
    kinematic = r.isKinematic_;
    if (!rb) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, used, localInertia_);
        info.m_startWorldTransform = centre;
        rb = std::make_unique<btRigidBody>(info);
        rb->setUserPointer(&proxy);
        rb->setLinearVelocity(ToBullet(r.velocity_));
        rb->setAngularVelocity(ToBullet(r.angularVelocity_));
    } else {
        rb->setCollisionShape(used);
    }
    int flags = rb->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) {
        rb->setMassProps(0, btVector3(0, 0, 0));
        // Bullet marks massless bodies static; a kinematic one must stay in the moving list so that
        // its velocity is worked out from its motion and it can fall asleep when it stops.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        rb->setMassProps(mass, localInertia_);
        if (wasKinematic) {
            rb->setLinearVelocity(btVector3(0, 0, 0));
            rb->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    rb->setCollisionFlags(flags);
    // No gyroscopic term: spinning bodies keep their spin axis as the game's physics always did,
    // and it costs a matrix solve per body and step.
    rb->setFlags((rb->getFlags() | BT_DISABLE_WORLD_GRAVITY) & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    rb->setGravity(btVector3(0, 0, 0));  // gravity and damping are applied by PhysicsWorld
    rb->setDamping(0, 0);
    rb->setSleepingThresholds(kLinearSleep, kAngularSleep);
    rb->setLinearFactor(Factor(r.constraints_, RigidbodyConstraints::FreezePositionX,
                               RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ));
    rb->setAngularFactor(Factor(r.constraints_, RigidbodyConstraints::FreezeRotationX,
                                RigidbodyConstraints::FreezeRotationY,
                                RigidbodyConstraints::FreezeRotationZ));
    rb->setWorldTransform(centre);
    rb->setInterpolationWorldTransform(centre);
    rb->updateInertiaTensor();

    proxy.kind = kinematic ? PhysicsProxy::Kind::Kinematic : PhysicsProxy::Kind::Dynamic;
    proxy.layerBits = 0;
    proxy.collidesWith = 0;
    for (PhysicsShape* s : shapes) {
        proxy.layerBits |= s->LayerBit();
        proxy.collidesWith |= s->collidesWith;
    }
    // The serial of a lone shape, for the contact tracker; compounds name theirs per contact point.
    rb->setUserIndex(shapes.size() == 1 ? int(shapes[0]->serial) : -1);
    rb->setUserIndex2(0);
    world.addRigidBody(rb.get());
    rb->forceActivationState(ACTIVE_TAG);
    rb->setDeactivationTime(0);
    inWorld = true;
    previous = pose;  // put here: nothing to show between
    dirty = false;
    ++generation;
    UpdateDepth();
}

void PhysicsBody::PushPose(btDiscreteDynamicsWorld& world) {
    if (!inWorld) return;
    const btTransform centre = TransformPose() * principal;
    rb->setWorldTransform(centre);
    previous = TransformPose();  // a teleport: nothing to show between the old place and the new
    // A kinematic body keeps its last simulated pose as the interpolation pose: Bullet derives the
    // velocity with which it pushes others from the difference.
    if (!kinematic) rb->setInterpolationWorldTransform(centre);
    rb->updateInertiaTensor();
    rb->activate(true);
    world.updateSingleAabb(rb.get());
    UpdateDepth();
}

void PhysicsBody::ShowPoseBetweenSteps(float fraction) {
    Transform* t = rigidbody->GetTransform();
    held = TransformPose();
    heldChanged = t->HasChanged();
    const btTransform now = SimulatedPose();
    const btVector3 lag = previous.getOrigin().lerp(now.getOrigin(), fraction) - now.getOrigin();
    const btQuaternion turnLag =
        now.getRotation().inverse() * previous.getRotation().slerp(now.getRotation(), fraction);
    t->SetPositionAndRotation(FromBullet(held.getOrigin() + lag), FromBullet(held.getRotation() * turnLag));
    // Shown, not moved: nothing must take it for a move made by code.
    t->ClearChanged();
    shown = true;
}

void PhysicsBody::RestoreHeldPose() {
    Transform* t = rigidbody->GetTransform();
    t->SetPositionAndRotation(FromBullet(held.getOrigin()), FromBullet(held.getRotation()));
    // A move made by code before it was shown is still to be taken by the next sync.
    if (!heldChanged) t->ClearChanged();
    shown = false;
}

void PhysicsBody::PullPose() {
    const btTransform pose = SimulatedPose();
    Transform* t = rigidbody->GetTransform();
    t->SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
    t->ClearChanged();
}

void PhysicsBody::MoveChild(PhysicsShape& shape) {
    const btTransform local = TransformPose().inverse() * shape.WorldPose();
    const btTransform& old = shape.localInBody;
    // Below a micrometre and a sixth of a degree the change waits until it adds up to more.
    if ((local.getOrigin() - old.getOrigin()).length2() < 1e-12f &&
        btFabs(local.getRotation().dot(old.getRotation())) > 1 - 1e-6f)
        return;
    shape.localInBody = local;
    if (!compound_) {
        // The lone shape is the body's centre: moving it moves the centre, not the body.
        principal = local;
        principalInverse = principal.inverse();
        const btTransform centre = TransformPose() * principal;
        rb->setWorldTransform(centre);
        rb->setInterpolationWorldTransform(centre);
        rb->updateInertiaTensor();
        ++generation;
        return;
    }
    auto it = std::find(shapes.begin(), shapes.end(), &shape);
    if (it == shapes.end()) return;
    compound_->updateChildTransform(int(it - shapes.begin()), principalInverse * local, true);
}

}  // namespace Engine
