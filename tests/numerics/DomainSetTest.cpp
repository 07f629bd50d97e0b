// Number domains: nesting, union and intersection, the domain of a number, text, equality and hash.

#include "numerics/DomainSet.h"

#include <gtest/gtest.h>

#include "numerics/BigRational.h"
#include "numerics/Complex.h"

using Thistle::Numerics::BigRational;
using Thistle::Numerics::Complex;
using Thistle::Numerics::DomainSet;
using Thistle::Numerics::DomainSets;

TEST(DomainSetTest, DomainsNestInOrder) {
    const DomainSets all[] = {DomainSets::NaturalWithoutZero, DomainSets::Natural, DomainSets::Integer,
                              DomainSets::Rational,           DomainSets::Real,    DomainSets::Complex};
    // The bound 6 is the length of the array, which runs from the smallest domain to the largest.
    // A new domain needs both changed.
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
            // The receiver is the container and the argument the candidate: with i = 2 and j = 1,
            // Integer contains Natural, so j <= i is true. Each domain also contains itself.
            EXPECT_EQ(DomainSet(all[i]).IsInSet(all[j]), j <= i) << i << " " << j;
        }
    }
    EXPECT_TRUE(DomainSet(DomainSets::Integer).IsInSet(DomainSets::Natural));
    EXPECT_FALSE(DomainSet(DomainSets::Natural).IsInSet(DomainSets::Integer));
    EXPECT_FALSE(DomainSet(DomainSets::Real).IsInSet(DomainSets::Complex));
}

TEST(DomainSetTest, UnionIsTheLargerIntersectionTheSmaller) {
    const DomainSet integer(DomainSets::Integer), real(DomainSets::Real);
    // As the domains are nested, one of the two operands is always the answer. Both orders are
    // tried so that the result cannot depend on which one is the receiver.
    EXPECT_EQ(integer.Union(real), real);
    EXPECT_EQ(real.Union(integer), real);
    EXPECT_EQ(integer.Intersect(real), integer);
    EXPECT_EQ(real.Intersect(integer), integer);
    EXPECT_FALSE(integer.IsEmpty());
    // A DomainSet built without an argument is Real.
    EXPECT_EQ(DomainSet().Set(), DomainSets::Real);
}

TEST(DomainSetTest, NumbersDecideTheirDomain) {
    EXPECT_TRUE(DomainSet(DomainSets::Rational).IsInSet(BigRational(1, 2)));
    EXPECT_FALSE(DomainSet(DomainSets::Integer).IsInSet(BigRational(1, 2)));
    EXPECT_TRUE(DomainSet(DomainSets::Complex).IsInSet(Complex(1, 2)));
    // The type of the number decides, not its value: 1+0i is still outside Real.
    EXPECT_FALSE(DomainSet(DomainSets::Real).IsInSet(Complex(1, 0)));
}

TEST(DomainSetTest, TextEqualityAndHash) {
    struct Case {
        DomainSets set;
        const char* text;
    };
    // The last row casts a number that has no text of its own; the result is an empty string, not
    // an error.
    const Case cases[] = {
        {DomainSets::NaturalWithoutZero, "\u2115\u22160"},
        {DomainSets::Natural, "\u2115"},
        {DomainSets::Integer, "\u2124"},
        {DomainSets::Rational, "\u211A"},
        {DomainSets::Real, "\u211D"},
        {DomainSets::Complex, "C"},
        {static_cast<DomainSets>(5), ""},
    };
    for (const Case& c : cases) {
        const DomainSet domain(c.set);
        EXPECT_EQ(domain.ToString(), c.text);
        // The hash is the enumerator's numeric value, so renumbering the enum changes the hashes.
        EXPECT_EQ(domain.GetHashCode(), static_cast<int>(c.set));
        EXPECT_TRUE(domain.Equals(DomainSet(c.set)));
        EXPECT_EQ(domain.SpecialValue(), Thistle::Numerics::SpecialValues::None);
        // Result hands back the object itself, not a copy.
        EXPECT_EQ(&domain.Result(), &domain);
    }
    EXPECT_NE(DomainSet(DomainSets::Real), DomainSet(DomainSets::Complex));
    EXPECT_FALSE(DomainSet(DomainSets::Real).Equals(DomainSet(DomainSets::Integer)));
}
