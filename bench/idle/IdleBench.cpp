// An idle session on the economy records against the same arithmetic written directly on GMP integers:
// a growing currency produces its income once per step, 100,000 steps, and buys an income upgrade
// every 100 steps (check, spend the cost, upgrade). Value and cost grow by the float factor 1.15 at
// each upgrade (unreduced, as exponential upgrades are), production and spending are reduced. The
// records must stay within 1.3x of the hand-written baseline.
//
// The baseline repeats the records' exact steps with the constants their float conversions give
// (1.0f is 10/10, 1.15f is 115/100, 50.0f is 5000/100, 0.0f is 0/10), so both end on the same
// fractions, part for part; each benchmark checks that on a short session before it times anything.
#include <benchmark/benchmark.h>
#include <gmpxx.h>

#include <cstddef>

#include "helper/idle/FactorType.h"
#include "helper/idle/GrowingCurrencyData.h"
#include "helper/idle/HugeNumber.h"
#include "numerics/BigRational.h"

using Bramble::Helper::Idle::FactorType;
using Bramble::Helper::Idle::GrowingCurrencyData;
using Thistle::Numerics::BigInteger;
using Thistle::Numerics::BigRational;

namespace {

constexpr int kSteps = 100000;
constexpr int kStepsPerUpgrade = 100;
constexpr int kCheckSteps = 2000;

struct Fraction {
    mpz_class num, den;
};

struct SessionEnd {
    Fraction amount, value, cost;
    int purchases = 0;
};

Fraction PartsOf(const BigRational& value) {
    return {value.Numerator(), value.Denominator()};
}

SessionEnd RunRecords(int steps) {
    GrowingCurrencyData gold;
    gold.initialAmount = 0;
    gold.productionIncome.initialValue = 1;
    gold.productionIncome.valueFactor = 1.15f;
    gold.productionIncome.valueFactorType = FactorType::Exponantial;
    gold.productionIncome.initialUpgradeCost = 50;
    gold.productionIncome.upgradeCostFactor = 1.15f;
    gold.productionIncome.upgradeCostFactorType = FactorType::Exponantial;
    gold.Init();
    int purchases = 0;
    for (int step = 1; step <= steps; ++step) {
        gold.Product(1);
        if (step % kStepsPerUpgrade == 0 && gold.CanBeUpgrade()) {
            gold.Spend(gold.productionIncome.GetUpgradeCost());
            gold.Upgrade();
            ++purchases;
        }
    }
    return {PartsOf(gold.GetAmount().GetValue()), PartsOf(gold.productionIncome.GetRationalValue()),
            PartsOf(gold.productionIncome.GetUpgradeCost().GetValue()), purchases};
}

// Divides both parts by their greatest common divisor; a zero numerator gets the denominator 1.
void Reduce(Fraction& f, mpz_class& g) {
    if (f.num == 0) {
        f.den = 1;
        return;
    }
    mpz_gcd(g.get_mpz_t(), f.num.get_mpz_t(), f.den.get_mpz_t());
    mpz_divexact(f.num.get_mpz_t(), f.num.get_mpz_t(), g.get_mpz_t());
    mpz_divexact(f.den.get_mpz_t(), f.den.get_mpz_t(), g.get_mpz_t());
}

SessionEnd RunBaseline(int steps) {
    const Fraction seconds{10, 10};
    const Fraction factor{115, 100};
    Fraction amount{0, 10};
    Fraction value{10, 10};
    Fraction cost{5000, 100};
    Fraction product;
    mpz_class t, u, g;
    int purchases = 0;
    for (int step = 1; step <= steps; ++step) {
        // amount += seconds * value: the product unreduced, the sum reduced.
        mpz_mul(product.num.get_mpz_t(), seconds.num.get_mpz_t(), value.num.get_mpz_t());
        mpz_mul(product.den.get_mpz_t(), seconds.den.get_mpz_t(), value.den.get_mpz_t());
        mpz_mul(t.get_mpz_t(), amount.num.get_mpz_t(), product.den.get_mpz_t());
        mpz_addmul(t.get_mpz_t(), product.num.get_mpz_t(), amount.den.get_mpz_t());
        mpz_swap(amount.num.get_mpz_t(), t.get_mpz_t());
        mpz_mul(amount.den.get_mpz_t(), amount.den.get_mpz_t(), product.den.get_mpz_t());
        Reduce(amount, g);
        if (step % kStepsPerUpgrade != 0) continue;
        // amount >= cost, by cross products (both denominators are positive).
        mpz_mul(t.get_mpz_t(), amount.num.get_mpz_t(), cost.den.get_mpz_t());
        mpz_mul(u.get_mpz_t(), cost.num.get_mpz_t(), amount.den.get_mpz_t());
        if (mpz_cmp(t.get_mpz_t(), u.get_mpz_t()) < 0) continue;
        // amount -= cost, reduced.
        mpz_sub(amount.num.get_mpz_t(), t.get_mpz_t(), u.get_mpz_t());
        mpz_mul(amount.den.get_mpz_t(), amount.den.get_mpz_t(), cost.den.get_mpz_t());
        Reduce(amount, g);
        // value *= factor and cost *= factor, unreduced.
        mpz_mul(value.num.get_mpz_t(), value.num.get_mpz_t(), factor.num.get_mpz_t());
        mpz_mul(value.den.get_mpz_t(), value.den.get_mpz_t(), factor.den.get_mpz_t());
        mpz_mul(cost.num.get_mpz_t(), cost.num.get_mpz_t(), factor.num.get_mpz_t());
        mpz_mul(cost.den.get_mpz_t(), cost.den.get_mpz_t(), factor.den.get_mpz_t());
        ++purchases;
    }
    return {amount, value, cost, purchases};
}

bool Same(const Fraction& a, const Fraction& b) {
    return a.num == b.num && a.den == b.den;
}

bool SameSessions(int steps) {
    const SessionEnd records = RunRecords(steps);
    const SessionEnd baseline = RunBaseline(steps);
    return Same(records.amount, baseline.amount) && Same(records.value, baseline.value) &&
           Same(records.cost, baseline.cost) && records.purchases == baseline.purchases;
}

double Bits(const mpz_class& z) {
    return static_cast<double>(mpz_sizeinbase(z.get_mpz_t(), 2));
}

void Report(benchmark::State& state, const SessionEnd& end) {
    state.counters["amount_num_bits"] = Bits(end.amount.num);
    state.counters["amount_den_bits"] = Bits(end.amount.den);
    state.counters["value_num_bits"] = Bits(end.value.num);
    state.counters["value_den_bits"] = Bits(end.value.den);
    state.counters["cost_num_bits"] = Bits(end.cost.num);
    state.counters["cost_den_bits"] = Bits(end.cost.den);
    state.counters["upgrades"] = end.purchases;
    state.counters["steps_per_s"] =
        benchmark::Counter(static_cast<double>(kSteps), benchmark::Counter::kIsIterationInvariantRate);
}

template <SessionEnd (*Run)(int)>
void Session(benchmark::State& state) {
    if (!SameSessions(kCheckSteps)) {
        state.SkipWithError("the records and the baseline end on different fractions");
        return;
    }
    SessionEnd end;
    for (auto _ : state) {
        end = Run(kSteps);
        benchmark::DoNotOptimize(end);
    }
    Report(state, end);
}

void BM_IdleSession(benchmark::State& state) {
    Session<RunRecords>(state);
}

void BM_IdleSessionMpzBaseline(benchmark::State& state) {
    Session<RunBaseline>(state);
}

}  // namespace

BENCHMARK(BM_IdleSession)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleSessionMpzBaseline)->Unit(benchmark::kMillisecond);
