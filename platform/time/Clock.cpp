/*
 * Measures frame lengths as the gaps between successive calls on the monotonic clock.
 */
#include "platform/time/Clock.h"

namespace Engine {

RealClock::RealClock() : last_(std::chrono::steady_clock::now()) {}

double RealClock::NextFrameDelta() {
    auto now = std::chrono::steady_clock::now();
    double d = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    // last_ has already moved to now, so the second call measures from here.
    if (first_) {
        first_ = false;
        return 1.0 / 60.0;
    }
    return d;
}

}  // namespace Engine
