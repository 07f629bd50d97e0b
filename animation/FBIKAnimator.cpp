/*
 * Poses a character over its clips by tweening IK targets and weights. Awake makes one target for
 * each effector under the solver, hands them to the solver and records where they began; the move
 * and rotate methods tween the targets, the Back methods return them to the recorded pose, and the
 * weight methods fade how far the solver follows. A moved target therefore shows only as far as
 * its effector's weight is raised. Before a solver is known there are no targets, and the requests
 * do nothing.
 */
#include "animation/FBIKAnimator.h"

#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace Bramble::Helper {

using namespace Engine;

void FBIKAnimator::Fields(Reflector& r) {
    // The strings are the keys under which scene files hold these references, so they must stay in
    // step with those files.
    r.Field("_fbik", _fbik);
    r.Field("_lookAtIK", _lookAtIK);
    r.Field("_rightHandPoser", _rightHandPoser);
    r.Field("_leftHandPoser", _leftHandPoser);
}

void FBIKAnimator::SetSolvers(BipedIK* fbik, LookAtIK* lookAt, HandPoser* right, HandPoser* left) {
    _fbik = fbik;
    _lookAtIK = lookAt;
    _rightHandPoser = right;
    _leftHandPoser = left;
    // Awake returns early when no solver is set, so a driver that gets its solvers from code makes
    // its targets here. Once they are made, a later call replaces the references but makes and
    // connects no new targets.
    if (!made_) Awake();
}

// Places a new object in world space first and then hangs it under the solver, so the caller can
// read its starting pose in the solver's space. Without a bone it stays at the origin for the
// caller to place. _fbik must be set, which Awake checks before the first call.
Transform* FBIKAnimator::MakeTarget(const char* name, Transform* bone, bool copyRotation) {
    GameObject* o = GameObject::Create(name);
    if (bone) o->GetTransform()->SetPosition(bone->Position());
    if (bone && copyRotation) o->GetTransform()->SetRotation(bone->Rotation());
    // The true keeps the world pose while the parent changes; otherwise the bone's world position
    // would be taken as an offset from the solver.
    o->GetTransform()->SetParent(_fbik->GetTransform(), true);
    return o->GetTransform();
}

// Each target starts where its effector pulls (a hand's or foot's grip, when it has one, else its
// bone), so that raising a weight without moving the target leaves the pose as the clips made it.
void FBIKAnimator::Awake() {
    BipedIK* fbik = _fbik.Get();
    if (made_ || !fbik) return;  // without a solver there is nothing to drive (and SetSolvers may come later)
    made_ = true;
    fbik->EnsureBones();  // the solver may wake after this driver
    if (LookAtIK* look = _lookAtIK.Get(); look && look->Head()) {
        Transform* aim = MakeTarget("AimTarget", nullptr, false);
        // Three units straight ahead of the head, so raising the look-at weight before the target
        // has moved hardly turns the head.
        aim->SetPosition(look->Head()->Position() + look->HeadForward() * 3.0f);
        _aimTarget = aim;
    }
    Transform* spine = MakeTarget("SpineTarget", fbik->Effector(BipedEffector::Body).bone.Get(), false);
    SpineTarget = spine;
    // First poses are kept in the solver's space, so moving back works wherever the character has
    // walked since.
    _spineFirstPosition = spine->LocalPosition();
    Transform* rh = MakeTarget("RightHandTarget", fbik->Effector(BipedEffector::RightHand).Point(), false);
    _rightHandTarget = rh;
    _rightHandFirstPosition = rh->LocalPosition();
    Transform* lh = MakeTarget("LeftHandTarget", fbik->Effector(BipedEffector::LeftHand).Point(), false);
    _leftHandTarget = lh;
    _leftHandFirstPosition = lh->LocalPosition();
    // Feet take over the rotation of their grip or bone and hands do not, which is why a first
    // rotation is recorded for the feet alone.
    Transform* lf = MakeTarget("LeftFootTarget", fbik->Effector(BipedEffector::LeftFoot).Point(), true);
    _leftFootTarget = lf;
    _leftFootFirstPosition = lf->LocalPosition();
    _leftFootFirstRotation = lf->LocalRotation();
    Transform* rf = MakeTarget("RightFootTarget", fbik->Effector(BipedEffector::RightFoot).Point(), true);
    _rightFootTarget = rf;
    _rightFootFirstPosition = rf->LocalPosition();
    _rightFootFirstRotation = rf->LocalRotation();
    fbik->Effector(BipedEffector::RightHand).target = rh;
    fbik->Effector(BipedEffector::LeftHand).target = lh;
    fbik->Effector(BipedEffector::RightFoot).target = rf;
    fbik->Effector(BipedEffector::LeftFoot).target = lf;
    fbik->Effector(BipedEffector::Body).target = spine;
    // The look-at solver gets its target only if one was made above; without a head its own
    // setting stays as it was.
    if (LookAtIK* look = _lookAtIK.Get(); look && _aimTarget) look->SetTarget(_aimTarget.Get());
}

