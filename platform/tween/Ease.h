#pragma once
// Ease: the shape of a tween's progress over its time, from 0 at the start to 1 at the end.
// Back and Elastic overshoot (values outside [0, 1] in the middle); every ease starts at 0 and ends at 1.

#include <cstdint>
#include <span>

namespace Engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = int(Ease::InOutBounce) + 1;

// Scene files name eases by their enumerator ("OutQuad"); see Reflector.h.
struct EnumName;
std::span<const EnumName> EnumNamesOf(Ease);

}  // namespace Engine
