#pragma once
// IKSolver: the base of the components that adjust a posed skeleton after the clips: the IK module
// runs every enabled solver in the animation step, after clip playback, by pass (bodies and limbs,
// then gazes, then hand poses) and within a pass in the order they were enabled. Solvers write
// bone transforms only.

#include "platform/scene/Component.h"

namespace Engine {

class IKSolver : public Component {
public:
    enum Pass { kLimbs = 0, kGaze = 1, kHands = 2, kPassCount = 3 };

    virtual Pass SolverPass() const = 0;
    // Poses the bones once; the module calls it every frame.
    virtual void Solve() = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class IKModule;
    int registrySlot_ = -1;
};

}  // namespace Engine
