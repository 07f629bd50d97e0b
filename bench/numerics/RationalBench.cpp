// Rational arithmetic against the same unreduced formulas computed directly on GMP integers: the
// small-value form must beat the baseline clearly, the GMP form must stay close to it.
#include <benchmark/benchmark.h>
#include <gmpxx.h>

#include <cstddef>
#include <random>
#include <vector>

#include "numerics/BigRational.h"

using Thistle::Numerics::BigInteger;
using Thistle::Numerics::BigRational;

namespace {

constexpr std::size_t kCount = 1024;  // a power of two, cycled through with a mask

// Index i means the same pair throughout: a[i] is an[i]/ad[i] and b[i] is bn[i]/bd[i]. The
// rational benchmarks read a and b, the baselines the four integer vectors.
struct Operands {
    std::vector<BigRational> a, b;
    std::vector<mpz_class> an, ad, bn, bd;
};

// Setting the top bit also rules out zero, so the result can serve as a denominator. bits must be
// at least 1, or bits - 1 wraps round.
mpz_class RandomBits(gmp_randclass& rng, unsigned bits) {
    mpz_class v = rng.get_z_bits(bits);
    mpz_setbit(v.get_mpz_t(), bits - 1);  // exactly `bits` bits
    return v;
}

// Fills v as numerator, denominator, numerator, denominator, so an even k is a numerator. Both
// generators have fixed seeds, which keeps the operands equal from run to run.
Operands Make(bool large) {
    Operands o;
    std::mt19937_64 small(42);
    gmp_randclass rng(gmp_randinit_default);
    rng.seed(42);
    for (std::size_t i = 0; i < kCount; ++i) {
        mpz_class v[4];
        for (int k = 0; k < 4; ++k) {
            if (large) {
                v[k] = RandomBits(rng, 1000);
                // Only numerators change sign, about half of them; denominators stay positive.
                if (k % 2 == 0 && small() % 2) v[k] = -v[k];
            } else {
                // Ordinary amounts: numerators and denominators well inside 32 bits, so sums and products
                // stay in the machine form.
                v[k] = static_cast<long>(small() % 2000001) - (k % 2 == 0 ? 1000000 : 0);
                // A zero denominator would make no valid fraction. With 7 in its place, numerators
                // lie in -1000000..1000000 and denominators in 1..2000000, so a cross-multiplied
                // sum stays within 4 x 10^12 in each part, far inside 64 bits.
                if (v[k] == 0) v[k] = 7;
            }
        }
        o.an.push_back(v[0]);
        o.ad.push_back(v[1]);
        o.bn.push_back(v[2]);
        o.bd.push_back(v[3]);
        o.a.emplace_back(BigInteger(v[0]), BigInteger(v[1]));
        o.b.emplace_back(BigInteger(v[2]), BigInteger(v[3]));
    }
    return o;
}

// The table is built on the first call and shared afterwards, so a rational benchmark and its
// baseline see the same operands. Callers fetch it before their timed loop, which keeps the
// building out of the measurement.
const Operands& SmallOperands() {
    static const Operands o = Make(false);
    return o;
}

const Operands& LargeOperands() {
    static const Operands o = Make(true);
    return o;
}

// Op is a template parameter, so the lambda can be inlined instead of being called through a
// pointer. Creating and destroying the result is part of each timed iteration.
template <class Op>
void RunRational(benchmark::State& state, const Operands& o, Op op) {
    std::size_t i = 0;
    for (auto _ : state) {
        BigRational r = op(o.a[i], o.b[i]);
        benchmark::DoNotOptimize(r);
        // The mask wraps the index without a division: 1023 + 1 = 1024, and 1024 & 1023 = 0.
        i = (i + 1) & (kCount - 1);
    }
}

void BM_RationalAddSmall(benchmark::State& state) {
    RunRational(state, SmallOperands(), [](const BigRational& a, const BigRational& b) { return a + b; });
}

void BM_MpzBaselineAddSmall(benchmark::State& state) {
    const Operands& o = SmallOperands();
    std::size_t i = 0;
    for (auto _ : state) {
        // Cross-multiplied with no common divisor taken out: 1/2 + 1/2 gives 4/4.
        mpz_class n = o.an[i] * o.bd[i] + o.bn[i] * o.ad[i];
        mpz_class d = o.ad[i] * o.bd[i];
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(d);
        i = (i + 1) & (kCount - 1);
    }
}

void BM_RationalMulSmall(benchmark::State& state) {
    RunRational(state, SmallOperands(), [](const BigRational& a, const BigRational& b) { return a * b; });
}

void BM_MpzBaselineMulSmall(benchmark::State& state) {
    const Operands& o = SmallOperands();
    std::size_t i = 0;
    for (auto _ : state) {
        mpz_class n = o.an[i] * o.bn[i];
        mpz_class d = o.ad[i] * o.bd[i];
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(d);
        i = (i + 1) & (kCount - 1);
    }
}

void BM_RationalAddLarge(benchmark::State& state) {
    RunRational(state, LargeOperands(), [](const BigRational& a, const BigRational& b) { return a + b; });
}

// With parts of 1,000 bits, each product has 1,999 or 2,000 bits, so multiplying long integers
// dominates here.
void BM_MpzBaselineAddLarge(benchmark::State& state) {
    const Operands& o = LargeOperands();
    std::size_t i = 0;
    for (auto _ : state) {
        mpz_class n = o.an[i] * o.bd[i] + o.bn[i] * o.ad[i];
        mpz_class d = o.ad[i] * o.bd[i];
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(d);
        i = (i + 1) & (kCount - 1);
    }
}

void BM_RationalMulLarge(benchmark::State& state) {
    RunRational(state, LargeOperands(), [](const BigRational& a, const BigRational& b) { return a * b; });
}

void BM_MpzBaselineMulLarge(benchmark::State& state) {
    const Operands& o = LargeOperands();
    std::size_t i = 0;
    for (auto _ : state) {
        mpz_class n = o.an[i] * o.bn[i];
        mpz_class d = o.ad[i] * o.bd[i];
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(d);
        i = (i + 1) & (kCount - 1);
    }
}

// Comparing needs no result object at all in the machine form.
void BM_RationalCompareSmall(benchmark::State& state) {
    const Operands& o = SmallOperands();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(o.a[i] < o.b[i]);
        i = (i + 1) & (kCount - 1);
    }
}

void BM_RationalParseDecimal(benchmark::State& state) {
    for (auto _ : state) {
        BigRational r = BigRational::Parse("12345.678");
        benchmark::DoNotOptimize(r);
    }
}

// The value is 1234.567, which three decimals express exactly, so no digits are left to round.
void BM_RationalToDecimalString(benchmark::State& state) {
    const BigRational value(BigInteger(1234567), BigInteger(1000));
    for (auto _ : state)
        benchmark::DoNotOptimize(value.ToDecimalString(3));
}

}  // namespace

BENCHMARK(BM_RationalAddSmall);
BENCHMARK(BM_MpzBaselineAddSmall);
BENCHMARK(BM_RationalMulSmall);
BENCHMARK(BM_MpzBaselineMulSmall);
BENCHMARK(BM_RationalAddLarge);
BENCHMARK(BM_MpzBaselineAddLarge);
BENCHMARK(BM_RationalMulLarge);
BENCHMARK(BM_MpzBaselineMulLarge);
BENCHMARK(BM_RationalCompareSmall);
BENCHMARK(BM_RationalParseDecimal);
BENCHMARK(BM_RationalToDecimalString);
