/*
 * Maps a domain to its mathematical symbol, encoded by the compiler's narrow character set.
 */
#include "numerics/DomainSet.h"

namespace Thistle::Numerics {

std::string DomainSet::ToString() const {
    switch (set_) {
        case DomainSets::NaturalWithoutZero:
            return "\u2115\u22160";
        case DomainSets::Natural:
            return "\u2115";
        case DomainSets::Integer:
            return "\u2124";
        case DomainSets::Rational:
            return "\u211A";
        case DomainSets::Real:
            return "\u211D";
        case DomainSets::Complex:
            return "C";
    }
    return {};
}

}  // namespace Thistle::Numerics
