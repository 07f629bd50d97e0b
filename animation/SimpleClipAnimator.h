#pragma once
// SimpleClipAnimator: plays a character's clips by name through the model's AnimationPlayer, each
// with a cross-fade of _fadeDuration in the fixed-speed mode (a full fade from nothing takes that
// long; a clip that still carries weight gets there sooner), and sets the speed of the clip or mixer
// played last. Unknown names, a missing player and calls before the first play are ignored.

#include <string>
#include <vector>

#include "animation/AnimatorBase.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/animation/AnimationState.h"
#include "platform/animation/LinearMixerState.h"
#include "platform/animation/LinearMixerTransition.h"
#include "platform/core/Ref.h"

namespace Engine {
class Transform;
}

namespace Bramble::Helper::TPS {

class SimpleClipAnimator : public AnimatorBase {
public:
    static constexpr float kDefaultFadeDuration = 0.1f;

    // Editor-set fields: "_player", "_fadeDuration", "_clips", "_playDefault".
    void Fields(Engine::Reflector& r) override;

    // Plays the first clip of _clips with this name (exact, case-sensitive); an unknown name leaves
    // what plays as it is.
    void PlayAnimation(const std::string& clipName) override;
    // Plays a clip given directly.
    void PlayAnimation(Engine::AnimationClip* clip);
    // The speed of the clip or mixer played last (0 holds its pose); nothing before the first play.
    void SetSpeed(float speed) override;

    void SetFadeDuration(float fade) { _fadeDuration = fade; }
    void ResetFadeDuration() { _fadeDuration = kDefaultFadeDuration; }
    float FadeDuration() const { return _fadeDuration; }

    // Plays a linear mixer of clips at this speed; SetMixerParameter then moves along it.
    void PlayMixer(const Engine::LinearMixerTransition& transition, float speed);
    // The parameter of the mixer played last; nothing before the first mixer.
    void SetMixerParameter(float value);

    // The transform of the model that carries the player, or null without one.
    Engine::Transform* GetAnimatorTransform() const;

    // The state played last and the mixer played last; null before a play and once it is gone.
    Engine::AnimationState* CurrentState() const { return _currentState.Get(); }
    Engine::LinearMixerState* MixerState() const { return MixerState_.Get(); }
    const std::vector<Engine::Ref<Engine::AnimationClip>>& Clips() const { return _clips; }

    void SetPlayer(Engine::AnimationPlayer* player) { _player = player; }
    void SetClips(std::vector<Engine::Ref<Engine::AnimationClip>> clips) { _clips = std::move(clips); }
    void SetPlayDefault(bool playDefault) { _playDefault = playDefault; }

    void Start() override;

private:
    Engine::Ref<Engine::AnimationPlayer> _player;
    float _fadeDuration = kDefaultFadeDuration;
    std::vector<Engine::Ref<Engine::AnimationClip>> _clips;
    bool _playDefault = false;
    Engine::Ref<Engine::AnimationState> _currentState;
    Engine::Ref<Engine::LinearMixerState> MixerState_;
};

}  // namespace Bramble::Helper::TPS
