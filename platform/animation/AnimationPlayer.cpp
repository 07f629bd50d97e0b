/*
 * Turns play requests into weighted states and, on each Evaluate call, blends them into one pose
 * for the bones. Play finds or makes the state and FadeTo sets the weight targets of all states.
 * Evaluate then steps the states, lets the playing ones add their samples to blend_, writes the
 * sums to the transforms and raises the end events. bones_ and blend_ run in parallel: a slot from
 * BindBone indexes both, so they must grow together.
 */
#include "platform/animation/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationModule.h"
#include "platform/data/Reflector.h"
#include "platform/engine/World.h"
#include "platform/scene/Transform.h"

namespace Engine {

AnimationPlayer::AnimationPlayer() = default;
AnimationPlayer::~AnimationPlayer() = default;

void AnimationPlayer::Fields(Reflector& r) {
    r.Field("speed", speed_);
    r.Field("unscaledTime", unscaledTime_);
}

void AnimationPlayer::OnEnable() {
    AnimationModule::Ensure(World::Current());
    AnimationModule::Add(this);
}

void AnimationPlayer::OnDisable() {
    AnimationModule::Remove(this);
}

// A path that finds nothing still takes a slot with a null transform, so the search below the
// object runs once per path and later calls give -1 straight from the list.
int AnimationPlayer::BindBone(std::string_view path) {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].path == path) return bones_[i].transform ? int(i) : -1;
    Transform* t = path.empty() ? GetTransform() : GetTransform()->Find(path);
    bones_.push_back({std::string(path), Ref<Transform>(t)});
    blend_.emplace_back();
    return t ? int(bones_.size()) - 1 : -1;
}

Transform* AnimationPlayer::Bone(int slot) const {
    if (slot < 0 || slot >= int(bones_.size())) return nullptr;
    return bones_[size_t(slot)].transform.Get();
}

ClipState* AnimationPlayer::GetState(const AnimationClip* clip) const {
    if (!clip) return nullptr;
    for (const auto& s : states_)
        if (auto* c = dynamic_cast<ClipState*>(s.get()); c && c->Clip() == clip) return c;
    return nullptr;
}

LinearMixerState* AnimationPlayer::GetState(const LinearMixerTransition& transition) const {
    for (const auto& s : states_)
        if (auto* m = dynamic_cast<LinearMixerState*>(s.get()); m && m->Transition() == transition) return m;
    return nullptr;
}

ClipState* AnimationPlayer::GetOrCreateState(AnimationClip* clip) {
    if (!clip) return nullptr;
    if (ClipState* s = GetState(clip)) return s;
    states_.push_back(std::make_unique<ClipState>(this, clip));
    return static_cast<ClipState*>(states_.back().get());
}

LinearMixerState* AnimationPlayer::GetOrCreateState(const LinearMixerTransition& transition) {
    if (LinearMixerState* s = GetState(transition)) return s;
    states_.push_back(std::make_unique<LinearMixerState>(this, transition));
    return static_cast<LinearMixerState*>(states_.back().get());
}

void AnimationPlayer::RemoveState(AnimationState* state) {
    auto it =
        std::find_if(states_.begin(), states_.end(), [state](const auto& s) { return s.get() == state; });
    if (it != states_.end()) states_.erase(it);
}

void AnimationPlayer::Stop() {
    for (const auto& s : states_)
        s->Stop();
}

bool AnimationPlayer::IsPlaying() const {
    for (const auto& s : states_)
        if (s->IsPlaying()) return true;
    return false;
}

