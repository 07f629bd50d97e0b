// Intervals: membership at the ends and within a domain, emptiness, intersections, text, equality
// and hash.

#include "numerics/Interval.h"

#include <gtest/gtest.h>

#include <vector>

#include "numerics/BigRational.h"

using Thistle::Numerics::BigRational;
using Thistle::Numerics::DomainSet;
using Thistle::Numerics::DomainSets;
using Thistle::Numerics::Interval;

namespace {

using Rational = Interval<BigRational>;
using Real = Interval<double>;
using Types = Real::Types;

// Tests that must hold for each kind loop over this list, so a kind left out here would go
// unchecked in them.
const Types kAllTypes[] = {Types::Closed, Types::Opened, Types::LeftOpened, Types::RightOpened};

}  // namespace

TEST(IntervalTest, MembershipAtTheEnds) {
    struct Case {
        Types kind;
        bool one, half, two;
    };
    const Case cases[] = {
        {Types::Closed, true, true, true},
        {Types::Opened, false, true, false},
        {Types::LeftOpened, false, true, true},
        {Types::RightOpened, true, true, false},
    };
    for (const Case& c : cases) {
        // Each instantiation of Interval has its own Types enumeration, so the kinds taken from
        // Real must be cast before a Rational accepts them.
        const Rational interval(1, 2, static_cast<Rational::Types>(c.kind));
        EXPECT_EQ(interval.IsInSet(1), c.one);
        EXPECT_EQ(interval.IsInSet(BigRational(3, 2)), c.half);
        EXPECT_EQ(interval.IsInSet(BigRational(4, 2)), c.two);  // unreduced 2
        EXPECT_FALSE(interval.IsInSet(3));
        // NaN has no order relative to the bounds, so even the closed interval must refuse it.
        EXPECT_FALSE(interval.IsInSet(BigRational::NaN()));
    }
    // Leaving out the kind gives an interval without its ends.
    EXPECT_EQ(Rational(1, 2).IntervalType(), Rational::Types::Opened);
}

TEST(IntervalTest, DomainLimitsMembership) {
    Rational interval(0, 10, Rational::Types::Closed);
    interval.SetDomainSet(DomainSet(DomainSets::Integer));
    // A rational is no integer in its own eyes, so an integer interval holds none of them.
    EXPECT_FALSE(interval.IsInSet(5));
    // Both probes lie well within the bounds -5 and 5, so the domain alone decides: -1 is refused
    // and 0 counts as a natural number.
    Interval<int> naturals(-5, 5, Interval<int>::Types::Closed);
    naturals.SetDomainSet(DomainSet(DomainSets::Natural));
    EXPECT_FALSE(naturals.IsInSet(-1));
    EXPECT_TRUE(naturals.IsInSet(0));
}

TEST(IntervalTest, Emptiness) {
    for (Types kind : kAllTypes) {
        // With equal bounds just the closed interval keeps its single point; the other kinds
        // exclude that point from at least one side.
        EXPECT_EQ(Real(2, 2, kind).IsEmpty(), kind != Types::Closed);
        // Bounds in the wrong order are accepted by the constructor and give an empty interval,
        // whatever the kind.
        EXPECT_TRUE(Real(3, 1, kind).IsEmpty());
        EXPECT_FALSE(Real(1, 3, kind).IsEmpty());
    }
    EXPECT_TRUE(Real::Empty().IsEmpty());
    // What is empty holds nothing, not even the end it claims to include.
    EXPECT_FALSE(Real(1, 1, Types::LeftOpened).IsInSet(1));
    EXPECT_FALSE(Real(1, 1, Types::RightOpened).IsInSet(1));
    EXPECT_TRUE(Real(1, 1, Types::Closed).IsInSet(1));
    // A newly made rational is NaN: bounds without an order hold nothing.
    EXPECT_TRUE(Rational::Empty().IsEmpty());
    // Equal numbers as closed bounds would hold one point, but NaN does not equal itself, so this
    // interval stays empty.
    EXPECT_TRUE(Rational(BigRational::NaN(), BigRational::NaN(), Rational::Types::Closed).IsEmpty());
}

