#pragma once
// LoopType: how a looping tween starts each new cycle.

#include <cstdint>
#include <span>

namespace Engine {

enum class LoopType : uint8_t {
    Restart,      // every cycle runs from the start value to the end value again
    Yoyo,         // odd cycles run forward, even ones play the forward cycle backwards
    Incremental,  // every cycle carries on from where the last one ended, by the same change
};

// Scene files name loop types by their enumerator ("Yoyo"); see Reflector.h.
struct EnumName;
std::span<const EnumName> EnumNamesOf(LoopType);

}  // namespace Engine
