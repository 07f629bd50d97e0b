/*
 * Plays one clip by passing the state's time and its share of the blend to the binding; without a
 * clip the length is 0 and nothing loops.
 */
#include "platform/animation/ClipState.h"

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationPlayer.h"

namespace Engine {

ClipState::ClipState(AnimationPlayer* player, AnimationClip* clip)
    : AnimationState(player), binding_(clip, *player) {}

float ClipState::Length() const {
    AnimationClip* c = binding_.Clip();
    return c ? c->Length() : 0.0f;
}

bool ClipState::IsLooping() const {
    AnimationClip* c = binding_.Clip();
    return c && c->IsLooping();
}

void ClipState::Sample(float share) {
    binding_.Sample(*Player(), time_, share);
}

}  // namespace Engine
