// One of the nested number domains (natural without zero, natural, integer, rational, real,
// complex) as a value: domains contain the smaller ones, unite to the larger and intersect to the
// smaller one.
#pragma once

#include <cstdint>
#include <string>

#include "numerics/DomainSets.h"
#include "numerics/ISet.h"

namespace Thistle::Numerics {

class DomainSet final : public ISet<DomainSet, DomainSets> {
public:
    // The reals, like a domain nobody has set.
    DomainSet() = default;
    explicit DomainSet(DomainSets set) : set_(set) {}
    DomainSet(const DomainSet&) = default;
    DomainSet& operator=(const DomainSet&) = default;

    DomainSets Set() const { return set_; }
    void SetSet(DomainSets value) { set_ = value; }

    // Whether the domain `element` lies inside this one (Integer is in Rational, Complex is not in Real).
    bool IsInSet(const DomainSets& element) const override { return set_ >= element; }
    // Whether a number lies in this domain, as the number's type decides.
    template <class T>
    bool IsInSet(const T& element) const {
        return element.IsInDomain(*this);
    }
    // A domain is never empty.
    bool IsEmpty() const override { return false; }
    DomainSet Union(const DomainSet& other) const { return other.set_ > set_ ? other : *this; }
    DomainSet Intersect(const DomainSet& other) const override { return other.set_ < set_ ? other : *this; }
    // A domain is its own domain; setting one replaces this value.
    DomainSet GetDomainSet() const override { return *this; }
    void SetDomainSet(const DomainSet& value) override { set_ = value.set_; }

    const INumber& Result() const override { return *this; }
    SpecialValues SpecialValue() const override { return SpecialValues::None; }

    bool operator==(const DomainSet& other) const { return set_ == other.set_; }
    bool operator!=(const DomainSet& other) const { return set_ != other.set_; }
    bool Equals(const DomainSet& other) const {
        return GetHashCode() == static_cast<std::int32_t>(other.set_);
    }
    std::int32_t GetHashCode() const { return static_cast<std::int32_t>(set_); }

    // "ℕ∖0", "ℕ", "ℤ", "ℚ", "ℝ", "C"; empty for a value outside the enumeration.
    std::string ToString() const;

private:
    DomainSets set_ = DomainSets::Real;
};

}  // namespace Thistle::Numerics
