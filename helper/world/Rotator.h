#pragma once
// Rotator: spins its object at a constant angular velocity, about the world's axes or its own (the
// bead spinner, turning coins, fans).

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace Bramble::Helper::World {

class Rotator : public Engine::Component {
public:
    // "_rotateVelocity" (degrees per second about X, Y and Z), "_rotateSpace" ("World" or "Self").
    void Fields(Engine::Reflector& r) override;

    void SetVelocity(Engine::Vector3 velocity) { _rotateVelocity = velocity; }
    Engine::Vector3 Velocity() const { return _rotateVelocity; }
    void SetSpace(Engine::Space space) { _rotateSpace = space; }

    // Turns by the velocity times this frame's game time, so a time scale of 0 stops it.
    void Update() override;

private:
    Engine::Vector3 _rotateVelocity;
    Engine::Space _rotateSpace = Engine::Space::World;
};

}  // namespace Bramble::Helper::World