template <class S>
S* AnimationPlayer::FadeTo(S* state, float fadeDuration, FadeMode mode) {
    if (!state) return nullptr;
    // Played again: it goes on from where it is, unless a one-shot clip is over.
    if (!state->IsPlaying() || state->HasEnded()) state->SetTime(state->Speed() < 0 ? state->Length() : 0.0f);
    state->SetPlaying(true);
    // Zero, negative, NaN and infinite durations all switch at once, which keeps them out of the
    // divisions below.
    bool instant = !(fadeDuration > 0) || !std::isfinite(fadeDuration);
    for (const auto& s : states_) {
        float target = s.get() == state ? 1.0f : 0.0f;
        if (instant) {
            s->SetWeight(target);
            if (target == 0) s->Stop();
            continue;
        }
        // A state resting at its target needs no fade. The target is compared as well, because a
        // weight of 1 may be about to fall.
        if (s->Weight() == target && s->TargetWeight() == target) continue;
        // With a fadeDuration of 0.25, FixedSpeed gives 4 weight units a second, so a state at 0.5
        // reaches 1 in 0.125 s; otherwise the rate is 0.5 / 0.25 = 2 and it takes the full 0.25 s.
        float rate = mode == FadeMode::FixedSpeed ? 1.0f / fadeDuration
                                                  : std::fabs(target - s->Weight()) / fadeDuration;
        s->StartFade(target, rate);
    }
    return state;
}

ClipState* AnimationPlayer::Play(AnimationClip* clip) {
    return FadeTo(GetOrCreateState(clip), 0.0f, FadeMode::FixedSpeed);
}

ClipState* AnimationPlayer::Play(AnimationClip* clip, float fadeDuration, FadeMode mode) {
    return FadeTo(GetOrCreateState(clip), fadeDuration, mode);
}

LinearMixerState* AnimationPlayer::Play(const LinearMixerTransition& transition, float fadeDuration,
                                        FadeMode mode) {
    return FadeTo(GetOrCreateState(transition), fadeDuration, mode);
}

void AnimationPlayer::Evaluate(float deltaTime) {
    // The player's speed scales the fades along with the times: at speed 2 a fade of 0.25 s is
    // over in 0.125 s.
    float dt = deltaTime * speed_;
    float total = 0;
    for (const auto& s : states_) {
        if (s->Step(dt)) ended_.push_back(Ref<AnimationState>(s.get()));
        // Summed after the step, so a state that has just faded out no longer counts. Weights of
        // 0.5 and 1 give shares of 1/3 and 2/3.
        if (s->IsPlaying()) total += s->Weight();
    }
    if (total > 0) {
        for (Blend& b : blend_)
            b = Blend{};
        for (const auto& s : states_)
            if (s->IsPlaying() && s->Weight() > 0) s->Sample(s->Weight() / total);
        for (size_t i = 0; i < bones_.size(); ++i) {
            const Blend& b = blend_[i];
            if (b.rotationWeight <= 0 && b.positionWeight <= 0 && b.scaleWeight <= 0) continue;
            Transform* t = bones_[i].transform.Get();
            if (!t) continue;
            // Positions and scales are divided by the weight their own channel gathered, since
            // some states may not drive it: a single sample with a share of 0.25 sums to a quarter
            // of the position and comes back whole.
            if (b.positionWeight > 0 && b.rotationWeight > 0) {
                t->SetLocalPositionAndRotation(b.position / b.positionWeight, b.rotation);
            } else if (b.rotationWeight > 0) {
                t->SetLocalRotation(b.rotation);  // normalised by the transform
            } else if (b.positionWeight > 0) {
                t->SetLocalPosition(b.position / b.positionWeight);
            }
            if (b.scaleWeight > 0) t->SetLocalScale(b.scale / b.scaleWeight);
        }
    }
    if (ended_.empty()) return;
    // Raised last: a listener may play, remove states or destroy the character.
    std::vector<Ref<AnimationState>> ended;
    // Swapped into a local list so that the loop reads no member of the player after a listener
    // has destroyed it.
    ended.swap(ended_);
    for (const Ref<AnimationState>& r : ended)
        if (AnimationState* s = r.Get()) s->OnEnd.Invoke();
}

}  // namespace Engine
