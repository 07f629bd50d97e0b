#pragma once
// BipedIK: the full-body solver of a humanoid. Five effectors, each with a target, a position weight
// and a rotation weight: the body (moves and turns the hips, carrying everything above and the legs)
// and the two hands and feet (two-bone limbs solved analytically, bending the elbows back and the
// knees forward, the reach clamped to the limb's length). A weight blends between the animated pose
// and the solved one; an effector without a target or with both weights at 0 leaves its part as
// the clips posed it. A hand's or foot's effector may name a grip on its bone: the point its target
// then pulls (a stick's grip held in the fist).

#include "platform/ik/HumanoidBones.h"
#include "platform/ik/IKEffector.h"
#include "platform/ik/IKSolver.h"

namespace Engine {

enum class BipedEffector { Body, LeftHand, RightHand, LeftFoot, RightFoot };

class BipedIK : public IKSolver {
public:
    // Editor-set fields: "bones" (the bone map; left empty, it is found by the conventional names
    // below this object when the solver wakes), "body", "leftHand", "rightHand", "leftFoot",
    // "rightFoot" (effectors).
    void Fields(Reflector& r) override;

    HumanoidBones& Bones() { return bones_; }
    // Finds the bone map by name when it is not set yet and gives the effectors their bones, as
    // waking does: a driver that wakes first calls it to see the bones.
    void EnsureBones();
    // Sets the bone map and the effectors' bones from it.
    void SetBones(const HumanoidBones& bones);
    IKEffector& Effector(BipedEffector which);
    const IKEffector& Effector(BipedEffector which) const;

    Pass SolverPass() const override { return kLimbs; }
    void Solve() override;
    void Awake() override;

private:
    void BindEffectorBones();
    void SolveLimb(IKEffector& e, Transform* upper, Transform* lower, Vector3 bendHint);

    HumanoidBones bones_;
    IKEffector effectors_[5];
};

}  // namespace Engine
