// A source of the mathematical constants pi and e in a number type T.
#pragma once

namespace Thistle::Numerics {

template <typename T>
class IConstant {
public:
    virtual ~IConstant() = default;
    virtual T PI() const = 0;
    virtual T E() const = 0;
};

}  // namespace Thistle::Numerics
