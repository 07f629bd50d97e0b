/*
 * Moves one state's time and weight on. Step drives it: it advances the time, reports a newly
 * reached end, moves the weight towards its target and stops a playing state whose weight and
 * target are both 0. endRaised_ makes one arrival at an end count once although the time is held
 * there on later frames, and SetTime clears it.
 */
#include "platform/animation/AnimationState.h"

#include <cmath>

namespace Engine {

AnimationState::~AnimationState() = default;

void AnimationState::SetWeight(float weight) {
    weight_ = weight < 0 ? 0 : weight;
    targetWeight_ = weight_;
    fadeSpeed_ = 0;
}

void AnimationState::StartFade(float target, float speed) {
    targetWeight_ = target < 0 ? 0 : target;
    if (!(speed > 0) || !std::isfinite(speed)) {
        weight_ = targetWeight_;
        fadeSpeed_ = 0;
        return;
    }
    fadeSpeed_ = speed;
}

void AnimationState::SetTime(float seconds) {
    time_ = std::isfinite(seconds) ? seconds : 0.0f;
    endRaised_ = false;
}

float AnimationState::NormalizedTime() const {
    float length = Length();
    return length > 0 ? time_ / length : 0.0f;
}

void AnimationState::Stop() {
    playing_ = false;
    weight_ = targetWeight_ = fadeSpeed_ = 0;
    SetTime(0);
}

bool AnimationState::HasEnded() const {
    if (IsLooping()) return false;
    return speed_ >= 0 ? time_ >= Length() : time_ <= 0;
}

bool AnimationState::AdvanceTime(float delta) {
    float length = Length();
    time_ += delta;
    // The floor also wraps backwards play: with a length of 1.2, a time of -0.3 gives floor(-0.25)
    // = -1 and becomes 0.9.
    if (IsLooping()) {
        // Kept within one cycle so that a clip left looping for hours keeps its float precision.
        if (length > 0 && (time_ >= length || time_ < 0)) time_ -= std::floor(time_ / length) * length;
        return false;
    }
    // Only movement towards this end counts as reaching it, so a state held here at speed 0
    // reports nothing.
    if (time_ >= length) {
        time_ = length;
        return delta > 0;
    }
    if (time_ <= 0) {
        time_ = 0;
        return delta < 0;
    }
    return false;
}

bool AnimationState::Step(float deltaTime) {
    bool due = false;
    if (playing_) {
        bool ended = AdvanceTime(deltaTime * speed_);
        if (ended && !endRaised_) {
            endRaised_ = true;
            due = true;
        }
        if (!HasEnded()) endRaised_ = false;  // played back out of its end: may end again
    }
    if (fadeSpeed_ > 0 && weight_ != targetWeight_) {
        // At 4 units a second and 0.02 s the step is 0.08, so a weight of 0.95 is set to exactly 1
        // instead of overshooting.
        float step = fadeSpeed_ * deltaTime;
        if (std::fabs(targetWeight_ - weight_) <= step)
            weight_ = targetWeight_;
        else
            weight_ += weight_ < targetWeight_ ? step : -step;
    }
    if (weight_ == targetWeight_) fadeSpeed_ = 0;
    // Faded out: it stops and starts from the beginning when it is played again.
    if (playing_ && weight_ == 0 && targetWeight_ == 0) {
        playing_ = false;
        // SetTime clears endRaised_ but not due, so an end reached on the frame the fade finishes
        // is still reported.
        SetTime(0);
    }
    return due;
}

}  // namespace Engine
