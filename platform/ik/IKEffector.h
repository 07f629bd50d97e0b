#pragma once
// IKEffector: one end of a biped that a solver pulls towards a target: the bone it moves, the
// target transform, and how much of the target's position and rotation wins over the animated pose
// (0: the animation alone, 1: the target alone). A grip, when set, is the point on the end bone that
// the target pulls instead of the bone itself (the middle of a fist, where a held stick goes): with
// it the target's pose is the grip's pose, and the bone follows so that its grip lies there.

#include "platform/core/Ref.h"
#include "platform/scene/Transform.h"

namespace Engine {

class Reflector;

struct IKEffector {
    Ref<Transform> bone;  // set by the solver from its bone map
    Ref<Transform> target;
    Ref<Transform> grip;  // optional; a child of the bone
    float positionWeight = 0;
    float rotationWeight = 0;

    // "target", "grip", "positionWeight", "rotationWeight".
    void Fields(Reflector& r);
    bool Active() const { return target && (positionWeight > 0 || rotationWeight > 0); }
    // Where the target pulls: the grip when there is one, else the bone (null without a bone).
    Transform* Point() const { return grip ? grip.Get() : bone.Get(); }
};

}  // namespace Engine
