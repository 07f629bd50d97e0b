#pragma once
// TransformFollower: keeps its object at a target's world position every frame (the rotation stays
// its own). Without a target, or once the target is destroyed, it stands still.

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

class TransformFollower : public Engine::Component {
public:
    // "_target".
    void Fields(Engine::Reflector& r) override;

    void SetTarget(Engine::Transform* target) { _target = target; }
    void Update() override;

private:
    Engine::Ref<Engine::Transform> _target;
};
