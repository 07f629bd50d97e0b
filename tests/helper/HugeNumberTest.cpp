// HugeNumber arithmetic: exact sums and products, reduced and unreduced forms, division by zero,
// comparisons, texts.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "base/ArgumentNullException.h"
#include "base/ArithmeticException.h"
#include "base/Culture.h"
#include "base/CultureScope.h"
#include "helper/idle/HugeNumber.h"
#include "numerics/BigRational.h"
#include "numerics/Resources/ResourceManager.h"

using Base::Culture;
using Base::CultureScope;
using Bramble::Helper::Idle::HugeNumber;
using Thistle::Numerics::BigInteger;
using Thistle::Numerics::BigRational;

namespace {

// The comma is the decimal separator and the point groups the digits, the reverse of the invariant
// culture. A mix-up of the two changes a value instead of merely failing.
Culture Comma() {
    return Culture("de-DE", ",", ".");
}

// The parts are kept as given: Huge(2, 4) stays 2/4, Huge(1, -2) keeps its sign below the line,
// and Huge(1, 0) is NaN. The tests of stored forms rely on this.
HugeNumber Huge(long num, long den = 1) {
    return HugeNumber(BigRational(num, den));
}

// The stored parts, not just the value: reduced and unreduced results are told apart by them.
::testing::AssertionResult Holds(const HugeNumber& huge, const BigInteger& num, const BigInteger& den) {
    const BigRational& v = huge.GetValue();
    // Both parts must match, so 1/2 does not pass for 2/4 although the two are equal in value. Use
    // IsEqual where only the value matters.
    if (v.Numerator() == num && v.Denominator() == den) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "holds " << v << ", expected " << num << " / " << den;
}

// GMP takes the base as unsigned, so it must not be negative: the cast would turn it into a huge
// positive number.
BigInteger Pow(long base, unsigned long exponent) {
    BigInteger out;
    mpz_ui_pow_ui(out.get_mpz_t(), static_cast<unsigned long>(base), exponent);
    return out;
}

}  // namespace

TEST(HugeNumberTest, ConstructsFromMachineNumbersAndText) {
    // A float is taken by its shortest decimal text and not by its bits. 0.1f becomes 1/10, while
    // its exact binary value is 13421773/134217728.
    EXPECT_TRUE(Holds(HugeNumber(0.1f), 1, 10));
    EXPECT_TRUE(Holds(HugeNumber(5.0f), 50, 10));  // the float's text "5" keeps one decimal place
    EXPECT_TRUE(Holds(HugeNumber(-7), -7, 1));
    // INT_MIN has no positive counterpart in an int, so any path that negated it first would
    // overflow.
    EXPECT_TRUE(Holds(HugeNumber(INT_MIN), INT_MIN, 1));
    EXPECT_TRUE(Holds(HugeNumber("12.34"), 1234, 100));
    EXPECT_TRUE(Holds(HugeNumber::Parse("-0.5"), -5, 10));
    // Construction neither reduces nor moves the sign to the top, so code that reads the parts
    // must expect a negative denominator.
    EXPECT_TRUE(Holds(HugeNumber(BigRational(6, -4)), 6, -4));
    {
        const CultureScope comma(Comma());
        // The group point is dropped and the one digit after the comma sets the denominator: 12345
        // over 10.
        EXPECT_TRUE(Holds(HugeNumber("1.234,5"), 12345, 10));
    }
    // Unset until constructed or Set: the default rational reads as NaN, never as a silent zero.
    EXPECT_TRUE(HugeNumber().GetValue().IsNan());
}

TEST(HugeNumberTest, BadTextFailsWithTheParsersError) {
    try {
        HugeNumber::Parse("");
        FAIL() << "no error";
    } catch (const Base::ArgumentNullException& e) {
        // The expected text is looked up under its resource key, so the test follows a change of
        // the wording but not a change of the key or the argument.
        EXPECT_EQ(e.Message(),
                  Thistle::Numerics::Resources::ResourceManager::GetMessage("ArgNull_ParamEmpty", "value"));
        EXPECT_EQ(e.ParamName(), "value");
    }
    // Digits followed by a stray letter are refused as a whole. There is no partial read that
    // would return 12.3.
    EXPECT_THROW(HugeNumber("12.3x"), Base::ArithmeticException);
    EXPECT_THROW(HugeNumber("gold"), Base::ArithmeticException);
}

