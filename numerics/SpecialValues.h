// The special states a library number can be in besides an ordinary finite value.
#pragma once

#include <cstdint>

namespace Thistle::Numerics {

enum class SpecialValues : std::int32_t {
    None = 0,
    NaN = 1,
    PositiveInfinity = 2,
    NegativeInfinity = 3,
};

}  // namespace Thistle::Numerics
