#pragma once
// TweenCore: the timing state that every kind of tween shares; the first member of each tween record.
// Plain data, 32 bytes, so that a pool of records streams through the cache.

#include <cstdint>

#include "platform/core/Object.h"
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
    float elapsed = 0.0f;   // seconds into the current cycle; negative while the delay runs
    float duration = 0.0f;  // of one cycle (of a speed-based tween before its start: the speed)
    int32_t loops = 1;      // cycles in all; -1 endless
    int32_t cycle = 0;      // cycles completed
    ObjectId target;        // what the tween acts on (null: nothing to watch)
    float rate = 0.0f;      // 1 / duration once started (0: no time to take), spares a division a step
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    uint8_t flags = 0;
    uint8_t mode = 0;  // kind-specific variant (world or local, axis ...)
};

}  // namespace Engine
