/*
 * Hands the anchor and both handles to a Reflector under their field names.
 */
#include "platform/path/BezierControlPoint.h"

#include "platform/data/Reflector.h"

namespace Engine {

void BezierControlPoint::Fields(Reflector& r) {
    r.Field("position", position);
    r.Field("inHandle", inHandle);
    r.Field("outHandle", outHandle);
}

}  // namespace Engine
