#include "platform/time/Time.h"

#include "platform/engine/World.h"

namespace Engine {

namespace {
TimeState& T() {
    return World::Current().TimeData();
}
}  // namespace

float Time::DeltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0f) T().fixedDeltaTime = seconds;
}
float Time::TimeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    T().timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::SinceStart() {
    return float(T().inFixedStep ? T().fixedTime : T().time);
}
double Time::SinceStartAsDouble() {
    return T().inFixedStep ? T().fixedTime : T().time;
}
float Time::UnscaledTime() {
    return float(T().unscaledTime);
}
float Time::FixedTime() {
    return float(T().fixedTime);
}
long Time::FrameCount() {
    return T().frameCount;
}
bool Time::InFixedStep() {
    return T().inFixedStep;
}

}  // namespace Engine
