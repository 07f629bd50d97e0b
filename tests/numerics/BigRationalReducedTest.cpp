// The reduced operations and the compound forms give exactly the parts the plain formulas give: the
// reduced ones those of the cross-multiplied result divided by its greatest common divisor (signs where
// they fell), the compound ones those of the operators, on every form of operand and when aliased.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "numerics/BigRational.h"

using Thistle::Numerics::BigInteger;
using Thistle::Numerics::BigRational;

namespace {

BigInteger Big(const char* digits) {
    return BigInteger(digits);
}

BigRational Q(const BigInteger& num, const BigInteger& den) {
    return BigRational(num, den);
}

BigRational Q(std::int64_t num, std::int64_t den) {
    return BigRational(num, den);
}

// Operands of every form: machine parts in and out of lowest terms, negative denominators, zero
// numerators over other denominators than 1, the smallest 64-bit integer, parts of 65 to 127 bits that
// are held inline, parts beyond that in GMP integers, and pairs sharing large factors.
std::vector<BigRational> Operands() {
    const BigInteger p61 = Big("2305843009213693951");                    // 2^61 - 1, a prime
    const BigInteger w = Big("85070591730234615865843651857942052863");   // 2^126 - 1
    const BigInteger g = Big("340282366920938463463374607431768211507");  // beyond 128 bits
    std::vector<BigRational> v = {
        Q(1, 2),
        Q(2, 4),
        Q(-6, 4),
        Q(6, -4),
        Q(-3, -9),
        Q(0, 1),
        Q(0, 7),
        Q(0, -5),
        Q(5, 1),
        Q(-5, -1),
        Q(7, 3),
        Q(INT64_MIN, 1),
        Q(1, INT64_MIN),
        Q(INT64_MIN, INT64_MIN),
        Q(INT64_MAX, 2),
        Q(INT64_MIN + 1, INT64_MAX),
        Q(p61 * 3, p61 * 5),
        Q(p61, BigInteger(p61 - 2)),
        Q(w, 3),
        Q(BigInteger(-w), w * 1),
        Q(BigInteger(w * 7), BigInteger(w * 2)),
        Q(g, BigInteger(g + 2)),
        Q(BigInteger(-g * g), BigInteger(g * 6)),
        Q(BigInteger(g * 10), BigInteger(-g * 4)),
        Q(BigInteger(g * g * g), 12),
    };
    // The same values once more, reduced by Simplify first, as results of reduced operations are.
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i)
        v.push_back(BigRational::Simplify(v[i]));
    std::mt19937_64 rng(2024);
    for (int i = 0; i < 24; ++i) {
        auto part = [&](bool nonZero) {
            BigInteger x = BigInteger(static_cast<long>(rng() >> (rng() % 64)));
            if (rng() % 3 == 0) x *= BigInteger(static_cast<long>(rng() >> 1));
            if (rng() % 5 == 0) x *= x * x;
            if (rng() % 2) x = -x;
            return nonZero && x == 0 ? BigInteger(11) : x;
        };
        const BigInteger common = BigInteger(static_cast<long>(rng() % 1000 + 1));
        BigRational r = Q(part(false) * common, part(true) * common);
        if (rng() % 2) r.Simplify();
        v.push_back(r);
    }
    return v;
}

struct Parts {
    BigInteger num, den;
};

// The plain formula, then divided by the greatest common divisor of its parts with their signs kept; a
// zero numerator gets the denominator 1.
Parts Reference(char op, const BigRational& a, const BigRational& b) {
    const BigInteger an = a.Numerator(), ad = a.Denominator(), bn = b.Numerator(), bd = b.Denominator();
    Parts r;
    switch (op) {
        case '+':
            r = {an * bd + bn * ad, ad * bd};
            break;
        case '-':
            r = {an * bd - bn * ad, ad * bd};
            break;
        case '*':
            r = {an * bn, ad * bd};
            break;
        default:
            r = {an * bd, ad * bn};
            break;
    }
    if (r.num == 0) return {0, 1};
    BigInteger g;
    mpz_gcd(g.get_mpz_t(), r.num.get_mpz_t(), r.den.get_mpz_t());
    mpz_divexact(r.num.get_mpz_t(), r.num.get_mpz_t(), g.get_mpz_t());
    mpz_divexact(r.den.get_mpz_t(), r.den.get_mpz_t(), g.get_mpz_t());
    return r;
}