TEST(IntervalTest, Intersections) {
    struct Case {
        Real a, b, expected;
    };
    // The result takes the larger minimum and the smaller maximum, each with its own openness. For
    // [0|1] with ]1|2[ that gives ]1|1], which is empty and must compare equal to Empty(). When
    // both bounds coincide, the open end wins, as the last row shows.
    const Case cases[] = {
        {Real(2, 5, Types::Closed), Real(1, 3, Types::Closed), Real(2, 3, Types::Closed)},
        {Real(0, 5, Types::Closed), Real(1, 10, Types::Closed), Real(1, 5, Types::Closed)},
        {Real(0, 1, Types::Closed), Real(1, 2, Types::Opened), Real::Empty()},
        {Real(0, 1, Types::Closed), Real(1, 2, Types::Closed), Real(1, 1, Types::Closed)},
        {Real(0, 1, Types::Closed), Real(5, 6, Types::Closed), Real::Empty()},
        {Real(1, 2, Types::Closed), Real(0, 1, Types::LeftOpened), Real(1, 1, Types::Closed)},
        {Real(1, 2, Types::LeftOpened), Real(0, 1, Types::Closed), Real::Empty()},
        // An end keeps the kind of the interval it comes from.
        {Real(0, 5, Types::RightOpened), Real(1, 10, Types::Closed), Real(1, 5, Types::RightOpened)},
        {Real(0, 5, Types::LeftOpened), Real(0, 3, Types::Closed), Real(0, 3, Types::LeftOpened)},
        {Real(0, 5, Types::Opened), Real(-1, 6, Types::Closed), Real(0, 5, Types::Opened)},
        {Real(0, 5, Types::Closed), Real(0, 5, Types::Opened), Real(0, 5, Types::Opened)},
    };
    for (const Case& c : cases) {
        const Real result = c.a.Intersect(c.b);
        EXPECT_EQ(result, c.expected)
            << c.a.ToString() << " with " << c.b.ToString() << " gave " << result.ToString();
    }
    // Closed intervals that merely touch still share the point where they meet.
    EXPECT_TRUE(Real(0, 1, Types::Closed).Intersect(Real(1, 2, Types::Closed)).IsInSet(1));
}

TEST(IntervalTest, IntersectionHoldsWhatBothHold) {
    // Every pair of intervals with bounds 0..3 and every kind, probed at the bounds and between them.
    std::vector<Real> intervals;
    for (int lo = 0; lo <= 3; ++lo) {
        // Starting at lo includes intervals of a single point and leaves out reversed bounds. Ten
        // pairs of bounds times four kinds make 40 intervals and so 1600 ordered pairs.
        for (int hi = lo; hi <= 3; ++hi) {
            for (Types kind : kAllTypes)
                intervals.emplace_back(lo, hi, kind);
        }
    }
    for (const Real& a : intervals) {
        for (const Real& b : intervals) {
            const Real both = a.Intersect(b);
            // Steps of 0.5 are exact in binary, so x lands precisely on the bounds 0 to 3. The
            // first and last probes lie outside all the intervals.
            for (double x = -0.5; x <= 3.5; x += 0.5) {
                ASSERT_EQ(both.IsInSet(x), a.IsInSet(x) && b.IsInSet(x))
                    << a.ToString() << " with " << b.ToString() << " at " << x << " gave " << both.ToString();
            }
        }
    }
}

TEST(IntervalTest, IntersectionTakesTheSmallerDomain) {
    Rational a(0, 5, Rational::Types::Closed);
    Rational b(1, 3, Rational::Types::Closed);
    // Interval a keeps its default domain, the real numbers. The rationals are contained in them
    // and are therefore the domain of the result.
    b.SetDomainSet(DomainSet(DomainSets::Rational));
    const Rational both = a.Intersect(b);
    EXPECT_EQ(both.GetDomainSet(), DomainSet(DomainSets::Rational));
    EXPECT_EQ(both.Minimum(), 1);
    EXPECT_EQ(both.Maximum(), 3);
    // Unlike the integer domain tested above, the rational domain admits a BigRational.
    EXPECT_TRUE(both.IsInSet(2));
}

TEST(IntervalTest, TextEqualityAndHash) {
    // A bracket turned away from the numbers marks an end that is left out, and the sign after the
    // bar is the domain.
    EXPECT_EQ(Real(1, 2, Types::Closed).ToString(), "[1|2] | \u211D");
    EXPECT_EQ(Real(1, 2, Types::Opened).ToString(), "]1|2[ | \u211D");
    EXPECT_EQ(Real(1, 2, Types::LeftOpened).ToString(), "]1|2] | \u211D");
    EXPECT_EQ(Real(1.5, 2, Types::RightOpened).ToString(), "[1.5|2[ | \u211D");
    EXPECT_EQ(Rational(1, 2, Rational::Types::Closed).ToString(), "[1 / 1|2 / 1] | \u211D");

    const Rational a(1, 2, Rational::Types::Closed);
    const Rational b(BigRational(2, 2), BigRational(4, 2), Rational::Types::Closed);
    EXPECT_EQ(a, b);  // equal values, other fractions
    EXPECT_NE(a, Rational(1, 2, Rational::Types::Opened));
    Rational other = a;
    // The bounds and kind still match here, so the domain alone makes the two intervals unequal.
    other.SetDomainSet(DomainSet(DomainSets::Complex));
    EXPECT_NE(a, other);
    EXPECT_EQ(Real(1, 2, Types::Closed).GetHashCode(), Real(1, 2, Types::Closed).GetHashCode());
    // Unequal intervals may share a hash in general; this pair checks that the kind enters into
    // it.
    EXPECT_NE(Real(1, 2, Types::Closed).GetHashCode(), Real(1, 2, Types::Opened).GetHashCode());
    EXPECT_TRUE(a.Equals(b));
}
