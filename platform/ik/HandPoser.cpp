/*
 * Blends each listed bone's local rotation towards the stored rotation at the same index, by the
 * clamped weight.
 */
#include "platform/ik/HandPoser.h"

#include <algorithm>

#include "platform/data/Reflector.h"
#include "platform/math/Mathf.h"

namespace Engine {

void HandPoser::Fields(Reflector& r) {
    r.Field("weight", weight_);
    r.Field("bones", bones_);
    r.Field("pose", pose_);
}

void HandPoser::SetPose(std::vector<Ref<Transform>> bones, std::vector<Quaternion> pose) {
    bones_ = std::move(bones);
    pose_ = std::move(pose);
}

void HandPoser::Solve() {
    float w = Mathf::Clamp01(weight_);
    if (w <= 0) return;
    // Unequal lists are cut to the shorter: 15 bones with 14 rotations leave the last bone alone.
    size_t n = std::min(bones_.size(), pose_.size());
    for (size_t i = 0; i < n; ++i)
        if (Transform* b = bones_[i].Get())
            b->SetLocalRotation(Quaternion::Slerp(b->LocalRotation(), pose_[i], w));
}

}  // namespace Engine