::testing::AssertionResult Is(const BigRational& got, const Parts& want) {
    if (got.Numerator() == want.num && got.Denominator() == want.den) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got << ", want " << want.num << " / " << want.den;
}

::testing::AssertionResult Same(const BigRational& got, const BigRational& want) {
    return Is(got, {want.Numerator(), want.Denominator()});
}

struct Operation {
    char op;
    std::function<BigRational(const BigRational&, const BigRational&, bool)> named;
    std::function<BigRational&(BigRational&, const BigRational&, bool)> inPlace;
    std::function<BigRational(const BigRational&, const BigRational&)> plain;
    std::function<BigRational&(BigRational&, const BigRational&)> compound;
};

const std::vector<Operation>& Operations() {
    static const std::vector<Operation> ops = {
        {'+', [](auto& a, auto& b, bool s) { return BigRational::Add(a, b, s); },
         [](BigRational& x, const BigRational& b, bool s) -> BigRational& { return x.Add(b, s); },
         [](auto& a, auto& b) { return a + b; },
         [](BigRational& x, const BigRational& b) -> BigRational& { return x += b; }},
        {'-', [](auto& a, auto& b, bool s) { return BigRational::Subtract(a, b, s); },
         [](BigRational& x, const BigRational& b, bool s) -> BigRational& { return x.Subtract(b, s); },
         [](auto& a, auto& b) { return a - b; },
         [](BigRational& x, const BigRational& b) -> BigRational& { return x -= b; }},
        {'*', [](auto& a, auto& b, bool s) { return BigRational::Multiply(a, b, s); },
         [](BigRational& x, const BigRational& b, bool s) -> BigRational& { return x.Multiply(b, s); },
         [](auto& a, auto& b) { return a * b; },
         [](BigRational& x, const BigRational& b) -> BigRational& { return x *= b; }},
        {'/', [](auto& a, auto& b, bool s) { return BigRational::Divide(a, b, s); },
         [](BigRational& x, const BigRational& b, bool s) -> BigRational& { return x.Divide(b, s); },
         [](auto& a, auto& b) { return a / b; },
         [](BigRational& x, const BigRational& b) -> BigRational& { return x /= b; }},
    };
    return ops;
}

}  // namespace

TEST(BigRationalReducedTest, ReducedOperationsGiveTheReducedFormulaOnEveryForm) {
    const std::vector<BigRational> operands = Operands();
    for (const Operation& op : Operations()) {
        for (const BigRational& a : operands) {
            for (const BigRational& b : operands) {
                if (op.op == '/' && b.IsZero()) continue;
                SCOPED_TRACE(a.ToString() + " " + op.op + " " + b.ToString());
                const Parts want = Reference(op.op, a, b);
                ASSERT_TRUE(Is(op.named(a, b, true), want));
                BigRational x = a;
                ASSERT_TRUE(Is(op.inPlace(x, b, true), want));
                ASSERT_TRUE(Is(x, want));
                // A result of a reduced operation, used again, is taken as reduced: it must be.
                ASSERT_TRUE(Is(op.named(x, BigRational(1), true), Reference(op.op, x, BigRational(1))));
            }
        }
    }
}

TEST(BigRationalReducedTest, CompoundFormsGiveTheOperatorsParts) {
    const std::vector<BigRational> operands = Operands();
    const auto mod = [](BigRational& x, const BigRational& b) -> BigRational& { return x %= b; };
    for (const BigRational& a : operands) {
        for (const BigRational& b : operands) {
            SCOPED_TRACE(a.ToString() + " , " + b.ToString());
            for (const Operation& op : Operations()) {
                BigRational x = a;
                ASSERT_TRUE(Same(op.compound(x, b), op.plain(a, b))) << op.op;
                BigRational y = a;
                ASSERT_TRUE(Same(op.inPlace(y, b, false), op.plain(a, b))) << op.op;
            }
            BigRational x = a;
            ASSERT_TRUE(Same(mod(x, b), a % b));
        }
    }
}