TEST(HugeNumberTest, SumOfTwoFloatsIsExact) {
    HugeNumber sum(0.1f);
    // 1/10 and 2/10 give 30/100 over the common product of the denominators, which the in-place
    // Add reduces to 3/10.
    sum.Add(HugeNumber(0.2f));
    EXPECT_TRUE(Holds(sum, 3, 10));
    EXPECT_EQ(sum.ToFloatString(2), "0.30");
    const CultureScope comma(Comma());
    // The culture is looked up when the text is made, so the same number prints differently once
    // the scope has begun.
    EXPECT_EQ(sum.ToFloatString(2), "0,30");
}

// Each in-place form on 2/4, whose reduced and unreduced results differ in their stored parts.
TEST(HugeNumberTest, ReducedAndUnreducedForms) {
    struct Case {
        const char* name;
        std::function<void(HugeNumber&)> apply;
        long num, den;
    };
    // Forms that take a rational or a HugeNumber reduce, except Set, which copies the parts. Float
    // forms do not: 2.0f is 20/10, so 2/4 times it is 40/40, and 2/4 less 25/100 is (200 -
    // 100)/400. Among the int forms only Add reduces, 6/4 to 3/2, while Subtract leaves -2/4.
    const std::vector<Case> cases = {
        {"Add(HugeNumber)", [](HugeNumber& h) { h.Add(Huge(1, 4)); }, 3, 4},
        {"Add(BigRational)", [](HugeNumber& h) { h.Add(BigRational(1, 4)); }, 3, 4},
        {"Add(int)", [](HugeNumber& h) { h.Add(1); }, 3, 2},
        {"Subtract(HugeNumber)", [](HugeNumber& h) { h.Subtract(Huge(1, 4)); }, 1, 4},
        {"Subtract(BigRational)", [](HugeNumber& h) { h.Subtract(BigRational(1, 4)); }, 1, 4},
        {"Subtract(float)", [](HugeNumber& h) { h.Subtract(0.25f); }, 100, 400},
        {"Subtract(int)", [](HugeNumber& h) { h.Subtract(1); }, -2, 4},
        {"Multiply(BigRational)", [](HugeNumber& h) { h.Multiply(BigRational(2)); }, 1, 1},
        {"Multiply(float)", [](HugeNumber& h) { h.Multiply(2.0f); }, 40, 40},
        {"Multiply(int)", [](HugeNumber& h) { h.Multiply(2); }, 4, 4},
        {"Divide(BigRational)", [](HugeNumber& h) { h.Divide(BigRational(2)); }, 1, 4},
        {"Divide(float)", [](HugeNumber& h) { h.Divide(2.0f); }, 20, 80},
        {"Divide(int)", [](HugeNumber& h) { h.Divide(2); }, 2, 8},
        {"Set(HugeNumber)", [](HugeNumber& h) { h.Set(Huge(9, 3)); }, 9, 3},
        {"Set(float)", [](HugeNumber& h) { h.Set(1.5f); }, 15, 10},
    };
    for (const Case& c : cases) {
        // Every case starts from a new 2/4, because the operations change the number in place.
        HugeNumber h = Huge(2, 4);
        c.apply(h);
        EXPECT_TRUE(Holds(h, c.num, c.den)) << c.name;
    }
}

TEST(HugeNumberTest, StaticAddsLeaveTheirArgumentsAndDoNotReduce) {
    const HugeNumber half = Huge(2, 4);
    const HugeNumber quarter = Huge(1, 4);
    // 0.25f is 25/100, so the sum is (2 * 100 + 25 * 4) / (4 * 100) = 300/400.
    EXPECT_TRUE(Holds(HugeNumber::Add(half, 0.25f), 300, 400));
    EXPECT_TRUE(Holds(HugeNumber::Add(half, 1), 6, 4));
    // 12/16 here against 3/4 from the in-place Add of the same two numbers: equal values, but the
    // static form lets the parts grow.
    EXPECT_TRUE(Holds(HugeNumber::Add(half, quarter), 12, 16));
    EXPECT_TRUE(Holds(half, 2, 4));
    EXPECT_TRUE(Holds(quarter, 1, 4));
}

