// BigRational: the stored pair, special values, operators, comparisons, hashes, signs and domains.

#include "numerics/BigRational.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "ExpectError.h"
#include "base/ArgumentException.h"
#include "base/ArgumentOutOfRangeException.h"
#include "numerics/BigIntegerWords.h"
#include "numerics/DomainSet.h"

using Thistle::Numerics::BigInteger;
using Thistle::Numerics::BigIntegerWords;
using Thistle::Numerics::BigRational;
using Thistle::Numerics::DomainSet;
using Thistle::Numerics::DomainSets;
using Thistle::Numerics::SpecialValues;

namespace {

// Shared by the parameter tables and the tests below. They are const, so a test that steps or sets
// one takes a copy first.
const BigRational kPosInf = BigRational::PositiveInfinity();
const BigRational kNegInf = BigRational::NegativeInfinity();
const BigRational kNaN = BigRational::NaN();

// From 64-bit machine integers on every build (long has 32 bits in wasm).
BigRational R(std::int64_t n, std::int64_t d = 1) {
    // Each part passes through FromInt64 on its own, so INT64_MIN arrives exactly and the signs
    // stay where they were given. R(6) is 6 / 1, and a zero denominator is allowed: R(5, 0) is a
    // NaN that still holds the numerator 5.
    return BigRational(BigIntegerWords::FromInt64(n), BigIntegerWords::FromInt64(d));
}

// The stored pair, exactly as kept (unreduced, signs where they fell).
std::string Stored(const BigRational& r) {
    // Comparing this text checks the parts and not just the value: 4 / 4 and 1 / 1 are equal under
    // == but give different strings here. Special values come out as "NaN", "+∞" and "-∞".
    return r.ToString();
}

// For test names: a zero denominator shows as such, not as "NaN", so that names stay distinct.
std::string Show(const BigRational& r) {
    // R(5, 0) gives "5|0", while kNaN, whose denominator reads as 1, takes the other branch and
    // gives "NaN".
    return r.Denominator() == 0 ? r.Numerator().get_str() + "|0" : r.ToString();
}

// Shifts 1 left in place, which GMP permits with the same variable as source and target. Pow2(63)
// is the first power that no longer fits a signed 64-bit integer, Pow2(64) the first that no
// longer fits an unsigned one.
BigInteger Pow2(unsigned bits) {
    BigInteger v = 1;
    mpz_mul_2exp(v.get_mpz_t(), v.get_mpz_t(), bits);
    return v;
}

}  // namespace

// ---- arithmetic on finite values: cross-multiplied, never reduced ----

struct BinaryCase {
    // Becomes the suffix of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores only.
    const char* name;
    // Both operands are handed over every time. The cases with an integer operand ignore one of
    // them and carry the integer inside the lambda, which is why their tables show an unused R(0).
    std::function<BigRational(const BigRational&, const BigRational&)> op;
    BigRational a, b;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BinaryCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BinaryCase& c, std::ostream* out) {
    *out << c.name;
}

class FiniteArithmetic : public testing::TestWithParam<BinaryCase> {};

TEST_P(FiniteArithmetic, GivesTheUnreducedFormula) {
    const auto& c = GetParam();
    // The comparison is on text because == would accept a reduced result: a sum of 1/2 and 1/2
    // stored as 1 / 1 must fail here.
    EXPECT_EQ(Stored(c.op(c.a, c.b)), c.expected);
}

// An overloaded operator has no single address to store in a std::function, so each operator is
// wrapped in a lambda that fixes both operand types.
const auto kAdd = [](const BigRational& a, const BigRational& b) { return a + b; };
const auto kSub = [](const BigRational& a, const BigRational& b) { return a - b; };
const auto kMul = [](const BigRational& a, const BigRational& b) { return a * b; };
const auto kDiv = [](const BigRational& a, const BigRational& b) { return a / b; };
const auto kMod = [](const BigRational& a, const BigRational& b) { return a % b; };

// The expected texts follow from cross-multiplying. 1/2 + 1/2 is (1*2 + 1*2) / (2*2) = 4 / 4. 6 /
// -4 is (6*1) / (1*-4), so the sign ends up below. For 5/3 % 1/2 the cross products are 5*2 = 10
// and 3*1 = 3, whose remainder 1 goes over 3*2, giving 1 / 6. For -7/2 % 1 the division truncates,
// so -7 rem 2 is -1. 3 * a + 1 with a = 1/2 goes through 3 / 2 to 5 / 2.
INSTANTIATE_TEST_SUITE_P(
    BigRationalTest, FiniteArithmetic,
    testing::Values(BinaryCase{"HalfPlusThird", kAdd, R(1, 2), R(1, 3), "5 / 6"},
                    BinaryCase{"HalfPlusHalfStaysUnreduced", kAdd, R(1, 2), R(1, 2), "4 / 4"},
                    BinaryCase{"Difference", kSub, R(1, 2), R(1, 3), "1 / 6"},
                    BinaryCase{"Product", kMul, R(2, 3), R(3, 4), "6 / 12"},
                    BinaryCase{"QuotientByNegativeKeepsNegativeDenominator", kDiv, R(6), R(-4), "6 / -4"},
                    BinaryCase{"Quotient", kDiv, R(1, 2), R(3, 4), "4 / 6"},
                    BinaryCase{"ModTakesDividendSign", kMod, R(-7, 2), R(1), "-1 / 2"},
                    BinaryCase{"Mod", kMod, R(7, 2), R(1), "1 / 2"},
                    BinaryCase{"ModOfFractions", kMod, R(5, 3), R(1, 2), "1 / 6"},
                    BinaryCase{"IntegerOperand",
                               [](const BigRational& a, const BigRational&) { return a + BigInteger(2); },
                               R(1, 3), R(0), "7 / 3"},
                    BinaryCase{"IntegerMinusRational",
                               [](const BigRational&, const BigRational& b) { return BigInteger(2) - b; },
                               R(0), R(1, 3), "5 / 3"},
                    BinaryCase{"IntegerOverRational",
                               [](const BigRational&, const BigRational& b) { return BigInteger(2) / b; },
                               R(0), R(1, 3), "6 / 1"},
                    BinaryCase{"RationalOverInteger",
                               [](const BigRational& a, const BigRational&) { return a / BigInteger(-3); },
                               R(1, 2), R(0), "1 / -6"},
                    BinaryCase{"MachineIntegerConvertsImplicitly",
                               [](const BigRational& a, const BigRational&) { return 3 * a + 1; }, R(1, 2),
                               R(0), "5 / 2"}),
    [](const testing::TestParamInfo<BinaryCase>& info) { return std::string(info.param.name); });

