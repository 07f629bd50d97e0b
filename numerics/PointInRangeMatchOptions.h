// How IsInRangeOf measures closeness: a square (cube) of half-width `accuracy` around the point, or
// a circle (sphere) of radius `accuracy`.
#pragma once

#include <cstdint>

namespace Thistle::Numerics {

enum class PointInRangeMatchOptions : std::int32_t {
    Sqare = 0,
    Circle = 1,
};

}  // namespace Thistle::Numerics
