#include "platform/time/Time.h"

#include <cmath>
#include <string>

#include "base/FloatText.h"
#include "platform/core/Log.h"
#include "platform/engine/World.h"

namespace Engine {

namespace {
TimeState& T() {
    return World::Current().TimeData();
}
}  // namespace

float Time::DeltaTime() {
    return float(T().inFixedStep ? T().fixedDeltaTime : T().deltaTime);
}
float Time::UnscaledDeltaTime() {
    return float(T().unscaledDeltaTime);
}
float Time::FixedDeltaTime() {
    return float(T().fixedDeltaTime);
}
void Time::SetFixedDeltaTime(float seconds) {
    // The double nearest to the shortest decimal of the float: 0.02f becomes 0.02, so a step set from
    // a float literal divides the double clocks as evenly as the decimal the caller wrote. Others are
    // refused there, with the warning.
    SetFixedDeltaTime(Base::FloatText::DecimalValue(seconds));
}
void Time::SetFixedDeltaTime(double seconds) {
    if (seconds > 0.0 && std::isfinite(seconds))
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
    return float(SinceStartAsDouble());
}
double Time::SinceStartAsDouble() {
    return T().inFixedStep ? T().fixedTime : T().time;
}
float Time::UnscaledTime() {
    return float(T().unscaledTime);
}
double Time::UnscaledTimeAsDouble() {
    return T().unscaledTime;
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
