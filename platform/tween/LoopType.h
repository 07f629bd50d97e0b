#pragma once
// LoopType: how a looping tween starts each new cycle.

#include <cstdint>

namespace Engine {

enum class LoopType : uint8_t {
    Restart,      // every cycle runs from the start value to the end value again
    Yoyo,         // odd cycles run forward, even ones play the forward cycle backwards
    Incremental,  // every cycle carries on from where the last one ended, by the same change
};

}  // namespace Engine