// A float holds 24 bits, so integers above 2^24 must never pass through one.
TEST(HugeNumberTest, IntegerOperandsAreExact) {
    struct Case {
        const char* name;
        std::function<void(HugeNumber&)> apply;
        long start, expected;
    };
    // 16777217 is the first positive integer a float cannot hold, and it would turn into 16777216.
    // The two cases at the int limits end one step outside the int range, so the sum may not be
    // formed in an int either.
    const std::vector<Case> cases = {
        {"Add 2^24 + 1", [](HugeNumber& h) { h.Add(16777217); }, 0, 16777217},
        {"Add INT_MAX", [](HugeNumber& h) { h.Add(INT_MAX); }, 1, 2147483648L},
        {"Add INT_MIN", [](HugeNumber& h) { h.Add(INT_MIN); }, -1, -2147483649L},
        {"Subtract 2^24 + 1", [](HugeNumber& h) { h.Subtract(16777217); }, 0, -16777217},
        {"Multiply 2^24 + 1", [](HugeNumber& h) { h.Multiply(16777217); }, 3, 50331651},
        {"Divide 2^24 + 1", [](HugeNumber& h) { h.Divide(16777217); }, 16777217, 1},
        {"static Add 2^24 + 1", [](HugeNumber& h) { h = HugeNumber::Add(h, 16777217); }, 0, 16777217},
    };
    for (const Case& c : cases) {
        HugeNumber h = Huge(c.start);
        c.apply(h);
        // Compared by value, since some of these forms do not reduce: the division leaves
        // 16777217/16777217, which equals 1.
        EXPECT_TRUE(h.IsEqual(Huge(c.expected))) << c.name << ": " << h.GetValue();
    }
}

TEST(HugeNumberTest, DivisionByZeroGivesNaNAndItsSymbol) {
    const std::vector<std::function<void(HugeNumber&)>> divides = {
        [](HugeNumber& h) { h.Divide(0.0f); },
        [](HugeNumber& h) { h.Divide(0); },
        [](HugeNumber& h) { h.Divide(BigRational(0)); },
    };
    for (const auto& divide : divides) {
        HugeNumber h(12);
        // No divide throws. The number itself turns into NaN, so a caller learns of it only by
        // asking.
        divide(h);
        EXPECT_TRUE(h.GetValue().IsNan());
        EXPECT_EQ(h.ToString(), "NaN");
        EXPECT_EQ(h.ToFloatString(2), "NaN");
        // NaN is not equal even to itself, so IsEqual cannot be used to look for it. IsNan can.
        EXPECT_FALSE(h.IsEqual(h));
    }
}

// Repeated float multiplies keep every factor's denominator; the rational form cancels as it goes.
TEST(HugeNumberTest, RepeatedFloatMultipliesGrowWhileReducedOnesStaySmall) {
    HugeNumber unreduced(1.0f);  // 10/10
    HugeNumber reduced(1.0f);
    for (int i = 0; i < 50; ++i) {
        unreduced.Multiply(1.15f);  // 115/100 each time
        reduced.Multiply(BigRational(115, 100));
    }
    // The 10/10 from 1.0f is never cancelled and stays as the extra factor of 10 in both parts.
    EXPECT_TRUE(Holds(unreduced, 10 * Pow(115, 50), 10 * Pow(100, 50)));
    // 115/100 is 23/20 in lowest terms, and 23 shares no factor with 20, so the reduced form is
    // exactly these two powers.
    EXPECT_TRUE(Holds(reduced, Pow(23, 50), Pow(20, 50)));
    EXPECT_TRUE(unreduced.IsEqual(reduced));
    // The size in bits: 10 * 100^50 is 10^101 and needs 336, while 20^50 needs 217. The gap widens
    // with each further multiply.
    EXPECT_EQ(mpz_sizeinbase(unreduced.GetValue().Denominator().get_mpz_t(), 2), 336u);
    EXPECT_EQ(mpz_sizeinbase(reduced.GetValue().Denominator().get_mpz_t(), 2), 217u);
}

