/*
 * Exposes an effector's fields except bone, which the solver sets from its bone map.
 */
#include "platform/ik/IKEffector.h"

#include "platform/data/Reflector.h"

namespace Engine {

void IKEffector::Fields(Reflector& r) {
    r.Field("target", target);
    r.Field("grip", grip);
    r.Field("positionWeight", positionWeight);
    r.Field("rotationWeight", rotationWeight);
}

}  // namespace Engine
