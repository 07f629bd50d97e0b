/*
 * Forwards to the finger tracker of the current world's input manager, looked up on every call, so
 * a listener must be removed while the world it was added in is current. The scaling factor is
 * computed from the screen height directly.
 */
#include "platform/input/Fingers.h"

#include "platform/engine/World.h"
#include "platform/input/InputManager.h"
#include "platform/system/Screen.h"

namespace Engine {

Event<const Finger&>& Fingers::OnFingerDown() {
    return InputManager::Of(World::Current()).Fingers().onFingerDown;
}
Event<const Finger&>& Fingers::OnFingerUp() {
    return InputManager::Of(World::Current()).Fingers().onFingerUp;
}
Event<const Finger&>& Fingers::OnFingerUpdate() {
    return InputManager::Of(World::Current()).Fingers().onFingerUpdate;
}
const std::vector<Finger>& Fingers::GetFingers() {
    return InputManager::Of(World::Current()).Fingers().GetFingers();
}
float Fingers::ScalingFactor() {
    return FingerTracker::ScalingFactorFor(Screen::Height());
}

}  // namespace Engine