// ---- special values: the full grid of the operators ----

struct SpecialCase {
    // One of + - * / %. The test's switch takes every character other than the first four as the
    // remainder.
    char op;
    BigRational a, b;
    std::string expected;
};

void PrintTo(const SpecialCase& c, std::ostream* out) {
    *out << Show(c.a) << " " << c.op << " " << Show(c.b);
}

class SpecialArithmetic : public testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialArithmetic, FollowsTheSpecialValueRules) {
    const auto& c = GetParam();
    // Starts as NaN, the value of the default constructor, and is overwritten in whichever branch
    // runs.
    BigRational result;
    switch (c.op) {
        case '+':
            result = c.a + c.b;
            break;
        case '-':
            result = c.a - c.b;
            break;
        case '*':
            result = c.a * c.b;
            break;
        case '/':
            result = c.a / c.b;
            break;
        default:
            result = c.a % c.b;
            break;
    }
    // The text tells the two infinities and NaN apart. An == check could not confirm a NaN, since
    // NaN is unequal to itself.
    EXPECT_EQ(Stored(result), c.expected) << c.a << " " << c.op << " " << c.b;
}

// Signs are taken from the value and not from the numerator: 6 / -4 is negative, so times +∞ it
// gives -∞, and -∞ divided by 3 / -1 gives +∞. A zero that comes from an infinity is always the
// plain pair 0 / 1 in these rows, whatever the finite operand was, whereas x % -∞ hands back the
// dividend's own parts, 7 / 2.
INSTANTIATE_TEST_SUITE_P(
    BigRationalTest, SpecialArithmetic,
    testing::Values(
        // Addition; an exact zero plus an infinity is the infinity on either side, an infinity plus NaN NaN.
        SpecialCase{'+', R(3), kPosInf, "+∞"}, SpecialCase{'+', R(0), kPosInf, "+∞"},
        SpecialCase{'+', kPosInf, R(0), "+∞"}, SpecialCase{'+', R(0), kNegInf, "-∞"},
        SpecialCase{'+', kNegInf, R(3), "-∞"}, SpecialCase{'+', kPosInf, kPosInf, "+∞"},
        SpecialCase{'+', kPosInf, kNegInf, "NaN"}, SpecialCase{'+', kNegInf, kPosInf, "NaN"},
        SpecialCase{'+', kPosInf, kNaN, "NaN"}, SpecialCase{'+', kNaN, kPosInf, "NaN"},
        SpecialCase{'+', kNegInf, kNaN, "NaN"}, SpecialCase{'+', R(3), kNaN, "NaN"},
        SpecialCase{'+', R(3), R(5, 0), "NaN"},
        // Subtraction.
        SpecialCase{'-', R(3), kPosInf, "-∞"}, SpecialCase{'-', R(3), kNegInf, "+∞"},
        SpecialCase{'-', kPosInf, R(3), "+∞"}, SpecialCase{'-', kPosInf, kPosInf, "NaN"},
        SpecialCase{'-', kPosInf, kNegInf, "+∞"}, SpecialCase{'-', kNegInf, kPosInf, "-∞"},
        SpecialCase{'-', kNegInf, kNegInf, "NaN"}, SpecialCase{'-', kNaN, R(3), "NaN"},
        SpecialCase{'-', kPosInf, kNaN, "NaN"},
        // Multiplication: an infinity times zero is 0, times a negative value the other infinity.
        SpecialCase{'*', R(0), kPosInf, "0 / 1"}, SpecialCase{'*', kNegInf, R(0), "0 / 1"},
        SpecialCase{'*', kPosInf, R(-2), "-∞"}, SpecialCase{'*', R(-2), kNegInf, "+∞"},
        SpecialCase{'*', kPosInf, R(3), "+∞"}, SpecialCase{'*', kPosInf, kNegInf, "-∞"},
        SpecialCase{'*', kNegInf, kNegInf, "+∞"}, SpecialCase{'*', kNaN, R(0), "NaN"},
        SpecialCase{'*', R(6, -4), kPosInf, "-∞"},
        // Division: never an infinity from a zero divisor.
        SpecialCase{'/', R(5), R(0), "NaN"}, SpecialCase{'/', R(0), R(0), "NaN"},
        SpecialCase{'/', R(3), kPosInf, "0 / 1"}, SpecialCase{'/', R(3), kNegInf, "0 / 1"},
        SpecialCase{'/', kPosInf, R(3), "+∞"}, SpecialCase{'/', kPosInf, R(-3), "-∞"},
        SpecialCase{'/', kNegInf, R(3, -1), "+∞"}, SpecialCase{'/', kPosInf, R(0), "NaN"},
        SpecialCase{'/', kPosInf, kPosInf, "NaN"}, SpecialCase{'/', kNaN, R(3), "NaN"},
        SpecialCase{'/', R(3), kNaN, "NaN"},
        // Remainder: a zero divisor, NaN and an infinite dividend give NaN; x % inf is x.
        SpecialCase{'%', R(7, 2), R(0), "NaN"}, SpecialCase{'%', kPosInf, R(3), "NaN"},
        SpecialCase{'%', R(7, 2), kNegInf, "7 / 2"}, SpecialCase{'%', kNaN, R(3), "NaN"},
        SpecialCase{'%', R(3), kNaN, "NaN"}));

