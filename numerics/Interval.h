// A range of values of an ordered number type between a minimum and a maximum, each end open or
// closed, taken over a number domain (the reals unless set). Membership, emptiness and intersection.
//
// An end of an intersection keeps the kind of the interval it came from: [0|5[ with [1|10] is
// [1|5[, so the result never holds a value that one of the two intervals lacks. Bounds that are not
// ordered at all (NaN) make an interval empty.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "numerics/DomainSet.h"
#include "numerics/ISet.h"
#include "numerics/SetElement.h"

namespace Thistle::Numerics {

template <class T>
class Interval final : public ISet<Interval<T>, T> {
public:
    enum class Types : std::int32_t {
        Closed = 0,
        Opened = 1,
        LeftOpened = 2,   // excludes the minimum, includes the maximum
        RightOpened = 3,  // includes the minimum, excludes the maximum
    };

    // Both bounds a newly made T, open: empty.
    Interval() = default;
    Interval(T minimum, T maximum) : minimum_(std::move(minimum)), maximum_(std::move(maximum)) {}
    Interval(T minimum, T maximum, Types kind)
        : minimum_(std::move(minimum)), maximum_(std::move(maximum)), intervalType_(kind) {}
    Interval(const Interval&) = default;
    Interval& operator=(const Interval&) = default;

    static const Interval& Empty() {
        static const Interval empty;
        return empty;
    }

    const T& Minimum() const { return minimum_; }
    void SetMinimum(T value) { minimum_ = std::move(value); }
    const T& Maximum() const { return maximum_; }
    void SetMaximum(T value) { maximum_ = std::move(value); }
    Types IntervalType() const { return intervalType_; }
    void SetIntervalType(Types value) { intervalType_ = value; }
    Numerics::DomainSet GetDomainSet() const override { return domainSet_; }
    void SetDomainSet(const Numerics::DomainSet& value) override { domainSet_ = value; }

    bool IncludesMinimum() const {
        return intervalType_ == Types::Closed || intervalType_ == Types::RightOpened;
    }
    bool IncludesMaximum() const {
        return intervalType_ == Types::Closed || intervalType_ == Types::LeftOpened;
    }

    // An empty interval holds nothing, ]1|1] included.
    bool IsInSet(const T& element) const override {
        if (!SetElement::InDomain(element, domainSet_) || IsEmpty()) return false;
        if (SetElement::Less(minimum_, element) && SetElement::Less(element, maximum_)) return true;
        if (SetElement::Equal(element, minimum_) && IncludesMinimum()) return true;
        if (SetElement::Equal(element, maximum_) && IncludesMaximum()) return true;
        return false;
    }

    bool IsEmpty() const override {
        if (SetElement::Less(minimum_, maximum_)) return false;
        if (SetElement::Equal(minimum_, maximum_)) return intervalType_ != Types::Closed;
        return true;  // minimum above maximum, or bounds without an order
    }

    Interval Intersect(const Interval& other) const override {
        if (SetElement::Less(maximum_, other.minimum_) || SetElement::Greater(minimum_, other.maximum_)) {
            return Empty();
        }
        if (SetElement::Equal(maximum_, other.minimum_) && (!IncludesMaximum() || !other.IncludesMinimum())) {
            return Empty();
        }
        if (SetElement::Equal(minimum_, other.maximum_) && (!IncludesMinimum() || !other.IncludesMaximum())) {
            return Empty();
        }
        return IntersectWithoutSpecial(other);
    }

    // The intersection without the tests for disjoint or touching intervals.
    Interval IntersectWithoutSpecial(const Interval& other) const {
        const bool ownMinimum = SetElement::Greater(minimum_, other.minimum_);
        const bool ownMaximum = SetElement::Less(maximum_, other.maximum_);
        bool left, right;
        if (SetElement::Equal(minimum_, other.minimum_)) {
            left = IncludesMinimum() && other.IncludesMinimum();
        } else {
            left = ownMinimum ? IncludesMinimum() : other.IncludesMinimum();
        }
        if (SetElement::Equal(maximum_, other.maximum_)) {
            right = IncludesMaximum() && other.IncludesMaximum();
        } else {
            right = ownMaximum ? IncludesMaximum() : other.IncludesMaximum();
        }
        const Types kind = left && right ? Types::Closed
                           : right       ? Types::LeftOpened
                           : left        ? Types::RightOpened
                                         : Types::Opened;
        Interval result(ownMinimum ? minimum_ : other.minimum_, ownMaximum ? maximum_ : other.maximum_, kind);
        result.domainSet_ = domainSet_.Intersect(other.domainSet_);
        return result;
    }

    const INumber& Result() const override { return *this; }
    SpecialValues SpecialValue() const override { return SpecialValues::None; }

    friend bool operator==(const Interval& a, const Interval& b) {
        return SetElement::Equal(a.minimum_, b.minimum_) && SetElement::Equal(a.maximum_, b.maximum_) &&
               a.intervalType_ == b.intervalType_ && a.domainSet_ == b.domainSet_;
    }
    friend bool operator!=(const Interval& a, const Interval& b) { return !(a == b); }
    bool Equals(const Interval& other) const { return *this == other; }

    std::int32_t GetHashCode() const {
        return SetElement::Hash(minimum_) ^ SetElement::Hash(maximum_) ^ domainSet_.GetHashCode() ^
               static_cast<std::int32_t>(intervalType_);
    }

    // "[1|2] | ℝ" (closed), "]1|2[" (open), "]1|2]" (left open), "[1|2[" (right open), then the domain.
    std::string ToString() const {
        const std::string min = SetElement::Text(minimum_);
        const std::string max = SetElement::Text(maximum_);
        std::string text;
        switch (intervalType_) {
            case Types::Closed:
                text = "[" + min + "|" + max + "]";
                break;
            case Types::Opened:
                text = "]" + min + "|" + max + "[";
                break;
            case Types::LeftOpened:
                text = "]" + min + "|" + max + "]";
                break;
            case Types::RightOpened:
                text = "[" + min + "|" + max + "[";
                break;
        }
        return text + " | " + domainSet_.ToString();
    }

private:
    T minimum_{};
    T maximum_{};
    Types intervalType_ = Types::Opened;
    Numerics::DomainSet domainSet_;
};

}  // namespace Thistle::Numerics
