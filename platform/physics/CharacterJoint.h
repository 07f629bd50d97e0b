#pragma once
// CharacterJoint: a ball-and-socket joint with limits, for ragdolls and ropes. It ties the Rigidbody
// of its own object (added when missing) to `ConnectedBody`, or to a fixed point in the world when
// that is empty. The joint sits at `Anchor` in its object's local space; the matching point on the
// connected body is worked out from the poses at the moment the joint is made (while
// AutoConfigureConnectedAnchor is on), so joining two bodies does not pull them together.
//
// Twist is about `Axis`, swing about `SwingAxis` (Swing1Limit) and their cross product (Swing2Limit).
// With EnableProjection the joint's own body is moved back whenever the two anchor points drift more
// than ProjectionDistance apart, so a chain cannot stretch. The two bodies do not collide with each
// other unless EnableCollision is on.

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace Engine {

class PhysicsJoint;
class PhysicsWorld;
class Rigidbody;

class CharacterJoint : public Component {
public:
    ~CharacterJoint() override;

    Rigidbody* ConnectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody* body);

    // Local space of the joint's own object.
    Vector3 Anchor() const { return anchor_; }
    void SetAnchor(Vector3 anchor);
    // Local space of the connected body's object (of the world without one).
    Vector3 ConnectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vector3 anchor);
    bool AutoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool on);
    Vector3 Axis() const { return axis_; }
    void SetAxis(Vector3 axis);
    Vector3 SwingAxis() const { return swingAxis_; }
    void SetSwingAxis(Vector3 axis);

    // Degrees. Twist is limited symmetrically by the larger of the two magnitudes.
    float LowTwistLimit() const { return lowTwist_; }
    void SetLowTwistLimit(float degrees);
    float HighTwistLimit() const { return highTwist_; }
    void SetHighTwistLimit(float degrees);
    float Swing1Limit() const { return swing1_; }
    void SetSwing1Limit(float degrees);
    float Swing2Limit() const { return swing2_; }
    void SetSwing2Limit(float degrees);

    bool EnableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);
    bool EnableProjection() const { return enableProjection_; }
    void SetEnableProjection(bool on);
    float ProjectionDistance() const { return projectionDistance_; }
    void SetProjectionDistance(float distance);

    // True while the joint is in the simulation (both bodies are).
    bool IsConnected() const;

    // "connectedBody", "anchor", "axis", "swingAxis", "autoConfigureConnectedAnchor",
    // "connectedAnchor", "lowTwistLimit", "highTwistLimit", "swing1Limit", "swing2Limit",
    // "enableCollision", "enableProjection", "projectionDistance".
    void Fields(Reflector& r) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsJoint;

    // A setting changed: the constraint is made again at the next sync. reanchor also forgets the
    // connected anchor worked out before.
    void Changed(bool reanchor);

    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_;
    Vector3 connectedAnchor_;
    bool autoConfigure_ = true;
    Vector3 axis_{1, 0, 0};
    Vector3 swingAxis_{0, 1, 0};
    float lowTwist_ = -20.0f;
    float highTwist_ = 70.0f;
    float swing1_ = 40.0f;
    float swing2_ = 40.0f;
    bool enableCollision_ = false;
    bool enableProjection_ = false;
    float projectionDistance_ = 0.1f;

    PhysicsJoint* physics_ = nullptr;
};

}  // namespace Engine
