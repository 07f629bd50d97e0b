/*
 * Resolves a clip's curve paths to the player's bone slots once, at construction, so that sampling
 * is a walk by index that hands each bound curve's pose to the player.
 */
#include "platform/animation/ClipBinding.h"

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationPlayer.h"

namespace Engine {

ClipBinding::ClipBinding(AnimationClip* clip, AnimationPlayer& player) : clip_(clip) {
    if (!clip) return;
    bones_.reserve(clip->Curves().size());
    for (const BoneCurve& c : clip->Curves())
        bones_.push_back(player.BindBone(c.path));
    cursors_.resize(bones_.size());
}

void ClipBinding::Sample(AnimationPlayer& player, float time, float weight) const {
    const AnimationClip* clip = clip_.Get();
    if (!clip || weight <= 0) return;
    for (size_t i = 0; i < bones_.size(); ++i) {
        // A curve without a bone keeps its place, so i is the curve's index in the clip and in
        // cursors_ alike.
        if (bones_[i] < 0) continue;
        Quaternion r;
        Vector3 p, s;
        int written = clip->SampleAs(int(i), time, &r, &p, &s, false, &cursors_[i]);
        player.Accumulate(bones_[i], written, r, p, s, weight);
    }
}

}  // namespace Engine
