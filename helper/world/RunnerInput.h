#pragma once
// RunnerInput: drives a runner forward along world +Z at a steady speed while the joystick's
// sideways deflection strafes it along X. Without a runner or a joystick it does nothing.

#include "helper/world/RunnerCharacter.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Joystick.h"

namespace Bramble::Helper::Runner {

class RunnerInput : public Engine::Component {
public:
    // "_runnerCharacter", "_joystick", "_forwardSpeed", "_strafeSpeed", "_isEnabled".
    void Fields(Engine::Reflector& r) override;

    void Setup(RunnerCharacter* runner, Engine::Joystick* joystick, float forwardSpeed = 10.0f,
               float strafeSpeed = 10.0f) {
        _runnerCharacter = runner;
        _joystick = joystick;
        _forwardSpeed = forwardSpeed;
        _strafeSpeed = strafeSpeed;
    }
    void SetEnabled(bool value) { _isEnabled = value; }

    void Update() override;

private:
    Engine::Ref<RunnerCharacter> _runnerCharacter;
    Engine::Ref<Engine::Joystick> _joystick;
    float _forwardSpeed = 10.0f;
    float _strafeSpeed = 10.0f;
    bool _isEnabled = true;
};

}  // namespace Bramble::Helper::Runner
