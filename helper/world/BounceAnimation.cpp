/*
 * Starts one looping tween that needs no further calls.
 */
#include "helper/world/BounceAnimation.h"

#include "platform/data/Reflector.h"
#include "platform/tween/Tweens.h"

namespace Bramble::Helper::World {

void BounceAnimation::Fields(Engine::Reflector& r) {
    r.Field("_yOffset", _yOffset);
    r.Field("_duration", _duration);
}

void BounceAnimation::Start() {
    // SetRelative makes the offset count from the starting height: from local Y 3, an offset of -1
    // moves to 2 and back.
    Engine::Tweens::LocalMoveY(GetTransform(), _yOffset, _duration)
        .SetRelative()
        .SetEase(Engine::Ease::InSine)
        .SetLoops(-1, Engine::LoopType::Yoyo);
}

}  // namespace Bramble::Helper::World