void FBIKAnimator::Move(Transform* t, Vector3 to, float duration, bool relative) {
    // With relative set, the vector is added to the place where the target stands: from a local y
    // of 1.0, (0, 0.2, 0) ends at 1.2. Otherwise it is the end point in the solver's space.
    if (t) Tweens::LocalMove(t, to, duration).SetRelative(relative);
}

void FBIKAnimator::Rotate(Transform* t, Quaternion to, float duration, bool relative) {
    if (!t) return;
    // The turn is multiplied on the right, so it goes about the target's own axes, and the end is
    // fixed at the time of the call: from 90 degrees about y, a relative 30 about y ends at 120.
    if (relative) to = t->LocalRotation() * to;
    Tweens::LocalRotate(t, to, duration);
}

void FBIKAnimator::MoveAimTo(Vector3 position, float duration, bool relative) {
    Transform* aim = _aimTarget.Get();
    if (!aim) return;  // no look-at solver: no aim target to move
    // Stops the tweens running on the aim target, so that the newest request alone decides where
    // it goes.
    Tweens::Kill(aim);
    // The position is a point in world space, unlike those for hands and feet, so the gaze can be
    // sent to an object in the scene without converting its position.
    Tweens::Move(aim, position, duration).SetRelative(relative);
}

void FBIKAnimator::LocalMoveLeftHandTo(Vector3 p, float d, bool rel) {
    Move(_leftHandTarget.Get(), p, d, rel);
}
void FBIKAnimator::LocalMoveRightHandTo(Vector3 p, float d, bool rel) {
    Move(_rightHandTarget.Get(), p, d, rel);
}
void FBIKAnimator::LocalMoveLeftFootTo(Vector3 p, float d, bool rel) {
    Move(_leftFootTarget.Get(), p, d, rel);
}
void FBIKAnimator::LocalMoveRightFootTo(Vector3 p, float d, bool rel) {
    Move(_rightFootTarget.Get(), p, d, rel);
}
void FBIKAnimator::LocalMoveLeftHandBack(float d) {
    // This is an absolute move to the recorded place, so it ends there however many relative moves
    // came before.
    Move(_leftHandTarget.Get(), _leftHandFirstPosition, d, false);
}
void FBIKAnimator::LocalMoveRightHandBack(float d) {
    Move(_rightHandTarget.Get(), _rightHandFirstPosition, d, false);
}
void FBIKAnimator::LocalMoveLeftFootBack(float d) {
    Move(_leftFootTarget.Get(), _leftFootFirstPosition, d, false);
}
void FBIKAnimator::LocalMoveRightFootBack(float d) {
    Move(_rightFootTarget.Get(), _rightFootFirstPosition, d, false);
}
void FBIKAnimator::LocalRotateRightHandTo(Quaternion q, float d, bool rel) {
    Rotate(_rightHandTarget.Get(), q, d, rel);
}
void FBIKAnimator::LocalRotateLeftFootTo(Quaternion q, float d, bool rel) {
    Rotate(_leftFootTarget.Get(), q, d, rel);
}
void FBIKAnimator::LocalRotateRightFootTo(Quaternion q, float d, bool rel) {
    Rotate(_rightFootTarget.Get(), q, d, rel);
}
void FBIKAnimator::LocalRotateLeftFootBack(float d) {
    Rotate(_leftFootTarget.Get(), _leftFootFirstRotation, d, false);
}
void FBIKAnimator::LocalRotateRightFootBack(float d) {
    Rotate(_rightFootTarget.Get(), _rightFootFirstRotation, d, false);
}

// Fades one weight of one effector from its present value, so a fade that starts halfway through
// another does not jump. The flag chooses the position weight when true and the rotation weight
// when false. Without a solver the result is an empty tween.
Tween FBIKAnimator::EffectorWeight(BipedEffector which, bool position, float to, float duration) {
    BipedIK* fbik = _fbik.Get();
    if (!fbik) return {};
    Ref<BipedIK> ref(fbik);
    // The effector is looked up again at each step through the Ref, so no pointer into the solver
    // is kept between frames.
    auto get = [ref, which, position]() -> float {
        BipedIK* f = ref.Get();
        if (!f) return 0.0f;
        return position ? f->Effector(which).positionWeight : f->Effector(which).rotationWeight;
    };
    // The conditional names the chosen field itself and not a copy, so the assignment in it writes
    // to the effector.
    auto set = [ref, which, position](float v) {
        if (BipedIK* f = ref.Get())
            (position ? f->Effector(which).positionWeight : f->Effector(which).rotationWeight) = v;
    };
    return Tweens::To<float>(get, set, to, duration, GetGameObject());
}

