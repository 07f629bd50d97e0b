#include "platform/ik/BipedIK.h"

#include "platform/data/Reflector.h"
#include "platform/ik/TwoBoneSolver.h"
#include "platform/math/Mathf.h"

namespace Engine {

void BipedIK::Fields(Reflector& r) {
    r.Field("bones", bones_);
    r.Field("body", effectors_[0]);
    r.Field("leftHand", effectors_[1]);
    r.Field("rightHand", effectors_[2]);
    r.Field("leftFoot", effectors_[3]);
    r.Field("rightFoot", effectors_[4]);
}

void BipedIK::Awake() {
    EnsureBones();
}

void BipedIK::EnsureBones() {
    if (!bones_.hips) bones_ = HumanoidBones::FindByName(GetTransform());
    BindEffectorBones();
}

void BipedIK::SetBones(const HumanoidBones& bones) {
    bones_ = bones;
    BindEffectorBones();
}

void BipedIK::BindEffectorBones() {
    effectors_[0].bone = bones_.hips;
    effectors_[1].bone = bones_.leftHand;
    effectors_[2].bone = bones_.rightHand;
    effectors_[3].bone = bones_.leftFoot;
    effectors_[4].bone = bones_.rightFoot;
}

IKEffector& BipedIK::Effector(BipedEffector which) {
    return effectors_[int(which)];
}

const IKEffector& BipedIK::Effector(BipedEffector which) const {
    return effectors_[int(which)];
}

void BipedIK::SolveLimb(IKEffector& e, Transform* upper, Transform* lower, Vector3 bendHint) {
    Transform* end = e.bone.Get();
    Transform* target = e.target.Get();
    if (!e.Active() || !upper || !lower || !end || !target) return;
    const Quaternion animatedEnd = end->Rotation();
    const Quaternion toLocal = Quaternion::Inverse(animatedEnd);
    // The end bone turns to the target's rotation by its weight, from the rotation the clips gave it;
    // with a grip it is the grip that takes the target's rotation, the bone keeping its turn to it.
    Transform* grip = e.grip.Get();
    Quaternion wanted = target->Rotation();
    Vector3 gripOffset;  // from the bone to its grip, in the bone's space (world scale kept)
    if (grip) {
        wanted = wanted * Quaternion::Inverse(toLocal * grip->Rotation());
        gripOffset = toLocal * (grip->Position() - end->Position());
    }
    const float rw = Mathf::Clamp01(e.rotationWeight);
    const Quaternion finalEnd = rw > 0 ? Quaternion::Slerp(animatedEnd, wanted, rw) : animatedEnd;
    if (e.positionWeight > 0) {
        // The bone goes where its grip, turned as it will be, lands on the target.
        Vector3 boneGoal = target->Position() - finalEnd * gripOffset;
        Vector3 goal = Vector3::LerpUnclamped(end->Position(), boneGoal, Mathf::Clamp01(e.positionWeight));
        TwoBoneSolver::Solve(*upper, *lower, *end, goal, bendHint);
    }
    end->SetRotation(finalEnd);
}

void BipedIK::Solve() {
    Transform* hips = bones_.hips.Get();
    if (!hips) return;
    IKEffector& body = effectors_[0];
    if (Transform* target = body.target.Get(); target && body.Active()) {
        if (body.positionWeight > 0)
            hips->SetPosition(Vector3::LerpUnclamped(hips->Position(), target->Position(),
                                                     Mathf::Clamp01(body.positionWeight)));
        if (body.rotationWeight > 0)
            hips->SetRotation(Quaternion::Slerp(hips->Rotation(), target->Rotation(), body.rotationWeight));
    }
    // Elbows bend backwards and a little out, knees forwards, in the character's own frame.
    const Transform* frame = GetTransform();
    Vector3 back = frame->TransformDirection({0, 0, -1}), forward = frame->TransformDirection({0, 0, 1});
    Vector3 right = frame->TransformDirection({1, 0, 0});
    SolveLimb(effectors_[1], bones_.leftUpperArm.Get(), bones_.leftLowerArm.Get(), back - right * 0.3f);
    SolveLimb(effectors_[2], bones_.rightUpperArm.Get(), bones_.rightLowerArm.Get(), back + right * 0.3f);
    SolveLimb(effectors_[3], bones_.leftUpperLeg.Get(), bones_.leftLowerLeg.Get(), forward);
    SolveLimb(effectors_[4], bones_.rightUpperLeg.Get(), bones_.rightLowerLeg.Get(), forward);
}

}  // namespace Engine
