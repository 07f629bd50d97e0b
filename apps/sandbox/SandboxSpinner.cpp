/*
 * Runs an endless routine that turns the object a little each frame.
 */
#include "apps/sandbox/SandboxSpinner.h"

#include "platform/routine/Routine.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace Engine {

void SandboxSpinner::Start() {
    StartRoutine(Spin());
}

Routine SandboxSpinner::Spin() {
    for (;;) {
        co_await NextFrame();
        // Scaled by frame time: 90 degrees per second over 0.02 s turns 1.8.
        GetTransform()->Rotate(Vector3::up(), degreesPerSecond * Time::DeltaTime(), Space::World);
    }
}

}  // namespace Engine
