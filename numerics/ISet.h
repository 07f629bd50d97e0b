// What the library's sets share: membership, emptiness, intersection with a set of the same kind,
// and the number domain the set is taken over.
//
// The domain is read and written through GetDomainSet / SetDomainSet: a member named after the type
// DomainSet would be a constructor in DomainSet itself and would hide the type in the others.
#pragma once

#include "numerics/INumber.h"

namespace Thistle::Numerics {

class DomainSet;

template <class TType, class TElementType>
class ISet : public INumber {
public:
    virtual bool IsInSet(const TElementType& element) const = 0;
    virtual bool IsEmpty() const = 0;
    virtual TType Intersect(const TType& other) const = 0;
    virtual DomainSet GetDomainSet() const = 0;
    virtual void SetDomainSet(const DomainSet& value) = 0;

protected:
    ISet() = default;
    ISet(const ISet&) = default;
    ISet& operator=(const ISet&) = default;
};

}  // namespace Thistle::Numerics
