#pragma once
// TwoBoneSolver: poses a three-joint limb (upper bone, lower bone, end) so that its end reaches a
// goal, analytically: the law of cosines gives the bend, the hint the side it bends to. A goal out
// of reach stretches the limb straight towards it; one too near folds it as far as the bones allow.
// Only rotations change, so the bones keep their lengths.

#include "platform/math/Vector3.h"

namespace Engine {

class Transform;

class TwoBoneSolver {
public:
    // hint: a direction (world) the middle joint bends towards; the limb's current bend is used
    // when it has one and the hint is square to the reach.
    static void Solve(Transform& upper, Transform& lower, Transform& end, Vector3 goal, Vector3 hint);
};

}  // namespace Engine