void FBIKAnimator::SqueezeHand(bool rightHand, float duration) {
    HandPoser* p = _rightHandPoser.Get();
    if (!rightHand || !p) return;
    Ref<HandPoser> ref(p);
    // The poser starts from its present weight and goes to 1; LeaveHand runs the same fade down to
    // 0.
    Tweens::To<float>([ref] { return ref ? ref->Weight() : 0.0f; },
                      [ref](float v) {
                          if (HandPoser* h = ref.Get()) h->SetWeight(v);
                      },
                      1.0f, duration, GetGameObject());
}

void FBIKAnimator::LeaveHand(bool rightHand, float duration) {
    HandPoser* p = _rightHandPoser.Get();
    if (!rightHand || !p) return;
    Ref<HandPoser> ref(p);
    Tweens::To<float>([ref] { return ref ? ref->Weight() : 0.0f; },
                      [ref](float v) {
                          if (HandPoser* h = ref.Get()) h->SetWeight(v);
                      },
                      0.0f, duration, GetGameObject());
}

// Sets how strongly the head follows the aim target; where that target lies is up to MoveAimTo.
void FBIKAnimator::SetAimIKWeight(float weight, float duration) {
    LookAtIK* look = _lookAtIK.Get();
    if (!look) return;
    Ref<LookAtIK> ref(look);
    Tweens::To<float>([ref] { return ref ? ref->Weight() : 0.0f; },
                      [ref](float v) {
                          if (LookAtIK* l = ref.Get()) l->SetWeight(v);
                      },
                      weight, duration, GetGameObject());
}

void FBIKAnimator::SetRightHandPositionWeight(float weight, float duration) {
    // The handle is kept so that the earlier fade can be stopped here; two fades at once would
    // both write the same weight in each frame. If the first is stopped at 0.6, the new one goes
    // on from 0.6.
    _rightHandPositionTweenWeight.Kill();
    _rightHandPositionTweenWeight = EffectorWeight(BipedEffector::RightHand, true, weight, duration);
}
void FBIKAnimator::SetLeftHandPositionWeight(float weight, float duration) {
    _leftHandPositionTweenWeight.Kill();
    _leftHandPositionTweenWeight = EffectorWeight(BipedEffector::LeftHand, true, weight, duration);
}
void FBIKAnimator::SetRightHandRotationWeight(float w, float d) {
    EffectorWeight(BipedEffector::RightHand, false, w, d);
}
void FBIKAnimator::SetLeftHandRotationWeight(float w, float d) {
    EffectorWeight(BipedEffector::LeftHand, false, w, d);
}
void FBIKAnimator::SetRightFootRotationWeight(float w, float d) {
    EffectorWeight(BipedEffector::RightFoot, false, w, d);
}
void FBIKAnimator::SetRightFootPositionWeight(float w, float d) {
    EffectorWeight(BipedEffector::RightFoot, true, w, d);
}
void FBIKAnimator::SetLeftFootRotationWeight(float w, float d) {
    EffectorWeight(BipedEffector::LeftFoot, false, w, d);
}
void FBIKAnimator::SetLeftFootPositionWeight(float w, float d) {
    EffectorWeight(BipedEffector::LeftFoot, true, w, d);
}
void FBIKAnimator::SetSpinePositionWeight(float w, float d) {
    // The spine has no effector of its own name: its target belongs to the Body effector.
    EffectorWeight(BipedEffector::Body, true, w, d);
}

// Gives the bone that the solver moves, not the target it is pulled to, so at a low weight the two
// can lie apart. The result is null without a solver.
Transform* FBIKAnimator::GetLeftFootBoneTransform() const {
    BipedIK* f = _fbik.Get();
    return f ? f->Effector(BipedEffector::LeftFoot).bone.Get() : nullptr;
}

Transform* FBIKAnimator::GetRightFootBoneTransform() const {
    BipedIK* f = _fbik.Get();
    return f ? f->Effector(BipedEffector::RightFoot).bone.Get() : nullptr;
}

}  // namespace Bramble::Helper
