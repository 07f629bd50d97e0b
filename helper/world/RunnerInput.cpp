/*
 * Turns the joystick's sideways deflection into a velocity and hands it to the runner on each
 * Update.
 */
#include "helper/world/RunnerInput.h"

#include "platform/data/Reflector.h"

namespace Bramble::Helper::Runner {

void RunnerInput::Fields(Engine::Reflector& r) {
    r.Field("_runnerCharacter", _runnerCharacter);
    r.Field("_joystick", _joystick);
    r.Field("_forwardSpeed", _forwardSpeed);
    r.Field("_strafeSpeed", _strafeSpeed);
    r.Field("_isEnabled", _isEnabled);
}

void RunnerInput::Update() {
    RunnerCharacter* runner = _runnerCharacter.Get();
    const Engine::Joystick* joystick = _joystick.Get();
    // Returning here sends no zero velocity: the runner keeps the one last handed to it.
    if (!_isEnabled || !runner || !joystick) return;
    // A deflection of 0.5 at strafe speed 10 gives 5 along X.
    runner->ProcessVelocity({joystick->Direction().x * _strafeSpeed, 0, _forwardSpeed});
}

}  // namespace Bramble::Helper::Runner
