#pragma once
// IKEffector: one end of a biped that a solver pulls towards a target: the bone it moves, the
// target transform, and how much of the target's position and rotation wins over the animated pose
// (0: the animation alone, 1: the target alone).

#include "platform/core/Ref.h"
#include "platform/scene/Transform.h"

namespace Engine {

class Reflector;

struct IKEffector {
    Ref<Transform> bone;  // set by the solver from its bone map
    Ref<Transform> target;
    float positionWeight = 0;
    float rotationWeight = 0;

    // "target", "positionWeight", "rotationWeight".
    void Fields(Reflector& r);
    bool Active() const { return target && (positionWeight > 0 || rotationWeight > 0); }
};

}  // namespace Engine
