#pragma once
// HandPoser: blends a hand's finger bones from their animated rotations towards a held pose (a
// fist round a stick's grip) by a weight: 0 leaves the fingers to the clips, 1 holds the pose.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/ik/IKSolver.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Transform.h"

namespace Engine {

class HandPoser : public IKSolver {
public:
    // Editor-set fields: "weight", "bones" (the finger bones), "pose" (their local rotations in the
    // held pose, one per bone).
    void Fields(Reflector& r) override;

    float Weight() const { return weight_; }
    void SetWeight(float weight) { weight_ = weight; }
    void SetPose(std::vector<Ref<Transform>> bones, std::vector<Quaternion> pose);

    Pass SolverPass() const override { return kHands; }
    void Solve() override;

private:
    float weight_ = 0;
    std::vector<Ref<Transform>> bones_;
    std::vector<Quaternion> pose_;
};

}  // namespace Engine
