#pragma once
// LinearMixerTransition: what a linear mixer plays, as set in the editor: clips placed along one
// float parameter by their thresholds (idle at 0, walk at 1, run at 2 for a speed), and the
// parameter it starts from. A player makes one mixer state per distinct transition.

#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Ref.h"

namespace Engine {

class Reflector;

struct LinearMixerTransition {
    std::vector<Ref<AnimationClip>> clips;
    // One per clip; clips without a threshold of their own take their index.
    std::vector<float> thresholds;
    float defaultParameter = 0;

    void Fields(Reflector& r);
    bool operator==(const LinearMixerTransition& o) const {
        return clips == o.clips && thresholds == o.thresholds;
    }
};

}  // namespace Engine
