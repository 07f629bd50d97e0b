#include "platform/input/Fingers.h"

#include "platform/engine/World.h"
#include "platform/input/InputManager.h"
#include "platform/window/Screen.h"

namespace Engine {

Event<const Finger&>& Fingers::OnFingerDown() {
    return World::Current().Input().Fingers().onFingerDown;
}
Event<const Finger&>& Fingers::OnFingerUp() {
    return World::Current().Input().Fingers().onFingerUp;
}
Event<const Finger&>& Fingers::OnFingerUpdate() {
    return World::Current().Input().Fingers().onFingerUpdate;
}
const std::vector<Finger>& Fingers::GetFingers() {
    return World::Current().Input().Fingers().GetFingers();
}
float Fingers::ScalingFactor() {
    return FingerTracker::ScalingFactorFor(Screen::Height());
}

}  // namespace Engine
