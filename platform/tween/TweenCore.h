#pragma once
// TweenCore: the timing state that every kind of tween shares; the first member of each tween record.
// Plain data, 32 bytes, so that a pool of records streams through the cache (a move tween's record
// is one cache line). The number of cycles lives with the tween's slot in the manager instead: only
// a cycle's end asks for it.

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
    // Of one cycle (of a speed-based tween before its start: the speed). A cycle ends once elapsed
    // is within the engine's time tolerance of it (Time.h).
    float duration = 0.0f;
    float rate = 0.0f;  // 1 / duration once started (0: no time to take), spares a division a step
    int32_t cycle = 0;  // cycles completed
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    uint8_t flags = 0;
    uint8_t mode = 0;  // kind-specific variant (world or local, axis ...)
    ObjectId target;   // what the tween acts on (null: nothing to watch)
};
static_assert(sizeof(TweenCore) == 32, "a move tween's record is one cache line");

}  // namespace Engine
