#pragma once
// BounceAnimation: bobs its object up and down for ever from its first frame: one endless yoyo
// tween of the local Y by an offset (with the defaults it sinks 1 unit in 0.5 s and rises back).

#include "platform/scene/Component.h"

namespace Bramble::Helper::World {

class BounceAnimation : public Engine::Component {
public:
    // "_yOffset", "_duration".
    void Fields(Engine::Reflector& r) override;

    void Start() override;

private:
    float _yOffset = -1.0f;
    float _duration = 0.5f;
};

}  // namespace Bramble::Helper::World
