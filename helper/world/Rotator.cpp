/*
 * Adds a small turn on each Update: 90 degrees per second over a 0.02 s frame gives 1.8 degrees.
 */
#include "helper/world/Rotator.h"

#include "platform/data/Reflector.h"
#include "platform/time/Time.h"

namespace Bramble::Helper::World {

void Rotator::Fields(Engine::Reflector& r) {
    r.Field("_rotateVelocity", _rotateVelocity);
    r.Field("_rotateSpace", _rotateSpace);
}

void Rotator::Update() {
    GetTransform()->Rotate(_rotateVelocity * Engine::Time::DeltaTime(), _rotateSpace);
}

}  // namespace Bramble::Helper::World
