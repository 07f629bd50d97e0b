// Exact equality of a library number type with another value of the same type, and the test whether
// the value lies in a number domain (natural, integer, rational, real, complex).
#pragma once

namespace Thistle::Numerics {

class DomainSet;

template <class T>
class IMathEqualComparison {
public:
    virtual ~IMathEqualComparison() = default;

    virtual bool IsEqual(const T& other) const = 0;     // this == other
    virtual bool IsNotEqual(const T& other) const = 0;  // this != other
    virtual bool IsInDomain(const DomainSet& domainSet) const = 0;

protected:
    IMathEqualComparison() = default;
    IMathEqualComparison(const IMathEqualComparison&) = default;
    IMathEqualComparison& operator=(const IMathEqualComparison&) = default;
};

}  // namespace Thistle::Numerics
