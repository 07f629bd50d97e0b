/*
 * Hands the mixer's clips, thresholds and starting parameter to a Reflector, each under its member
 * name.
 */
#include "platform/animation/LinearMixerTransition.h"

#include "platform/data/Reflector.h"

namespace Engine {

void LinearMixerTransition::Fields(Reflector& r) {
    r.Field("clips", clips);
    r.Field("thresholds", thresholds);
    r.Field("defaultParameter", defaultParameter);
}

}  // namespace Engine
