// CameraFollow: keeps the camera rig with the runner. It keeps the distance it starts at, follows
// part of the runner's sideways offset, and eases into every change instead of jumping with it, so
// that a stop or a swerve reads as a glide.
#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace Engine {
class Transform;
}

class CameraFollow : public Engine::Component {
public:
    void Fields(Engine::Reflector& r) override;

    void Start() override;
    void LateUpdate() override;

    void SetTarget(Engine::Transform* target, Engine::Transform* lateral = nullptr);

private:
    Engine::Vector3 Desired() const;

    Engine::Ref<Engine::Transform> _target;
    // Whose local x is the runner's sideways offset (the runner's mover).
    Engine::Ref<Engine::Transform> _lateralTarget;
    float _lateralFollow = 0.5f;
    // Seconds to close about two thirds of a gap, along the track and sideways.
    float _forwardSmoothTime = 0.08f;
    float _lateralSmoothTime = 0.25f;
    Engine::Vector3 offset_;
    bool started_ = false;
};
