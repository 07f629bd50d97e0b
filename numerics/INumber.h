// What every number type of the library offers whatever its kind: itself as a number object, and the
// special state it is in. Lets heterogeneous numbers sit in one container (a calculator's variables).
#pragma once

#include "numerics/SpecialValues.h"

namespace Thistle::Numerics {

class INumber {
public:
    virtual ~INumber() = default;

    // The value itself, seen as a number object.
    virtual const INumber& Result() const = 0;
    virtual SpecialValues SpecialValue() const = 0;

protected:
    INumber() = default;
    INumber(const INumber&) = default;
    INumber& operator=(const INumber&) = default;
};

}  // namespace Thistle::Numerics
