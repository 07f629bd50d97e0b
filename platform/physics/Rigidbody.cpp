/*
 * Holds a body's settings and passes them, with its forces and velocities, to the Bullet body
 * behind physics_. Shape-defining setters store the value and mark the body dirty, and the world
 * rebuilds it at its next sync. Velocity setters write to Bullet at once when the body is
 * simulated and dynamic, while forces add up in per-mode slots until the next fixed step. Until
 * the body is in the Bullet world, the members alone carry its state, so setters and getters work
 * before the first step too.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/Reflector.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Engine {

namespace {

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Refuses a value that would poison the simulation, naming the call and the object.
bool Check(bool ok, const Rigidbody& r, const char* what, const std::string& value) {
    // std::to_string prints six decimals, so a refused value of -1e-9 shows up in the log as
    // -0.000000.
    if (!ok) Log::Error(std::string("Rigidbody.") + what + " on \"" + r.Name() + "\": " + value + " ignored");
    return ok;
}

std::string Text(Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// physics_ can be set before its Bullet body has joined the world, so both are tested. Every use
// of rb in the methods below stands behind this check.
bool Simulated(const PhysicsBody* b) {
    return b && b->inWorld;
}

}  // namespace

Rigidbody::~Rigidbody() {
    // Leaves through the world that holds the body, not PhysicsWorld::Get(), which returns the
    // current world and would make one if there were none.
    if (physics_) physics_->World().Remove(this);
}

void Rigidbody::Fields(Reflector& r) {
    r.Field("mass", mass_);
    r.Field("drag", drag_);
    r.Field("angularDrag", angularDrag_);
    r.Field("useGravity", useGravity_);
    r.Field("isKinematic", isKinematic_);
    r.Field("constraints", constraints_);
    r.Field("maxAngularVelocity", maxAngularVelocity_);
    r.Field("interpolation", interpolation_);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().Add(this);
}

void Rigidbody::OnDisable() {
    if (physics_) physics_->World().Remove(this);
}

void Rigidbody::OnDestroy() {
    if (physics_) physics_->World().Remove(this);
}

// Sets a flag only, so several property changes between two syncs cost one rebuild. Without a body
// there is nothing to mark, and the members keep the values.
void Rigidbody::Changed() {
    if (physics_) physics_->dirty = true;
}

void Rigidbody::SetMass(float mass) {
    if (!Check(std::isfinite(mass) && mass > 0, *this, "SetMass", std::to_string(mass))) return;
    // Tiny positive masses are raised rather than refused: 1e-9 is stored as 1e-7.
    mass_ = std::max(mass, 1e-7f);
    Changed();
}

void Rigidbody::SetDrag(float drag) {
    if (!Check(std::isfinite(drag) && drag >= 0, *this, "SetDrag", std::to_string(drag))) return;
    drag_ = drag;
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    if (!Check(std::isfinite(angularDrag) && angularDrag >= 0, *this, "SetAngularDrag",
               std::to_string(angularDrag)))
        return;
    angularDrag_ = angularDrag;
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    // A sleeping body would stay hanging where it is when gravity comes back, so it is woken.
    // Turning gravity off needs no wake.
    if (Simulated(physics_) && useGravity) physics_->rb->activate(true);
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    // Setting the same value again must not cost a rebuild.
    if (isKinematic_ == isKinematic) return;
    isKinematic_ = isKinematic;
    Changed();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    Changed();
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    if (!Check(radiansPerSecond >= 0, *this, "SetMaxAngularVelocity", std::to_string(radiansPerSecond)))
        return;
    maxAngularVelocity_ = radiansPerSecond;
}

Vector3 Rigidbody::Velocity() const {
    return Simulated(physics_) ? FromBullet(physics_->rb->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (!Check(Finite(velocity), *this, "SetVelocity", Text(velocity))) return;
    // Kept even when Bullet takes the value below, since Velocity() falls back to this member
    // whenever the body is not simulated.
    velocity_ = velocity;
    if (Simulated(physics_) && !physics_->kinematic) {
        physics_->rb->setLinearVelocity(ToBullet(velocity));
        physics_->rb->activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    return Simulated(physics_) ? FromBullet(physics_->rb->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
    if (!Check(Finite(angularVelocity), *this, "SetAngularVelocity", Text(angularVelocity))) return;
    angularVelocity_ = angularVelocity;
    if (Simulated(physics_) && !physics_->kinematic) {
        physics_->rb->setAngularVelocity(ToBullet(angularVelocity));
        physics_->rb->activate(true);
    }
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    if (Simulated(physics_)) return FromBullet(physics_->rb->getCenterOfMassPosition());
    return GetTransform()->Position();
}

void Rigidbody::QueueLinear(Vector3 v, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            force_ += v;
            break;
        case ForceMode::Acceleration:
            acceleration_ += v;
            break;
        case ForceMode::Impulse:
            impulse_ += v;
            break;
        case ForceMode::VelocityChange:
            velocityChange_ += v;
            break;
    }
    // Marks the slots as filled even if their sum cancels out to zero.
    pending_ = true;
    // Bullet does not move a sleeping body, so it has to be awake for the queued push to show.
    if (Simulated(physics_)) physics_->rb->activate(true);
}

void Rigidbody::QueueAngular(Vector3 v, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            torque_ += v;
            break;
        case ForceMode::Acceleration:
            angularAcceleration_ += v;
            break;
        case ForceMode::Impulse:
            angularImpulse_ += v;
            break;
        case ForceMode::VelocityChange:
            angularVelocityChange_ += v;
            break;
    }
    pending_ = true;
    if (Simulated(physics_)) physics_->rb->activate(true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // The check comes first, so a bad value is logged for kinematic bodies too. A force given
    // while kinematic is dropped, not saved for when the body turns dynamic.
    if (!Check(Finite(force), *this, "AddForce", Text(force)) || isKinematic_) return;
    QueueLinear(force, mode);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    // The direction is turned to world space now, so a later turn of the body does not swing a
    // force already queued. A bad value is reported under the name AddForce.
    AddForce(GetTransform()->TransformDirection(force), mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!Check(Finite(torque), *this, "AddTorque", Text(torque)) || isKinematic_) return;
    QueueAngular(torque, mode);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(GetTransform()->TransformDirection(torque), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (!Check(std::isfinite(explosionForce) && Finite(explosionPosition) && std::isfinite(explosionRadius) &&
                   std::isfinite(upwardsModifier),
               *this, "AddExplosionForce", std::to_string(explosionForce) + " at " + Text(explosionPosition)))
        return;
    const Vector3 centre = WorldCenterOfMass();
    const float distance = Vector3::Distance(centre, explosionPosition);
    // The negated test also guards the division by the radius below.
    if (!(explosionRadius > 0) || distance > explosionRadius) return;
    const Vector3 source = explosionPosition - Vector3(0, upwardsModifier, 0);
    const Vector3 away = centre - source;
    // Under a millionth of a unit apart there is no usable direction, and normalising would divide
    // by almost zero.
    if (away.SqrMagnitude() < 1e-12f) return;
    const float falloff = 1.0f - distance / explosionRadius;
    // With force 100, radius 10, modifier 3, the blast at the origin and the centre at (4, 0, 0),
    // distance 4 gives falloff 0.6. The source drops to (0, -3, 0), away is (4, 3, 0) with length
    // 5, and the push is (48, 36, 0).
    AddForce(away / away.Magnitude() * (explosionForce * falloff), mode);
}

bool Rigidbody::IsSleeping() const {
    return Simulated(physics_) && !physics_->rb->isActive();
}

void Rigidbody::Sleep() {
    if (!Simulated(physics_) || physics_->kinematic) return;
    // The velocities are cleared first, so that the body does not resume its old motion when
    // something wakes it.
    physics_->rb->setLinearVelocity(btVector3(0, 0, 0));
    physics_->rb->setAngularVelocity(btVector3(0, 0, 0));
    physics_->rb->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (Simulated(physics_)) physics_->rb->activate(true);
}

}  // namespace Engine
