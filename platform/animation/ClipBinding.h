#pragma once
// ClipBinding: a clip tied to the bones of one player: for each curve of the clip, the player's
// bone slot it drives (or -1 when the model has no bone at that path), and where each curve's keys
// were found last (the next frame's time is nearly always in the same span or the next).

#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Ref.h"

namespace Engine {

class AnimationPlayer;

class ClipBinding {
public:
    ClipBinding() = default;
    ClipBinding(AnimationClip* clip, AnimationPlayer& player);

    AnimationClip* Clip() const { return clip_.Get(); }
    // Adds the clip's pose at `time` with `weight` to the player's blend.
    void Sample(AnimationPlayer& player, float time, float weight) const;

private:
    Ref<AnimationClip> clip_;
    std::vector<int> bones_;
    mutable std::vector<AnimationClip::KeyCursor> cursors_;  // one per curve
};

}  // namespace Engine
