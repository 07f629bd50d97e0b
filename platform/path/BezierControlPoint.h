#pragma once
// BezierControlPoint: one anchor of a Bezier path with its two handles, in the path object's space.
// The handles are offsets from the anchor: the curve leaves the anchor towards `outHandle` and
// arrives from `inHandle`, so a smooth point has inHandle == -outHandle.

#include "platform/math/Vector3.h"

namespace Engine {

class Reflector;

struct BezierControlPoint {
    Vector3 position;
    Vector3 inHandle;
    Vector3 outHandle;

    void Fields(Reflector& r);
    bool operator==(const BezierControlPoint& o) const {
        return position.Identical(o.position) && inHandle.Identical(o.inHandle) &&
               outHandle.Identical(o.outHandle);
    }
};

}  // namespace Engine