// The integer forms follow the same special-value rules as the rational ones, on either side.
TEST(BigRationalTest, IntegerOperandsWithSpecialValues) {
    // The result is computed while the table is being built, so all the operators have run before
    // the first check. The text in what is then the only hint to which expression failed.
    struct Case {
        const char* what;
        BigRational result;
        std::string expected;
    };
    // Typed as BigInteger so that each expression has an integer on one side. Writing R(3) instead
    // would test the purely rational operators a second time.
    const BigInteger three(3), zero(0), minusTwo(-2);
    // The divisor R(0, 5) shows that a zero is recognised by its numerator, whatever its
    // denominator. Both orders of the non-commutative operators are listed, since 3 - +∞ is -∞ but
    // +∞ - 3 is +∞.
    const std::vector<Case> cases = {
        {"+inf + 3", kPosInf + three, "+∞"},     {"3 + -inf", three + kNegInf, "-∞"},
        {"0 + +inf", zero + kPosInf, "+∞"},      {"NaN + 3", kNaN + three, "NaN"},
        {"+inf - 3", kPosInf - three, "+∞"},     {"3 - +inf", three - kPosInf, "-∞"},
        {"3 - -inf", three - kNegInf, "+∞"},     {"3 - NaN", three - kNaN, "NaN"},
        {"+inf * 0", kPosInf * zero, "0 / 1"},   {"0 * -inf", zero * kNegInf, "0 / 1"},
        {"+inf * -2", kPosInf * minusTwo, "-∞"}, {"-2 * -inf", minusTwo * kNegInf, "+∞"},
        {"NaN * 3", kNaN * three, "NaN"},        {"+inf / 0", kPosInf / zero, "NaN"},
        {"-inf / -2", kNegInf / minusTwo, "+∞"}, {"+inf / 3", kPosInf / three, "+∞"},
        {"3 / +inf", three / kPosInf, "0 / 1"},  {"3 / -inf", three / kNegInf, "0 / 1"},
        {"3 / NaN", three / kNaN, "NaN"},        {"3 / 0", three / R(0, 5), "NaN"},
        {"1/2 / 0", R(1, 2) / zero, "NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Stored(c.result), c.expected) << c.what;
}

TEST(BigRationalTest, UnaryAndStepOperators) {
    // Negation changes the sign of the numerator alone, so a negative denominator stays: 6 / -4
    // becomes -6 / -4, which is the positive value 3/2.
    EXPECT_EQ(Stored(-R(6, -4)), "-6 / -4");
    EXPECT_EQ(Stored(-kPosInf), "-∞");
    EXPECT_EQ(Stored(-kNegInf), "+∞");
    EXPECT_EQ(Stored(-kNaN), "NaN");

    BigRational x = R(1, 2);
    // The postfix form returns the value from before the step. The step itself adds the
    // denominator to the numerator, 1 / 2 to 3 / 2, and the lines that follow depend on x having
    // been changed here.
    EXPECT_EQ(Stored(x++), "1 / 2");
    EXPECT_EQ(Stored(x), "3 / 2");
    EXPECT_EQ(Stored(--x), "1 / 2");
    // The static forms change their argument as well as returning the new value, which the check
    // of x after it confirms.
    EXPECT_EQ(Stored(BigRational::Increment(x)), "3 / 2");
    EXPECT_EQ(Stored(x), "3 / 2");
    EXPECT_EQ(Stored(BigRational::Decrement(x)), "1 / 2");
    // The constant cannot be stepped, so a copy is. Adding one to an infinity leaves it as it was.
    BigRational inf = kPosInf;
    ++inf;
    EXPECT_EQ(Stored(inf), "+∞");
}

// ---- comparisons ----

struct CompareCase {
    BigRational a, b;
    // The five flags are stated separately because they do not follow from one another: with a NaN
    // on either side all five are false, so "not less" does not mean "greater or equal".
    bool eq, lt, gt, le, ge;
    // The exact return value, -1, 0 or 1, and not merely its sign.
    int compareTo;
};

void PrintTo(const CompareCase& c, std::ostream* out) {
    *out << Show(c.a) << " vs " << Show(c.b);
}

class Comparisons : public testing::TestWithParam<CompareCase> {};

TEST_P(Comparisons, AgreeWithTheValues) {
    const auto& c = GetParam();
    SCOPED_TRACE(c.a.ToString() + " vs " + c.b.ToString());
    EXPECT_EQ(c.a == c.b, c.eq);
    // Inequality has no column of its own because it is the strict opposite of equality, NaN
    // included: kNaN != kNaN is true.
    EXPECT_EQ(c.a != c.b, !c.eq);
    EXPECT_EQ(c.a < c.b, c.lt);
    EXPECT_EQ(c.a > c.b, c.gt);
    EXPECT_EQ(c.a <= c.b, c.le);
    EXPECT_EQ(c.a >= c.b, c.ge);
    // Unlike the operators, CompareTo must place NaN somewhere, so it can return -1 or 1 where
    // both < and > are false.
    EXPECT_EQ(c.a.CompareTo(c.b), c.compareTo);
    EXPECT_EQ(c.a.IsEqual(c.b), c.eq);
    EXPECT_EQ(c.a.IsSmaller(c.b), c.lt);
    EXPECT_EQ(c.a.IsGreaterEqual(c.b), c.ge);
}

INSTANTIATE_TEST_SUITE_P(
    BigRationalTest, Comparisons,
    testing::Values(CompareCase{R(1, 2), R(2, 4), true, false, false, true, true, 0},
                    CompareCase{R(1, 3), R(1, 2), false, true, false, true, false, -1},
                    // Negative denominators compare by value, not by the raw cross products.
                    CompareCase{R(6, -4), R(1), false, true, false, true, false, -1},
                    CompareCase{R(-1, -2), R(-3, -2), false, true, false, true, false, -1},
                    CompareCase{R(3, -2), R(-3, 2), true, false, false, true, true, 0},
                    CompareCase{R(1, -3), R(-1, 2), false, false, true, false, true, 1},
                    // Infinities: equal to themselves, beyond every finite value.
                    CompareCase{kPosInf, kPosInf, true, false, false, true, true, 0},
                    CompareCase{kNegInf, kNegInf, true, false, false, true, true, 0},
                    CompareCase{kNegInf, kPosInf, false, true, false, true, false, -1},
                    CompareCase{R(1000000), kPosInf, false, true, false, true, false, -1},
                    CompareCase{kNegInf, R(-1000000), false, true, false, true, false, -1},
                    // NaN is unequal to everything and unordered; CompareTo sorts it first.
                    CompareCase{kNaN, kNaN, false, false, false, false, false, 0},
                    CompareCase{kNaN, R(1), false, false, false, false, false, -1},
                    CompareCase{R(1), kNaN, false, false, false, false, false, 1},
                    CompareCase{R(1, 0), R(1), false, false, false, false, false, -1},
                    CompareCase{kPosInf, kNaN, false, false, false, false, false, 1}));

TEST(BigRationalTest, ObjectComparisonAndEquality) {
    const BigRational half = R(1, 2);
    const DomainSet domain(DomainSets::Real);
    // The cast gives the null pointer the interface type. A null and an object of another class
    // both count as smaller than any number tried here, hence 1 in both cases.
    EXPECT_EQ(half.CompareTo(static_cast<const Thistle::Numerics::INumber*>(nullptr)), 1);
    EXPECT_EQ(half.CompareTo(&domain), 1);
    const BigRational same = R(2, 4);
    EXPECT_EQ(half.CompareTo(&same), 0);
    EXPECT_TRUE(half.Equals(&same));
    EXPECT_FALSE(half.Equals(&domain));
    EXPECT_FALSE(half.Equals(static_cast<const Thistle::Numerics::INumber*>(nullptr)));
    // Equals follows == even for one and the same object, so it is not reflexive for NaN.
    EXPECT_FALSE(kNaN.Equals(kNaN));
}

TEST(BigRationalTest, HashFollowsTheStoredPair) {
    EXPECT_EQ(R(1, 2).GetHashCode(), R(1, 2).GetHashCode());
    // A pair that went through GMP and came back hashes like the same pair made directly.
    const BigInteger big = Pow2(100);
    // Both parts are above 64 bits going in, 3 * 2^100 over 2^100, and dividing by the common
    // factor 2^100 brings them down to 3 / 1. The hash may depend on the parts only, never on the
    // size they once had.
    const BigRational viaGmp = BigRational::Simplify(BigRational(big * 3, big));
    EXPECT_EQ(Stored(viaGmp), "3 / 1");
    EXPECT_EQ(viaGmp.GetHashCode(), R(3, 1).GetHashCode());
    // The pair is hashed, not the value: 1/2 and 2/4 are equal but stored differently.
    EXPECT_NE(R(1, 2).GetHashCode(), R(2, 4).GetHashCode());
}

// The standard containers compare with ==, so their hash must follow the value, not the stored pair.
TEST(BigRationalTest, StandardHashFollowsTheValue) {
    const std::hash<BigRational> hash;
    const BigInteger big = Pow2(70);
    // Members of one group are equal in value but stored differently, and no two groups share a
    // value. R(INT64_MIN, -1) is 2^63, the same as 2^64 / 2. NaN must not be added: it is unequal
    // to itself, so the comparison with the front of its group would fail.
    const std::vector<std::vector<BigRational>> equalGroups = {
        {R(1, 2), R(2, 4), R(-1, -2), R(-3, -6), BigRational(big, big * 2)},
        {R(1, -2), R(-1, 2), R(5, -10), BigRational(-big, big * 2)},
        {R(0, 5), R(0, -3), BigRational::Zero()},
        {R(INT64_MIN, -1), BigRational(Pow2(63), BigInteger(1)), BigRational(Pow2(64), BigInteger(2))},
        {BigRational(big * 3, BigInteger(7)), BigRational(big * -6, BigInteger(-14))},
        {kPosInf, BigRational::PositiveInfinity()},
    };
    for (const auto& group : equalGroups) {
        for (const BigRational& value : group) {
            EXPECT_EQ(value, group.front()) << value;
            EXPECT_EQ(hash(value), hash(group.front())) << value << " and " << group.front();
        }
    }
    std::unordered_set<BigRational> seen;
    for (const auto& group : equalGroups)
        seen.insert(group.begin(), group.end());
    // Holds only if equal values collapse into one entry and different groups stay apart, so it
    // checks hash and == together.
    EXPECT_EQ(seen.size(), equalGroups.size());
    // 3 / 6 was never inserted. It is found because it hashes and compares like the stored form of
    // one half.
    EXPECT_EQ(seen.count(R(3, 6)), 1u);
    // A hash is free to collide, so these two lines ask for more than the containers need: the
    // sign and the places of the two parts have to influence the result.
    EXPECT_NE(hash(R(1, 2)), hash(R(-1, 2)));
    EXPECT_NE(hash(R(1, 2)), hash(R(2, 1)));
}

// ---- properties and constants ----

TEST(BigRationalTest, SignAndZeroProperties) {
    struct Case {
        BigRational value;
        // At most one of these is true in a row. Zero is neither negative nor positive, and NaN is
        // none of the other three.
        bool zero, negative, positive, nan;
    };
    const std::vector<Case> cases = {
        {R(0, 5), true, false, false, false},  {R(0, -5), true, false, false, false},
        {R(6, -4), false, true, false, false}, {R(-6, -4), false, false, true, false},
        {R(-1, 3), false, true, false, false}, {kPosInf, false, false, true, false},
        {kNegInf, false, true, false, false},  {kNaN, false, false, false, true},
        {R(3, 0), false, false, false, true},  {BigRational(), false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Stored(c.value));
        EXPECT_EQ(c.value.IsZero(), c.zero);
        EXPECT_EQ(c.value.IsNegative(), c.negative);
        EXPECT_EQ(c.value.IsPositive(), c.positive);
        EXPECT_EQ(c.value.IsNan(), c.nan);
    }
    // A pair with a zero denominator reports the same special value as the NaN constant, although
    // its numerator is still 3.
    EXPECT_EQ(R(3, 0).SpecialValue(), SpecialValues::NaN);
    EXPECT_EQ(kNegInf.SpecialValue(), SpecialValues::NegativeInfinity);
    // Compares addresses: Result must return a reference to the object itself and not to a copy.
    EXPECT_EQ(&kPosInf.Result(), static_cast<const Thistle::Numerics::INumber*>(&kPosInf));
}

TEST(BigRationalTest, SpecialConstantsReadAsSignedUnitsAndSettingTheNumeratorClearsThem) {
    // The parts of a special value look like an ordinary number: NaN reads as 0 / 1 and the
    // infinities as 1 / 1 and -1 / 1. Code that uses the parts therefore has to ask for the
    // special value first.
    EXPECT_EQ(kNaN.Numerator(), 0);
    EXPECT_EQ(kNaN.Denominator(), 1);
    EXPECT_EQ(kPosInf.Numerator(), 1);
    EXPECT_EQ(kNegInf.Numerator(), -1);
    EXPECT_EQ(kNegInf.Denominator(), 1);
    BigRational x = kPosInf;
    // Setting the numerator turns the infinity into a finite value. The denominator it read as, 1,
    // remains, which gives 5 / 1.
    x.SetNumerator(5);
    EXPECT_EQ(Stored(x), "5 / 1");
    x.SetDenominator(0);
    EXPECT_TRUE(x.IsNan());
    // A zero denominator makes the value NaN without losing the numerator, so a later non-zero
    // denominator brings back a finite number, here 5 / 2^80.
    x.SetDenominator(Pow2(80));
    EXPECT_EQ(x.Denominator(), Pow2(80));
    EXPECT_EQ(x.Numerator(), 5);
}

TEST(BigRationalTest, ConstructorsStoreThePartsAsGiven) {
    EXPECT_EQ(Stored(BigRational(BigInteger(2), BigInteger(-4))), "2 / -4");
    // The three parts are a whole number plus a fraction: 2 + 1/3 is (2*3 + 1) / 3 = 7 / 3. The
    // fraction is added with its own sign even when the whole is negative, so -2 with 1/3 is (-6 +
    // 1) / 3 = -5 / 3 and not -7 / 3.
    EXPECT_EQ(Stored(BigRational(BigInteger(2), BigInteger(1), BigInteger(3))), "7 / 3");
    EXPECT_EQ(Stored(BigRational(BigInteger(-2), BigInteger(1), BigInteger(3))), "-5 / 3");
    EXPECT_EQ(Stored(BigRational(BigInteger(12))), "12 / 1");
    EXPECT_EQ(Stored(BigRational(-7)), "-7 / 1");
    // The largest unsigned value would read as -1 if it passed through a signed 64-bit integer on
    // the way.
    EXPECT_EQ(Stored(BigRational(ULLONG_MAX)), "18446744073709551615 / 1");
    EXPECT_EQ(Stored(BigRational(LLONG_MIN, ULLONG_MAX)), "-9223372036854775808 / 18446744073709551615");
    EXPECT_EQ(Stored(BigRational()), "NaN");
    // The scale becomes the denominator as a power of ten and nothing is cancelled: 150 with scale
    // 2 is 150 / 100. In the last case the third word counts units of 2^64, so a 1 there gives
    // 18446744073709551616 over 10^20.
    EXPECT_EQ(Stored(BigRational(Base::Decimal(150, 0, 0, false, 2))), "150 / 100");
    EXPECT_EQ(Stored(BigRational(Base::Decimal(5, 0, 0, true, 0))), "-5 / 1");
    EXPECT_EQ(Stored(BigRational(Base::Decimal(0, 0, 1, false, 20))),
              "18446744073709551616 / 100000000000000000000");
}

TEST(BigRationalTest, IsInDomainHoldsFromTheRationalsUp) {
    const std::vector<std::pair<DomainSets, bool>> cases = {{DomainSets::NaturalWithoutZero, false},
                                                            {DomainSets::Natural, false},
                                                            {DomainSets::Integer, false},
                                                            {DomainSets::Rational, true},
                                                            {DomainSets::Real, true},
                                                            {DomainSets::Complex, true}};
    for (const auto& [set, expected] : cases) {
        EXPECT_EQ(R(1, 2).IsInDomain(DomainSet(set)), expected) << static_cast<int>(set);
        // Membership goes by the type and not by the value: 4 is a whole number, yet as a
        // BigRational it is not in the integers or the naturals.
        EXPECT_EQ(DomainSet(set).IsInSet(R(4)), expected);
    }
}

// ---- named operations ----

TEST(BigRationalTest, SimplifyKeepsSignsAndNaN) {
    // The divisor is positive, so both signs survive: 2 / -4 is divided by 2 and gives 1 / -2. For
    // LLONG_MIN over itself the divisor is 2^63, which does not fit a signed 64-bit integer, and
    // the result must still be -1 / -1.
    const std::vector<std::pair<BigRational, std::string>> cases = {
        {R(0, 7), "0 / 1"},
        {R(2, -4), "1 / -2"},
        {R(4, 4), "1 / 1"},
        {R(-6, -4), "-3 / -2"},
        {R(7, 3), "7 / 3"},
        {kPosInf, "+∞"},
        {R(LLONG_MIN, LLONG_MIN), "-1 / -1"},
        {R(5, 0), "NaN"},
        {R(0, 0), "NaN"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Stored(BigRational::Simplify(value)), expected) << Stored(value);
    }
    // A zero denominator stays zero, so the value stays NaN.
    EXPECT_EQ(BigRational::Simplify(R(0, 0)).Denominator(), 0);
    // The member form changes the object, where the static form used in the table returns a new
    // value.
    BigRational x = R(10, 4);
    x.Simplify();
    EXPECT_EQ(Stored(x), "5 / 2");
    // The last argument decides whether the result is reduced. For the Mod call below, 5*4 = 20
    // and 3*2 = 6 leave the remainder 2 over 3*4 = 12, which reduces to 1 / 6.
    EXPECT_EQ(Stored(BigRational::Add(R(1, 2), R(1, 2), true)), "1 / 1");
    EXPECT_EQ(Stored(BigRational::Add(R(1, 2), R(1, 2), false)), "4 / 4");
    EXPECT_EQ(Stored(BigRational::Multiply(BigInteger(4), R(1, 6), true)), "2 / 3");
    EXPECT_EQ(Stored(BigRational::Divide(R(1, 6), BigInteger(-2), true)), "1 / -12");
    EXPECT_EQ(Stored(BigRational::Subtract(BigInteger(1), R(1, 4), true)), "3 / 4");
    EXPECT_EQ(Stored(BigRational::Mod(R(5, 3), R(2, 4), true)), "1 / 6");
    EXPECT_EQ(Stored(BigRational::Negate(R(2, -4), true)), "-1 / -2");
    BigRational y = R(2, -4);
    y.Negate(false);
    EXPECT_EQ(Stored(y), "-2 / -4");
    BigRational inf = kNegInf;
    EXPECT_EQ(Stored(inf.Negate(true)), "+∞");
}

TEST(BigRationalTest, AbsReciprocalSgnTruncate) {
    // A negative value is made positive by negating its numerator, not by stripping the sign of
    // each part: 6 / -4 becomes -6 / -4. With reduction the two minus signs remain, as -3 / -2.
    EXPECT_EQ(Stored(BigRational::Abs(R(6, -4), false)), "-6 / -4");
    EXPECT_EQ(Stored(BigRational::Abs(R(6, -4), true)), "-3 / -2");
    EXPECT_EQ(Stored(BigRational::Abs(R(3, 4), false)), "3 / 4");
    EXPECT_EQ(Stored(BigRational::Abs(kNegInf, false)), "+∞");
    EXPECT_EQ(Stored(BigRational::Abs(kNaN, false)), "NaN");

    // The parts trade places together with their signs. A zero numerator thereby becomes a zero
    // denominator, which is why the reciprocal of 0 / 5 is NaN and no infinity.
    EXPECT_EQ(Stored(BigRational::Reciprocal(R(2, -3), false)), "-3 / 2");
    EXPECT_EQ(Stored(BigRational::Reciprocal(R(4, 6), true)), "3 / 2");
    EXPECT_TRUE(BigRational::Reciprocal(R(0, 5), false).IsNan());
    EXPECT_EQ(Stored(BigRational::Reciprocal(kPosInf, false)), "0 / 1");
    EXPECT_EQ(Stored(BigRational::Reciprocal(kNaN, false)), "NaN");

    EXPECT_EQ(Stored(BigRational::Sgn(R(6, -4))), "-1 / 1");
    EXPECT_EQ(Stored(BigRational::Sgn(R(0, 3))), "0 / 1");
    EXPECT_EQ(Stored(BigRational::Sgn(kPosInf)), "1 / 1");
    EXPECT_EQ(Stored(BigRational::Sgn(kNaN)), "NaN");

    // The numerator is scaled by 10^places and divided towards zero, and the power of ten becomes
    // the denominator: 100 / 3 gives 33, 200 / -3 gives -66. The sign moves to the numerator. With
    // 25 places the scale itself is beyond 64 bits.
    EXPECT_EQ(Stored(BigRational::Truncate(R(1, 3), 2, false)), "33 / 100");
    EXPECT_EQ(Stored(BigRational::Truncate(R(2, -3), 2, false)), "-66 / 100");
    EXPECT_EQ(Stored(BigRational::Truncate(R(50, 100), 2, true)), "1 / 2");
    EXPECT_EQ(Stored(BigRational::Truncate(R(1, 3), 25, false)),
              "3333333333333333333333333 / 10000000000000000000000000");
    EXPECT_EQ(Stored(BigRational::Truncate(kNegInf, 2, false)), "-∞");
}

TEST(BigRationalTest, PowSquaresWithoutReducing) {
    EXPECT_EQ(Stored(BigRational::Pow(R(2, 3), -2, true)), "9 / 4");
    EXPECT_EQ(Stored(BigRational::Pow(R(2, 4), 3, false)), "8 / 64");
    EXPECT_EQ(Stored(BigRational::Pow(R(2, 4), 3, true)), "1 / 8");
    // The magnitude of INT_MIN, 2^31, does not fit an int, so negating the exponent as an int
    // would overflow. It is even, hence the result 1.
    EXPECT_EQ(Stored(BigRational::Pow(R(-1), INT_MIN, false)), "1 / 1");
    EXPECT_EQ(Stored(BigRational::Pow(R(2), 70, false)), "1180591620717411303424 / 1");
    // The exponent 0 wins over every special value: even NaN and an infinity give 1 / 1.
    for (const BigRational& x : {R(0), R(7, 3), kNaN, kPosInf}) {
        EXPECT_EQ(Stored(BigRational::Pow(x, 0, false)), "1 / 1");
    }
    try {
        // The base is 0 / 3 and not 0 / 1, so zero must be recognised from the numerator. If
        // nothing is thrown the next line fails the test.
        BigRational::Pow(R(0, 3), -1, false);
        FAIL() << "zero to a negative power";
    } catch (const Base::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "cannot raise zero to a negative power");
        EXPECT_EQ(e.ParamName(), "baseValue");
    }
}

TEST(BigRationalTest, RoundAndIntegerConversionGoHalfAwayFromZero) {
    // The two columns differ exactly where the fraction is a half or more. R(6, -4) is -1.5:
    // rounding goes away from zero to -2, truncation gives -1. R(-6, -4) is the same size but
    // positive, so the direction cannot be read from the numerator's sign.
    const std::vector<std::tuple<BigRational, int, int>> cases = {
        // value, Round / explicit conversion, ToBigInt (truncated)
        {BigRational(2.5), 3, 2},
        {BigRational(2.4), 2, 2},
        {BigRational(-2.7), -3, -2},
        {BigRational(-2.5), -3, -2},
        {BigRational(-2.4), -2, -2},
        {R(7, 2), 4, 3},
        {R(6, -4), -2, -1},
        {R(-6, -4), 2, 1},
        {R(0, 9), 0, 0},
        {R(5, 1), 5, 5},
    };
    for (const auto& [value, rounded, truncated] : cases) {
        SCOPED_TRACE(Stored(value));
        EXPECT_EQ(Stored(BigRational::Round(value)), std::to_string(rounded) + " / 1");
        EXPECT_EQ(static_cast<BigInteger>(value), rounded);
        EXPECT_EQ(BigRational::ToBigInt(value), truncated);
    }
    EXPECT_EQ(Stored(BigRational::Round(kNaN)), "NaN");
    EXPECT_EQ(Stored(BigRational::Round(kNegInf)), "-∞");
    // Round can hand a special value back unchanged, but a BigInteger has no form for NaN or an
    // infinity, so both conversions have to throw.
    for (const BigRational& special : {kNaN, kPosInf, kNegInf}) {
        EXPECT_TRUE(NumericsTesting::Fails<Base::ArgumentOutOfRangeException>(
            [&] { (void)static_cast<BigInteger>(special); }, "ArgOutRang_InvalidSpecialValueCast", {},
            "value"));
        EXPECT_TRUE(NumericsTesting::Fails<Base::ArgumentOutOfRangeException>(
            [&] { (void)BigRational::ToBigInt(special); }, "ArgOutRang_InvalidSpecialValueCast", {},
            "value"));
    }
}

TEST(BigRationalTest, CalculatePiGivesTheDigitsOverAPowerOfTen) {
    // With no places the result is the whole part over 10^0. The 50-place case ends in 10 although
    // the next digit of pi is 5 and more follow, so the digits are cut off and not rounded up to
    // 11. With reduction, 314 / 100 becomes 157 / 50.
    EXPECT_EQ(Stored(BigRational::CalculatePi(0, false)), "3 / 1");
    EXPECT_EQ(Stored(BigRational::CalculatePi(5, false)), "314159 / 100000");
    EXPECT_EQ(BigRational::CalculatePi(50, false).ToDecimalString(50, &Base::Culture::Invariant()),
              "3.14159265358979323846264338327950288419716939937510");
    EXPECT_EQ(Stored(BigRational::CalculatePi(2, true)), "157 / 50");
}

TEST(BigRationalTest, TaylorSinSumsTheAlternatingSeries) {
    // The second argument counts the terms: none gives the empty sum 0 / 1, one gives x itself.
    EXPECT_EQ(Stored(BigRational::TaylorSin(R(1, 2), 0, false)), "0 / 1");
    EXPECT_EQ(Stored(BigRational::TaylorSin(R(1, 2), 1, false)), "1 / 2");
    // x - x^3/3! with x = 1/2: 1/2 - (1/8)/6.
    EXPECT_EQ(Stored(BigRational::TaylorSin(R(1, 2), 2, true)), "23 / 48");
    // The first term left out for x = 1 is 1/21!, about 2e-20, so the tolerance only has to cover
    // the rounding of double.
    const BigRational sin1 = BigRational::TaylorSin(R(1), 10, true);
    EXPECT_NEAR(static_cast<double>(sin1), std::sin(1.0), 1e-12);
}

// ---- the two forms give the same results ----

namespace {

// The formulas computed directly on GMP integers, as the reference for every form of operand.
struct Reference {
    BigInteger num, den;
};

// Meant for finite values. A special value would come out as 0 / 1 or a signed unit and be
// computed with as if it were a number.
Reference Ref(const BigRational& r) {
    return {r.Numerator(), r.Denominator()};
}

}  // namespace

TEST(BigRationalTest, MachineAndGmpFormsGiveIdenticalResults) {
    // The fixed seed repeats the same operands on every run, so a failure can be reproduced.
    std::mt19937_64 rng(12345);
    // Values at which sums, products or negations enter or leave the 64-bit range. The square of
    // 3037000499 is just below 2^63, and negating INT64_MIN gives 2^63, one more than INT64_MAX.
    const std::vector<std::int64_t> edges = {0,
                                             1,
                                             -1,
                                             2,
                                             -2,
                                             3037000499,
                                             -3037000499,
                                             INT32_MAX,
                                             INT32_MIN,
                                             INT64_MAX,
                                             INT64_MIN,
                                             INT64_MAX - 1,
                                             INT64_MIN + 1};
    // Draws evenly from four kinds: an edge value, a small one from -1000 to 999, any 64-bit
    // integer, and a product of two of those with up to 127 bits. The return type is spelled out
    // because GMP's operators yield expression objects, which must become a BigInteger before the
    // operands go out of scope.
    auto pick = [&]() -> BigInteger {
        switch (rng() % 4) {
            case 0:
                return BigIntegerWords::FromInt64(edges[rng() % edges.size()]);
            case 1:
                return BigIntegerWords::FromInt64(static_cast<std::int64_t>(rng() % 2000) - 1000);
            case 2:
                return BigIntegerWords::FromInt64(static_cast<std::int64_t>(rng()));
            default: {
                BigInteger big = BigIntegerWords::FromInt64(static_cast<std::int64_t>(rng())) *
                                 BigIntegerWords::FromInt64(static_cast<std::int64_t>(rng()));
                return rng() % 2 ? big : BigInteger(-big);
            }
        }
    };
    // Used for denominators, so that a and b are finite in every round. A numerator may still be
    // zero.
    auto pickNonZero = [&] {
        BigInteger v = pick();
        return v == 0 ? BigInteger(7) : v;
    };
    for (int i = 0; i < 4000; ++i) {
        const BigRational a(pick(), pickNonZero());
        const BigRational b(pick(), pickNonZero());
        const Reference ra = Ref(a), rb = Ref(b);
        SCOPED_TRACE(Stored(a) + " , " + Stored(b));
        const Reference sum{ra.num * rb.den + rb.num * ra.den, ra.den * rb.den};
        const Reference diff{ra.num * rb.den - rb.num * ra.den, ra.den * rb.den};
        const Reference prod{ra.num * rb.num, ra.den * rb.den};
        // Checks both parts, not the value, and then that the hash equals that of a number built
        // afresh from the same parts, so the way a result was reached leaves no trace in it.
        auto check = [](const BigRational& got, const Reference& want) {
            EXPECT_EQ(got.Numerator(), want.num);
            EXPECT_EQ(got.Denominator(), want.den);
            EXPECT_EQ(got.GetHashCode(), BigRational(want.num, want.den).GetHashCode());
        };
        check(a + b, sum);
        check(a - b, diff);
        check(a * b, prod);
        // A zero divisor gives NaN, whose parts do not follow the formula. That case is covered by
        // the special-value tables.
        if (rb.num != 0) {
            check(a / b, {ra.num * rb.den, ra.den * rb.num});
            BigInteger rem;
            const BigInteger x = ra.num * rb.den, y = ra.den * rb.num;
            // Divides towards zero, so the remainder has the sign of x, the dividend's cross
            // product. It belongs over the product of both denominators: 7/2 % 1 has 7 rem 2 = 1
            // over 2.
            mpz_tdiv_r(rem.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
            check(a % b, {rem, ra.den * rb.den});
        }
        check(-a, {-ra.num, ra.den});
        BigRational inc = a;
        ++inc;
        check(inc, {ra.num + ra.den, ra.den});
        BigRational dec = a;
        --dec;
        check(dec, {ra.num - ra.den, ra.den});
        // The integer forms, with b's numerator as the integer.
        check(a + rb.num, {ra.num + ra.den * rb.num, ra.den});
        check(rb.num - a, {ra.den * rb.num - ra.num, ra.den});
        check(rb.num * a, {rb.num * ra.num, ra.den});
        // Two different guards: here the integer is the divisor, in the next line a is, which is
        // zero when its numerator is.
        if (rb.num != 0) check(a / rb.num, {ra.num, ra.den * rb.num});
        if (ra.num != 0) check(rb.num / a, {rb.num * ra.den, ra.num});
        // No guard is needed for b = 0: the swapped pair then has a zero denominator, which is
        // stored as it is and read back the same.
        check(BigRational::Reciprocal(b, false), {rb.den, rb.num});
        // Truncation and rounding, which divide with the sign of either part.
        for (const unsigned places : {0u, 3u, 18u, 19u}) {
            // 10^18 still fits a signed 64-bit integer and 10^19 does not, so the last two counts
            // of places lie on either side of that limit.
            BigInteger scale;
            mpz_ui_pow_ui(scale.get_mpz_t(), 10, places);
            BigInteger cut;
            const BigInteger scaled = ra.num * scale;
            mpz_tdiv_q(cut.get_mpz_t(), scaled.get_mpz_t(), ra.den.get_mpz_t());
            check(BigRational::Truncate(a, places, false), {cut, scale});
        }
        BigInteger truncated, twiceRest;
        // One call yields the quotient cut towards zero and the rest. The second variable holds
        // the plain rest until it is doubled in the next line.
        mpz_tdiv_qr(truncated.get_mpz_t(), twiceRest.get_mpz_t(), ra.num.get_mpz_t(), ra.den.get_mpz_t());
        twiceRest *= 2;
        // The fraction is a half or more when twice the rest reaches the denominator, signs
        // ignored. For -5 / 2 the quotient is -2 and the rest -1, and 2 >= 2 moves the result on
        // to -3.
        const bool away = mpz_cmpabs(twiceRest.get_mpz_t(), ra.den.get_mpz_t()) >= 0;
        // The direction comes from a and not from the truncated quotient, which is 0 for -1 / 2
        // and has lost the sign.
        const BigInteger rounded = away ? BigInteger(truncated + (a.IsNegative() ? -1 : 1)) : truncated;
        EXPECT_EQ(BigRational::ToBigInt(a), truncated);
        EXPECT_EQ(static_cast<BigInteger>(a), rounded);
        check(BigRational::Round(a), {rounded, 1});
        // Ordering against the exact rational of GMP.
        const mpq_class qa(ra.num, ra.den), qb(rb.num, rb.den);
        mpq_class ca = qa, cb = qb;
        // GMP compares rationals correctly only in canonical form, with a positive denominator and
        // no common factor. The pairs drawn above often have neither.
        ca.canonicalize();
        cb.canonicalize();
        EXPECT_EQ(a < b, ca < cb);
        EXPECT_EQ(a > b, ca > cb);
        EXPECT_EQ(a <= b, ca <= cb);
        EXPECT_EQ(a >= b, ca >= cb);
        EXPECT_EQ(a == b, ca == cb);
        // GMP's cmp promises only a sign, while CompareTo is held to exactly -1, 0 or 1.
        EXPECT_EQ(a.CompareTo(b), cmp(ca, cb) < 0 ? -1 : (cmp(ca, cb) > 0 ? 1 : 0));
        EXPECT_EQ(a.IsNegative(), sgn(ca) < 0);
        EXPECT_EQ(a.IsPositive(), sgn(ca) > 0);
        EXPECT_EQ(a.IsZero(), sgn(ca) == 0);
        check(BigRational::Abs(a, false), a.IsNegative() ? Reference{-ra.num, ra.den} : ra);
        BigInteger g;
        mpz_gcd(g.get_mpz_t(), ra.num.get_mpz_t(), ra.den.get_mpz_t());
        // The divisor from mpz_gcd is never negative, so the signs of both parts are kept. A zero
        // numerator is left out because Simplify gives 0 / 1, while this formula would turn 0 / -5
        // into 0 / -1.
        if (ra.num != 0) check(BigRational::Simplify(a), {ra.num / g, ra.den / g});
    }
}

TEST(BigRationalTest, SumsCrossingTheMachineRangeComeBack) {
    // Grows past 64 bits with the unreduced sums, then reduces back into machine integers.
    BigRational sum = R(0, 1);
    // Every unreduced sum multiplies the denominator by 3, so it ends at 3^60, a number of 96
    // bits. The value is 60/3, which is why reducing it gives 20 / 1.
    for (int i = 0; i < 60; ++i)
        sum = sum + R(1, 3);
    EXPECT_GT(mpz_sizeinbase(sum.Denominator().get_mpz_t(), 2), 64u);
    sum.Simplify();
    EXPECT_EQ(Stored(sum), "20 / 1");
    EXPECT_EQ(Stored(R(INT64_MAX) + R(1)), "9223372036854775808 / 1");
    EXPECT_EQ(Stored(-R(INT64_MIN)), "9223372036854775808 / 1");
    // As a machine operation this remainder is undefined in C++, because the quotient 2^63 does
    // not fit, although the remainder itself is simply 0.
    EXPECT_EQ(Stored(R(INT64_MIN) % R(-1)), "0 / 1");
    EXPECT_EQ(Stored((R(INT64_MAX) + R(1)) - R(1)), "9223372036854775807 / 1");
}

// Where a machine division or negation of the smallest 64-bit integer would overflow, the result is
// still the exact one.
TEST(BigRationalTest, SmallestMachineIntegerAtEveryBoundary) {
    // Neither part can be negated to move the sign away, since -INT64_MIN does not fit 64 bits.
    const BigRational minOverMinusOne = R(INT64_MIN, -1);  // 2^63, held as two machine integers
    EXPECT_TRUE(minOverMinusOne.IsPositive());
    EXPECT_EQ(minOverMinusOne.ToDecimalString(0, &Base::Culture::Invariant()), "9223372036854775808");
    EXPECT_EQ(minOverMinusOne.ToDecimalString(2, &Base::Culture::Invariant()), "9223372036854775808.00");
    EXPECT_EQ(Stored(BigRational::Truncate(minOverMinusOne, 0, false)), "9223372036854775808 / 1");
    EXPECT_EQ(BigRational::ToBigInt(minOverMinusOne), BigInteger("9223372036854775808"));
    EXPECT_EQ(Stored(BigRational::Abs(R(INT64_MIN), false)), "9223372036854775808 / 1");
    EXPECT_EQ(Stored(BigRational::Reciprocal(R(1, INT64_MIN), false)), "-9223372036854775808 / 1");
    EXPECT_EQ(Stored(BigRational::Simplify(R(INT64_MIN, 2))), "-4611686018427387904 / 1");
    // The common divisor is 4, so -2^63 becomes -2^61 and -4 becomes -1. The negative denominator
    // is kept and not folded into the numerator.
    EXPECT_EQ(Stored(BigRational::Simplify(R(INT64_MIN, -4))), "-2305843009213693952 / -1");
    EXPECT_EQ(Stored(R(INT64_MIN) * R(-1)), "9223372036854775808 / 1");
    // Cross-multiplying gives 1 * -1 over 1 * INT64_MIN, so both parts stay negative and within 64
    // bits.
    EXPECT_EQ(Stored(R(1) / R(INT64_MIN, -1)), "-1 / -9223372036854775808");
    EXPECT_EQ(Stored(R(INT64_MIN) - R(1)), "-9223372036854775809 / 1");
    BigRational x = R(INT64_MIN);
    // Steps just outside the 64-bit range and back again, and the parts must be exact on both
    // sides of the limit.
    --x;
    EXPECT_EQ(Stored(x), "-9223372036854775809 / 1");
    ++x;
    EXPECT_EQ(Stored(x), "-9223372036854775808 / 1");
    // The values are -2^63 and -(2^63 - 1), only one apart, and the cross product INT64_MIN * -1
    // exceeds 64 bits. The next line is its mirror image on the positive side.
    EXPECT_TRUE(R(INT64_MIN, 1) < R(INT64_MAX, -1));
    EXPECT_TRUE(R(INT64_MIN, -1) > R(INT64_MAX, 1));
    EXPECT_EQ(R(INT64_MIN, INT64_MIN), R(1));
}
