#pragma once
// LookAtIK: turns a head (and, with a spine weight, the spine bones under it) towards a target.
// The weight blends from the animated gaze (0) to looking straight at the target (1); the turn is
// clamped to maxAngle degrees from the animated gaze, so a target behind the character does not
// twist the neck round.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/ik/IKSolver.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Transform.h"

namespace Engine {

class LookAtIK : public IKSolver {
public:
    // Editor-set fields: "head", "spine" (bones from the hips up, each taking a share of the turn),
    // "target", "weight" (the position weight), "spineWeight" (how much of the turn the spine takes),
    // "maxAngle", "axis" (the head's forward in its own space).
    void Fields(Reflector& r) override;

    Transform* Head() const { return head_.Get(); }
    void SetHead(Transform* head) { head_ = head; }
    void SetSpine(std::vector<Ref<Transform>> spine) { spine_ = std::move(spine); }
    Transform* Target() const { return target_.Get(); }
    void SetTarget(Transform* target) { target_ = target; }
    float Weight() const { return weight_; }
    void SetWeight(float weight) { weight_ = weight; }
    void SetSpineWeight(float weight) { spineWeight_ = weight; }
    void SetMaxAngle(float degrees) { maxAngle_ = degrees; }
    // The head's forward direction in world space.
    Vector3 HeadForward() const;

    Pass SolverPass() const override { return kGaze; }
    void Solve() override;

private:
    // Turns bone so that `from` (a world direction through it) moves `share` of the way to `to`.
    static void Turn(Transform& bone, Vector3 from, Vector3 to, float share);

    Ref<Transform> head_;
    std::vector<Ref<Transform>> spine_;
    Ref<Transform> target_;
    float weight_ = 0;
    float spineWeight_ = 0.3f;
    float maxAngle_ = 80;
    Vector3 axis_{0, 0, 1};
};

}  // namespace Engine