TEST(HugeNumberTest, ComparisonsAreExactWhateverTheStoredForm) {
    EXPECT_TRUE(Huge(1, 2).IsEqual(Huge(2, 4)));
    EXPECT_TRUE(Huge(-1, 2).IsEqual(Huge(1, -2)));
    // The two differ by only 1/3000, and the comparison must still tell them apart.
    EXPECT_FALSE(Huge(1, 3).IsEqual(Huge(333, 1000)));

    EXPECT_TRUE(Huge(1, 2).IsGreaterThan(Huge(1, 3)));
    EXPECT_FALSE(Huge(1, 2).IsGreaterThan(Huge(2, 4)));
    EXPECT_TRUE(Huge(1, 2).IsGreaterThanOrEqueal(Huge(2, 4)));
    EXPECT_FALSE(Huge(1, -2).IsGreaterThanOrEqueal(Huge(0)));  // a negative denominator is negative
    EXPECT_TRUE(Huge(0).IsGreaterThan(Huge(1, -2)));

    // BigRational(0.1f) is exactly 1/10.
    EXPECT_FALSE(Huge(1, 10).IsGreaterThan(0.1f));
    // The exact binary value of 0.1f lies slightly above 1/10, so this would be false if the
    // comparison used it.
    EXPECT_TRUE(Huge(1, 10).IsGreaterThanOrEqueal(0.1f));
    EXPECT_TRUE(Huge(11, 100).IsGreaterThan(0.1f));

    EXPECT_TRUE(Huge(1, -2).IsNegative());
    // A zero over a negative denominator is plain zero, so the sign cannot be read from the
    // denominator alone.
    EXPECT_FALSE(Huge(0, -5).IsNegative());
    EXPECT_TRUE(Huge(0, -5).IsZero());
    EXPECT_FALSE(Huge(1, 0).IsZero());  // NaN
}

TEST(HugeNumberTest, MultiplicativeInverseIsClamped) {
    struct Case {
        HugeNumber value;
        float divider, expected;
    };
    // The divider is the number on top: 3 over 1/2 gives 6. Values above 100000 yield 0.00001, as
    // 200000 does here, and -5 is treated as 0.000001, which gives a million.
    const std::vector<Case> cases = {
        {HugeNumber(200000), 1, 0.00001f},
        {HugeNumber(4), 1, 0.25f},
        {HugeNumber(100000), 2, 2.0f / 100000.0f},  // the bound itself is not above it
        {Huge(1, 2), 3, 6},
        {HugeNumber(-5), 1, 1 / 0.000001f},  // the lower bound reads as 0, so negatives land there
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.value.MultiplicativeInverse(c.divider), c.expected) << c.value.GetValue();
    }
    // Zero is not lifted to the lower bound as negatives are. The result is infinity, which
    // callers have to expect.
    EXPECT_EQ(HugeNumber(0).MultiplicativeInverse(1), std::numeric_limits<float>::infinity());
}

TEST(HugeNumberTest, TextsTruncate) {
    EXPECT_EQ(HugeNumber(2.99f).ToString(), "2");
    // Cut toward zero: rounding down would give -3.
    EXPECT_EQ(HugeNumber(-2.99f).ToString(), "-2");
    EXPECT_EQ(HugeNumber(1234567).ToString(), "1234567");
    EXPECT_EQ(Huge(2, 3).ToFloatString(2), "0.66");
    // The whole part is 0 and has no sign of its own, yet the minus must still be shown.
    EXPECT_EQ(Huge(-1, 2).ToFloatString(2), "-0.50");
    EXPECT_EQ(HugeNumber(7).ToFloatString(3), "7.000");
    EXPECT_EQ(HugeNumber(1234567).ToSimplifiedString(0), "1.23M");
}
