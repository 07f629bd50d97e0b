#pragma once
// ClipBinding: a clip tied to the bones of one player: for each curve of the clip, the player's
// bone slot it drives (or -1 when the model has no bone at that path).

#include <vector>

#include "platform/core/Ref.h"

namespace Engine {

class AnimationClip;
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
};

}  // namespace Engine
