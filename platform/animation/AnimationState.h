#pragma once
// AnimationState: one thing a player plays (a clip, or a mixer of clips) with its own time, speed
// and weight. States belong to their player and die with it; hold them as Ref<AnimationState>,
// which reads as null once the state is gone.
//
// The weight fades towards a target at a rate (weight per second); a state whose weight has faded
// out to 0 stops and rewinds. Speed 0 holds the pose where it is; a negative speed plays backwards.

#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Engine {

class AnimationPlayer;

class AnimationState : public Object {
public:
    ~AnimationState() override;

    AnimationPlayer* Player() const { return player_; }

    float Weight() const { return weight_; }
    // Sets the weight at once and ends any fade.
    void SetWeight(float weight);
    float TargetWeight() const { return targetWeight_; }
    float FadeSpeed() const { return fadeSpeed_; }
    // Moves the weight towards target at speed weight units per second (0 or less: at once).
    void StartFade(float target, float speed);

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // Seconds into the state.
    float Time() const { return time_; }
    virtual void SetTime(float seconds);
    // Time as a fraction of the length (past 1 for a looping state that went round).
    float NormalizedTime() const;

    bool IsPlaying() const { return playing_; }
    void SetPlaying(bool playing) { playing_ = playing; }
    // Stops, rewinds and drops the weight to 0.
    void Stop();

    virtual float Length() const = 0;
    virtual bool IsLooping() const = 0;
    // A non-looping state that has reached its end (its start, playing backwards).
    bool HasEnded() const;

    // Raised once each time a non-looping state reaches its end, after the frame's pose is applied.
    Event<> OnEnd;

protected:
    explicit AnimationState(AnimationPlayer* player) : player_(player) {}

    // Moves the time on by `delta` seconds (already times the speed): wraps a looping state, holds a
    // non-looping one at its ends. True when a non-looping state reached an end with this step.
    virtual bool AdvanceTime(float delta);
    // Adds the pose at the current time to the player's blend, with this share of the whole.
    virtual void Sample(float share) = 0;

    float time_ = 0;

private:
    friend class AnimationPlayer;

    // One frame: time, then fade. True when OnEnd is due.
    bool Step(float deltaTime);

    AnimationPlayer* player_;
    float weight_ = 0;
    float targetWeight_ = 0;
    float fadeSpeed_ = 0;
    float speed_ = 1;
    bool playing_ = false;
    bool endRaised_ = false;
};

}  // namespace Engine
