#pragma once
// LinearMixerState: clips blended along one float parameter. At a clip's threshold that clip plays
// alone; between two neighbouring thresholds the two share the weight linearly; beyond the ends
// the end clip plays alone. The clips run in step (one normalised time, moving at the rate of their
// weighted length), so a walk and a run put their feet down together while they blend.

#include <vector>

#include "platform/animation/AnimationState.h"
#include "platform/animation/ClipBinding.h"
#include "platform/animation/LinearMixerTransition.h"

namespace Engine {

class LinearMixerState final : public AnimationState {
public:
    LinearMixerState(AnimationPlayer* player, const LinearMixerTransition& transition);

    const LinearMixerTransition& Transition() const { return transition_; }
    float Parameter() const { return parameter_; }
    void SetParameter(float value);
    int ChildCount() const { return int(children_.size()); }
    // The share of child i at the current parameter (they add up to 1).
    float ChildWeight(int index) const;

    // The weighted length of the clips at the current parameter.
    float Length() const override;
    bool IsLooping() const override { return true; }
    void SetTime(float seconds) override;

private:
    struct Child {
        ClipBinding binding;
        float threshold;
        float weight;
    };
    bool AdvanceTime(float delta) override;
    void Sample(float share) override;
    void UpdateWeights();

    LinearMixerTransition transition_;
    std::vector<Child> children_;  // by threshold
    float parameter_ = 0;
    float normalized_ = 0;  // shared by the children, in [0, 1)
};

}  // namespace Engine
