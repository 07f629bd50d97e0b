/*
 * Hands out the header's compile-time pi and e through virtual accessors.
 */
#include "numerics/Constants.h"

namespace Thistle::Numerics {

double Constants::PI() const {
    return kPI;
}
double Constants::E() const {
    return kE;
}

}  // namespace Thistle::Numerics