// x op= x and x.Op(x) read the value they are writing.
TEST(BigRationalReducedTest, AnOperandMayBeTheValueItself) {
    for (const BigRational& a : Operands()) {
        SCOPED_TRACE(a.ToString());
        for (const Operation& op : Operations()) {
            if (op.op == '/' && a.IsZero()) continue;
            BigRational x = a;
            EXPECT_TRUE(Same(op.compound(x, x), op.plain(a, a))) << op.op;
            BigRational y = a;
            EXPECT_TRUE(Is(op.inPlace(y, y, true), Reference(op.op, a, a))) << op.op;
        }
        if (a.IsZero()) continue;
        BigRational x = a;
        const BigRational& self = x;  // through a reference, as a caller holding one would
        x %= self;
        EXPECT_TRUE(Same(x, a % a));
    }
}

TEST(BigRationalReducedTest, SpecialValuesAndZeroDivisorsFollowTheOperators) {
    const std::vector<BigRational> values = {BigRational::NaN(),
                                             BigRational::PositiveInfinity(),
                                             BigRational::NegativeInfinity(),
                                             Q(0, 3),
                                             Q(0, -3),
                                             Q(5, 0),
                                             Q(6, -4),
                                             Q(BigInteger(Big("1") << 200), 3)};
    for (const Operation& op : Operations()) {
        for (const BigRational& a : values) {
            for (const BigRational& b : values) {
                SCOPED_TRACE(a.ToString() + " " + op.op + " " + b.ToString());
                const BigRational reduced = BigRational::Simplify(op.plain(a, b));
                EXPECT_EQ(op.named(a, b, true).ToString(), reduced.ToString());
                BigRational x = a;
                EXPECT_EQ(op.inPlace(x, b, true).ToString(), reduced.ToString());
                BigRational y = a;
                EXPECT_EQ(op.compound(y, b).ToString(), op.plain(a, b).ToString());
            }
        }
    }
}

// What a reduced value may become through other operations: each step's result is checked against a
// plain reduction, so a value that was in lowest terms and no longer is gets reduced again.
TEST(BigRationalReducedTest, AValueThatStopsBeingReducedIsReducedAgain) {
    struct Step {
        const char* what;
        std::function<void(BigRational&)> change;
    };
    const std::vector<Step> steps = {
        {"set numerator", [](BigRational& x) { x.SetNumerator(BigInteger(4) * x.Denominator()); }},
        {"set denominator", [](BigRational& x) { x.SetDenominator(x.Numerator() * 6); }},
        {"decrement to zero over -1",
         [](BigRational& x) {
             x = BigRational::Simplify(Q(-1, -1));
             --x;
         }},
        {"increment", [](BigRational& x) { ++x; }},
        {"negate", [](BigRational& x) { x.Negate(false); }},
        {"reciprocal", [](BigRational& x) { x = BigRational::Reciprocal(x, false); }},
        {"unreduced product", [](BigRational& x) { x *= Q(6, 6); }},
        {"copy of a reduced value", [](BigRational& x) { x = BigRational(BigRational::Simplify(Q(8, 12))); }},
        {"truncate", [](BigRational& x) { x = BigRational::Truncate(x, 3, false); }},
        {"parse", [](BigRational& x) { x = BigRational::Parse("2.50"); }},
    };
    for (const BigRational& start : {Q(3, 7), Q(-5, 1), Q(BigInteger(Big("1") << 140), 3)}) {
        BigRational x = BigRational::Simplify(start);
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.what) + " from " + x.ToString());
            step.change(x);
            const Parts lowest = Reference('+', x, Q(0, 1));
            EXPECT_TRUE(Is(BigRational::Simplify(x), lowest));
            EXPECT_TRUE(Is(BigRational::Add(x, Q(0, 1), true), lowest));
            EXPECT_TRUE(Is(BigRational::Multiply(x, Q(1, 1), true), Reference('*', x, Q(1, 1))));
            BigRational y = x;
            EXPECT_TRUE(Is(y.Subtract(Q(0, 1), true), lowest));
        }
    }
}

// The running sum of the idle economy: one value added to in place, reduced each term, stays equal to
// the sum of the terms.
TEST(BigRationalReducedTest, ARunningSumInPlaceEqualsTheSumOfItsTerms) {
    const BigInteger den = (BigInteger(1) << 300) + 7;
    BigRational sum = BigRational::Zero();
    BigRational plain = BigRational::Zero();
    for (int i = 1; i <= 200; ++i) {
        const BigRational term = Q(BigInteger(i) * ((BigInteger(1) << 290) + i), i % 3 ? den : BigInteger(i));
        sum.Add(term, true);
        plain = BigRational::Simplify(plain + term);
        ASSERT_TRUE(Same(sum, plain)) << i;
    }
}
