#pragma once
// ClipState: the playback state of one clip on one player.

#include "platform/animation/AnimationState.h"
#include "platform/animation/ClipBinding.h"

namespace Engine {

class ClipState final : public AnimationState {
public:
    ClipState(AnimationPlayer* player, AnimationClip* clip);

    AnimationClip* Clip() const { return binding_.Clip(); }
    float Length() const override;
    bool IsLooping() const override;

private:
    void Sample(float share) override;

    ClipBinding binding_;
};

}  // namespace Engine
