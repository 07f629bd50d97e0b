// The unit in which an angle is given or returned: radians, degrees or gradians (gon).
// Functions that take a unit convert to radians on the way in and back on the way out.
#pragma once

#include <cstdint>

namespace Thistle::Numerics {

enum class AngleUnits : std::int32_t {
    Radian = 0,
    Degree = 1,
    Gradian = 2,
};

}  // namespace Thistle::Numerics
