#pragma once
// TweenCore: the timing state that every kind of tween shares; the first member of each tween record.
// Plain data, 40 bytes, so that a pool of records streams through the cache.

#include <cstdint>

#include "platform/core/Object.h"
#include "platform/time/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace Engine {

namespace TweenFlag {
enum : uint8_t {
    Started = 1u << 0,     // the start value has been read
    Unscaled = 1u << 1,    // runs on unscaled time
    Relative = 1u << 2,    // the end value is an offset from the start value
    SpeedBased = 1u << 3,  // `duration` holds a speed until the tween starts
    Paused = 1u << 4,
    Dead = 1u << 5,  // ended: the record is dropped at the next pass, its slot may serve another tween
    HasUpdate = 1u << 6,
    HasComplete = 1u << 7,
};
}

struct TweenCore {
    // Seconds into the current cycle; negative while the delay runs. A double like the engine's
    // clocks, so that a tween ends on the frame its duration names however long it runs.
    double elapsed = 0.0;
    // Until the tween starts, its duration as given (of a speed-based tween: the speed). From the
    // start on, where a cycle ends for the walk: the duration less the engine's time tolerance
    // (Time.h), so that the step most tweens take needs a single compare. Read it through Duration().
    double end = 0.0;
    float rate = 0.0f;  // 1 / duration once started (0: no time to take), spares a division a step
    int32_t loops = 1;  // cycles in all; -1 endless
    int32_t cycle = 0;  // cycles completed
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    uint8_t flags = 0;
    uint8_t mode = 0;  // kind-specific variant (world or local, axis ...)
    ObjectId target;   // what the tween acts on (null: nothing to watch)

    // The duration of one cycle (before a speed-based tween starts: its speed).
    double Duration() const { return (flags & TweenFlag::Started) ? end + Time::kTolerance : end; }
    // Fixes the duration at the start; the walk compares against `end` from then on.
    void SetStartedDuration(double seconds) {
        end = seconds - Time::kTolerance;
        rate = seconds > 0.0 ? float(1.0 / seconds) : 0.0f;
    }
};
static_assert(sizeof(TweenCore) == 40);

}  // namespace Engine
