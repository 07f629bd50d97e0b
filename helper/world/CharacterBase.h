#pragma once
// CharacterBase: the base of characters driven by a velocity. Input components (a joystick reader,
// a runner's input) hold one and hand it a velocity every frame; each character reads it its own way.

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace Bramble::Helper::TPS {

class CharacterBase : public Engine::Component {
public:
    virtual void ProcessVelocity(Engine::Vector3 velocity) = 0;

protected:
    CharacterBase() = default;
};

}  // namespace Bramble::Helper::TPS
