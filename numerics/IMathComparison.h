// Exact ordering tests of a library number type against another value of the same type; intervals
// and other ordered structures are written against these.
#pragma once

namespace Thistle::Numerics {

template <class T>
class IMathComparison {
public:
    virtual ~IMathComparison() = default;

    virtual bool IsGreater(const T& other) const = 0;       // this > other
    virtual bool IsGreaterEqual(const T& other) const = 0;  // this >= other
    virtual bool IsSmaller(const T& other) const = 0;       // this < other
    virtual bool IsSmallerEqual(const T& other) const = 0;  // this <= other

protected:
    IMathComparison() = default;
    IMathComparison(const IMathComparison&) = default;
    IMathComparison& operator=(const IMathComparison&) = default;
};

}  // namespace Thistle::Numerics
