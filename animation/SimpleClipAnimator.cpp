/*
 * Every play goes through the one player and leaves the state it returned in _currentState, which
 * is where SetSpeed looks. The lookup by name ends in the overload that takes a clip, so both
 * share its null checks and its fade. A mixer is kept in MixerState_ as well, so after a later
 * clip SetSpeed acts on that clip while SetMixerParameter still reaches the mixer.
 */
#include "animation/SimpleClipAnimator.h"

#include "platform/data/Reflector.h"
#include "platform/scene/Transform.h"

namespace Bramble::Helper::TPS {

using namespace Engine;

void SimpleClipAnimator::Fields(Reflector& r) {
    r.Field("_player", _player);
    r.Field("_fadeDuration", _fadeDuration);
    r.Field("_clips", _clips);
    r.Field("_playDefault", _playDefault);
}

void SimpleClipAnimator::Start() {
    // Without clips there is no default to play.
    if (!_playDefault || _clips.empty() || !_clips[0]) return;
    PlayAnimation(_clips[0]->Name());
}

void SimpleClipAnimator::PlayAnimation(const std::string& clipName) {
    // An empty slot in the list is stepped over, so it can't end the search before a later clip is
    // tried.
    for (const Ref<AnimationClip>& c : _clips)
        if (AnimationClip* clip = c.Get(); clip && clip->Name() == clipName) {
            PlayAnimation(clip);
            return;
        }
}

void SimpleClipAnimator::PlayAnimation(AnimationClip* clip) {
    AnimationPlayer* player = _player.Get();
    if (!player || !clip) return;
    _currentState = player->Play(clip, _fadeDuration, FadeMode::FixedSpeed);
}

void SimpleClipAnimator::SetSpeed(float speed) {
    if (AnimationState* s = _currentState.Get()) s->SetSpeed(speed);
}

void SimpleClipAnimator::PlayMixer(const LinearMixerTransition& transition, float speed) {
    AnimationPlayer* player = _player.Get();
    if (!player) return;
    LinearMixerState* mixer = player->Play(transition, _fadeDuration, FadeMode::FixedSpeed);
    _currentState = mixer;
    MixerState_ = mixer;
    mixer->SetSpeed(speed);
}

void SimpleClipAnimator::SetMixerParameter(float value) {
    if (LinearMixerState* m = MixerState_.Get()) m->SetParameter(value);
}

Transform* SimpleClipAnimator::GetAnimatorTransform() const {
    AnimationPlayer* player = _player.Get();
    return player ? player->GetTransform() : nullptr;
}

}  // namespace Bramble::Helper::TPS
