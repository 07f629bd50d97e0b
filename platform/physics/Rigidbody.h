#pragma once
// Rigidbody: puts its object under physics. Gravity, forces and contacts move a dynamic body and its
// pose is written back to its Transform after every fixed step; a kinematic body follows its
// Transform instead and pushes the dynamic bodies in its way. The colliders of its object, and of
// descendants that have no body of their own, make up its shape.
//
// Forces and impulses are gathered and applied at the next fixed step (Velocity() reads the change
// only after it); setting the velocity takes effect at once. Drag and angular drag damp the
// velocities once per step by the factor (1 - drag * dt). A body at rest for a while falls asleep
// (costs nothing until something touches it); a force, a velocity or a teleport wakes it.

#include <cstdint>
#include <span>

#include "platform/math/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "platform/scene/Component.h"

namespace Engine {

class PhysicsBody;
class PhysicsWorld;

// Axes along which a body may not move or about which it may not turn (world axes).
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) | int(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (int(set) & int(flag)) == int(flag);
}
// Scene files name the single flags and the three groups ("FreezeRotation"); other combinations
// stay numbers. See Reflector.h.
struct EnumName;
std::span<const EnumName> EnumNamesOf(RigidbodyConstraints);

// How a dynamic body's Transform moves between fixed steps. None: it jumps at each step, so at a
// frame rate that is not the step rate it moves in uneven hops (at 60 frames a second and 50 steps,
// it stands still one frame in six). Interpolate: for LateUpdate and drawing (a following camera)
// it is shown as far behind as the pose between the last two steps that the time since the last one
// calls for, a step behind the simulation at most, so that it is seen moving smoothly; Update code
// and code between frames see the simulated pose.
enum class RigidbodyInterpolation : int { None = 0, Interpolate = 1 };
std::span<const EnumName> EnumNamesOf(RigidbodyInterpolation);

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    // Kilograms, above 0 (at least 1e-7).
    float Mass() const { return mass_; }
    void SetMass(float mass);
    // Linear damping per second (0: none).
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    // Angular damping per second.
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    // Moved by its Transform only; forces and gravity do nothing to it.
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool isKinematic);
    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    // None by default. Moving the Transform in code still moves the body there (at the next step).
    RigidbodyInterpolation Interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation interpolation) { interpolation_ = interpolation; }
    // Radians per second; faster spins are cut down to it after forces are applied (default 7).
    float MaxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    // World-space metres per second.
    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    // World-space radians per second about each axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 angularVelocity);
    // Where the mass is centred, in world space (from the solid colliders; the origin without any).
    Vector3 WorldCenterOfMass() const;

    // Force in world space, applied at the centre of mass.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Force in the body's own axes.
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Torque about world axes.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Torque about the body's own axes.
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // A push away from explosionPosition with explosionForce at the centre, falling linearly to 0 at
    // explosionRadius and nothing beyond it. upwardsModifier lowers the point the push comes from
    // (not the one distance is measured from), so that bodies are thrown upwards too. A body exactly
    // at the point it comes from has no direction to go and is not pushed.
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // "mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints", "maxAngularVelocity",
    // "interpolation".
    void Fields(Reflector& r) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;

    // A property that shapes the Bullet body changed: rebuilt at the next sync.
    void Changed();
    void QueueLinear(Vector3 v, ForceMode mode);
    void QueueAngular(Vector3 v, ForceMode mode);

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float maxAngularVelocity_ = 7.0f;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;

    // Velocities while the body is not simulated (before its first step, while disabled).
    Vector3 velocity_;
    Vector3 angularVelocity_;

    // Gathered until the next fixed step, world space, one slot per mode.
    Vector3 force_, acceleration_, impulse_, velocityChange_;
    Vector3 torque_, angularAcceleration_, angularImpulse_, angularVelocityChange_;
    bool pending_ = false;

    PhysicsBody* physics_ = nullptr;
};

}  // namespace Engine
