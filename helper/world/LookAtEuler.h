#pragma once
// LookAtEuler: turns its object every frame so that its forward axis points away from the main
// camera (billboards, name tags), keeping its own roll. The camera is taken on the first frame; with
// no main camera, or once it is destroyed, the object keeps its rotation.

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace Bramble::Helper::World {

class LookAtEuler : public Engine::Component {
public:
    // "_target" (replaced on the first frame by the main camera's transform).
    void Fields(Engine::Reflector& r) override;

    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::Transform> _target;
};

}  // namespace Bramble::Helper::World
