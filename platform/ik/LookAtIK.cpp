/*
 * Turns a head towards its target by world-space rotations that are laid over whatever pose the
 * bones already hold. Solve shares the weighted turn between the live spine bones, in list order,
 * and then the head. It works out the wanted direction afresh before each bone, because every turn
 * before it can have moved the head.
 */
#include "platform/ik/LookAtIK.h"

#include <algorithm>

#include "platform/data/Reflector.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace Engine {

void LookAtIK::Fields(Reflector& r) {
    r.Field("head", head_);
    r.Field("spine", spine_);
    r.Field("target", target_);
    r.Field("weight", weight_);
    r.Field("spineWeight", spineWeight_);
    r.Field("maxAngle", maxAngle_);
    r.Field("axis", axis_);
}

Vector3 LookAtIK::HeadForward() const {
    Transform* head = head_.Get();
    return head ? (head->Rotation() * axis_).Normalized() : Vector3::forward();
}

void LookAtIK::Turn(Transform& bone, Vector3 from, Vector3 to, float share) {
    Quaternion full = Quaternion::FromToRotation(from, to);
    bone.SetRotation(Quaternion::Slerp(Quaternion::identity(), full, share) * bone.Rotation());
}

void LookAtIK::Solve() {
    Transform* head = head_.Get();
    Transform* target = target_.Get();
    float w = Mathf::Clamp01(weight_);
    if (!head || !target || w <= 0) return;
    auto wanted = [&]() {
        Vector3 forward = HeadForward();
        Vector3 to = (target->Position() - head->Position()).Normalized();
        // A target exactly at the head gives no direction; returning the same vector twice makes
        // the turn an identity.
        if (to.SqrMagnitude() == 0) return std::pair{forward, forward};
        // Within the clamp of the animated gaze.
        float angle = Vector3::Angle(forward, to);
        if (angle > maxAngle_ && angle > 1e-4f)
            to = Quaternion::Slerp(Quaternion::identity(), Quaternion::FromToRotation(forward, to),
                                   maxAngle_ / angle) *
                 forward;
        return std::pair{forward, to};
    };
    // The spine bones take their shares of the turn first, the head the rest.
    float spineShare = Mathf::Clamp01(spineWeight_) * w;
    // Only live references divide the spine's share, so a missing bone does not weaken the turn.
    int live = 0;
    for (const Ref<Transform>& b : spine_)
        live += b ? 1 : 0;
    for (const Ref<Transform>& b : spine_) {
        Transform* bone = b.Get();
        if (!bone) continue;
        auto [from, to] = wanted();
        Turn(*bone, from, to, spineShare / float(live));
    }
    auto [from, to] = wanted();
    // The head takes its part of what the spine left: with weight 0.5 and spine weight 0.3 the
    // spine has 0.15, the head 0.35 / 0.85, about 0.41.
    float headShare =
        spine_.empty() || live == 0 ? w : std::clamp((w - spineShare) / (1 - spineShare), 0.0f, 1.0f);
    Turn(*head, from, to, headShare);
}

}  // namespace Engine
