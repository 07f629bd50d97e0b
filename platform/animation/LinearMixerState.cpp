/*
 * Turns one parameter into child weights and samples the weighted clips at one shared normalised
 * time. SetParameter recomputes the weights, which Length, AdvanceTime and Sample then read, so a
 * new parameter also changes how fast the shared cycle runs. UpdateWeights relies on children_
 * being sorted by threshold, which the constructor sees to.
 */
#include "platform/animation/LinearMixerState.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationPlayer.h"

namespace Engine {

LinearMixerState::LinearMixerState(AnimationPlayer* player, const LinearMixerTransition& transition)
    : AnimationState(player), transition_(transition) {
    for (size_t i = 0; i < transition.clips.size(); ++i) {
        AnimationClip* clip = transition.clips[i].Get();
        if (!clip) continue;
        // The index counts null clips too: with clips {A, null, B} and no thresholds, B sits at 2,
        // not 1.
        float threshold = i < transition.thresholds.size() ? transition.thresholds[i] : float(i);
        children_.push_back({ClipBinding(clip, *player), threshold, 0.0f});
    }
    std::stable_sort(children_.begin(), children_.end(),
                     [](const Child& a, const Child& b) { return a.threshold < b.threshold; });
    SetParameter(transition.defaultParameter);
}

void LinearMixerState::SetParameter(float value) {
    parameter_ = std::isfinite(value) ? value : 0.0f;
    UpdateWeights();
}

void LinearMixerState::UpdateWeights() {
    for (Child& c : children_)
        c.weight = 0;
    if (children_.empty()) return;
    if (parameter_ <= children_.front().threshold) {
        children_.front().weight = 1;
        return;
    }
    if (parameter_ >= children_.back().threshold) {
        children_.back().weight = 1;
        return;
    }
    for (size_t i = 0; i + 1 < children_.size(); ++i) {
        float a = children_[i].threshold, b = children_[i + 1].threshold;
        if (parameter_ >= a && parameter_ <= b) {
            // With thresholds 0, 1, 2 and parameter 1.25, the pair 1 and 2 gives t = 0.25, so
            // weights 0.75 and 0.25.
            float t = b > a ? (parameter_ - a) / (b - a) : 0.0f;
            children_[i].weight = 1 - t;
            children_[i + 1].weight = t;
            return;
        }
    }
}

float LinearMixerState::ChildWeight(int index) const {
    if (index < 0 || index >= int(children_.size())) return 0.0f;
    return children_[size_t(index)].weight;
}

float LinearMixerState::Length() const {
    float length = 0;
    for (const Child& c : children_)
        if (c.weight > 0)
            if (AnimationClip* clip = c.binding.Clip()) length += clip->Length() * c.weight;
    return length;
}

void LinearMixerState::SetTime(float seconds) {
    AnimationState::SetTime(seconds);
    float length = Length();
    normalized_ = length > 0 ? time_ / length : 0.0f;
    // Subtracting the floor also wraps a negative time forward: -0.25 becomes 0.75.
    normalized_ -= std::floor(normalized_);
}

bool LinearMixerState::AdvanceTime(float delta) {
    float length = Length();
    // Clips of 1 s and 2 s at equal weight give length 1.5, so a delta of 0.3 moves the cycle by
    // 0.2.
    if (length > 0) normalized_ += delta / length;
    normalized_ -= std::floor(normalized_);
    time_ = normalized_ * length;
    return false;
}

void LinearMixerState::Sample(float share) {
    for (const Child& c : children_) {
        if (c.weight <= 0) continue;
        AnimationClip* clip = c.binding.Clip();
        if (!clip) continue;
        c.binding.Sample(*Player(), normalized_ * clip->Length(), share * c.weight);
    }
}

}  // namespace Engine
