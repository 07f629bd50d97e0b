// The library's arbitrary-precision signed integer: GMP's, through its C++ interface. Division on it
// truncates toward zero when done with tdiv (the operators / and % of mpz_class do that too).
#pragma once

#include <gmpxx.h>

namespace Thistle::Numerics {

using BigInteger = mpz_class;

}  // namespace Thistle::Numerics
