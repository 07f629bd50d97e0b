/*
 * Holds a joint's settings and ties its place in the physics world to the component's life.
 * Enabling adds it to the world; disabling, destroying or destruction takes it out. Setters for
 * the connected body, anchors, axes, limits and collision store the value and pass through
 * Changed, which flags the record behind physics_. While that pointer is null the fields alone
 * carry the setting.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/data/Reflector.h"
#include "platform/physics/PhysicsJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace Engine {

CharacterJoint::~CharacterJoint() {
    // Goes through the world that holds the record rather than PhysicsWorld::Get(), and does
    // nothing for a joint that has no record.
    if (physics_) physics_->World().Remove(this);
}

void CharacterJoint::Fields(Reflector& r) {
    r.Field("connectedBody", connectedBody_);
    r.Field("anchor", anchor_);
    r.Field("axis", axis_);
    r.Field("swingAxis", swingAxis_);
    r.Field("autoConfigureConnectedAnchor", autoConfigure_);
    r.Field("connectedAnchor", connectedAnchor_);
    r.Field("lowTwistLimit", lowTwist_);
    r.Field("highTwistLimit", highTwist_);
    r.Field("swing1Limit", swing1_);
    r.Field("swing2Limit", swing2_);
    r.Field("enableCollision", enableCollision_);
    r.Field("enableProjection", enableProjection_);
    r.Field("projectionDistance", projectionDistance_);
}

void CharacterJoint::Awake() {
    // A joint moves a body: give the object one if it has none.
    if (!GetComponent<Rigidbody>()) GetGameObject()->AddComponent<Rigidbody>();
}

void CharacterJoint::OnEnable() {
    PhysicsWorld::Get().Add(this);
}

void CharacterJoint::OnDisable() {
    if (physics_) physics_->World().Remove(this);
}

void CharacterJoint::OnDestroy() {
    if (physics_) physics_->World().Remove(this);
}

bool CharacterJoint::IsConnected() const {
    // A record alone is not enough: the joint may be known to the world and still be inactive.
    return physics_ && physics_->Active();
}

void CharacterJoint::Changed(bool reanchor) {
    if (!physics_) return;
    physics_->dirty = true;
    // The flag is only ever raised here, so a limit change that follows an anchor change before
    // the sync does not cancel the pending reanchor.
    if (reanchor) physics_->reanchor = true;
}

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    Changed(true);
}

void CharacterJoint::SetAnchor(Vector3 anchor) {
    anchor_ = anchor;
    Changed(true);
}

void CharacterJoint::SetConnectedAnchor(Vector3 anchor) {
    connectedAnchor_ = anchor;
    // While auto-configuration is on the value is only stored, since the worked-out anchor is the
    // one in use. Turning it off requests a reanchor of its own.
    if (!autoConfigure_) Changed(true);
}

void CharacterJoint::SetAutoConfigureConnectedAnchor(bool on) {
    autoConfigure_ = on;
    Changed(true);
}

void CharacterJoint::SetAxis(Vector3 axis) {
    axis_ = axis;
    Changed(true);
}

void CharacterJoint::SetSwingAxis(Vector3 axis) {
    swingAxis_ = axis;
    Changed(true);
}

void CharacterJoint::SetLowTwistLimit(float degrees) {
    // Limits leave the anchors where they are, so the connected anchor already worked out is kept.
    lowTwist_ = degrees;
    Changed(false);
}

void CharacterJoint::SetHighTwistLimit(float degrees) {
    highTwist_ = degrees;
    Changed(false);
}

void CharacterJoint::SetSwing1Limit(float degrees) {
    swing1_ = degrees;
    Changed(false);
}

void CharacterJoint::SetSwing2Limit(float degrees) {
    swing2_ = degrees;
    Changed(false);
}

void CharacterJoint::SetEnableCollision(bool on) {
    enableCollision_ = on;
    Changed(false);
}

void CharacterJoint::SetEnableProjection(bool on) {
    // Projection settings do not go through Changed, so altering them does not cause the
    // constraint to be made again.
    enableProjection_ = on;
}

void CharacterJoint::SetProjectionDistance(float distance) {
    // Negative distances become 0.
    projectionDistance_ = distance < 0 ? 0 : distance;
}

}  // namespace Engine
