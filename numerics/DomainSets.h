// The nested number domains, ordered so that a smaller value is a smaller domain:
// natural numbers without zero inside the naturals, inside the integers, rationals, reals, complex.
#pragma once

#include <cstdint>

namespace Thistle::Numerics {

enum class DomainSets : std::int32_t {
    NaturalWithoutZero = -4,
    Natural = -3,
    Integer = -2,
    Rational = -1,
    Real = 0,
    Complex = 1,
};

}  // namespace Thistle::Numerics
