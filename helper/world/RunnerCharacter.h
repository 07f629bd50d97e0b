#pragma once
// RunnerCharacter: a runner moved by the velocity its input hands it, whose model turns towards
// where it is going on the ground (upright: its roll is held at 0). Standing still, or moving only
// up or down, it keeps its heading.

#include "helper/world/CharacterBase.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

namespace Bramble::Helper::Runner {

class RunnerCharacter : public TPS::CharacterBase {
public:
    // "_modelTransform", "_rotateEnabled", "_rotateSpeed".
    void Fields(Engine::Reflector& r) override;

    void SetModel(Engine::Transform* model) { _modelTransform = model; }
    void SetRotateEnabled(bool enabled) { _rotateEnabled = enabled; }
    void SetRotateSpeed(float speed) { _rotateSpeed = speed; }

    // Sets the body's velocity (world space) as it is given.
    void ProcessVelocity(Engine::Vector3 velocity) override;
    void Stop();
    // The velocity last handed to ProcessVelocity (zero after Stop).
    Engine::Vector3 Velocity() const { return _velocity; }

    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::Transform> _modelTransform;
    bool _rotateEnabled = true;
    Engine::Vector3 _velocity;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    float _rotateSpeed = 100.0f;
};

}  // namespace Bramble::Helper::Runner
