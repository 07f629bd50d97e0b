#pragma once
// RotationFreezer: holds its object at fixed Euler angles, world or local, every frame, whatever its
// parent or physics does to it (a label above a rolling ball, a shadow quad).

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

class RotationFreezer : public Engine::Component {
public:
    // "_targetRotation" (Euler degrees), "_worldSpace" (false: local angles).
    void Fields(Engine::Reflector& r) override;

    void SetTargetRotation(Engine::Vector3 euler) { _targetRotation = euler; }
    void SetWorldSpace(bool worldSpace) { _worldSpace = worldSpace; }
    void Update() override;

private:
    Engine::Vector3 _targetRotation;
    bool _worldSpace = false;
};
