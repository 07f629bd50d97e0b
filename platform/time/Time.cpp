#include "platform/time/Time.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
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
    if (seconds > 0.0f && std::isfinite(seconds))
        T().fixedDeltaTime = seconds;
    else
        Log::Warning("Time::SetFixedDeltaTime: " + std::to_string(seconds) +
                     " is not a finite number of seconds above 0; the fixed step stays " +
                     std::to_string(T().fixedDeltaTime));
}
float Time::TimeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A NaN or infinite scale would poison game time for good; a negative one freezes it.
    if (!std::isfinite(scale)) {
        Log::Warning("Time::SetTimeScale: " + std::to_string(scale) +
                     " is not a finite number; the time scale stays " + std::to_string(T().timeScale));
        return;
    }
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
