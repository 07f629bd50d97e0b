// Reduced rational arithmetic against GMP's own canonical rationals (gmpxx mpq_class) on the same
// operands, in the same executable. Targets:
//   BM_RationalAddReduced64, BM_RationalMulReduced64: at least 5 x faster than BM_MpqAdd64, BM_MpqMul64;
//   BM_RationalAddReduced1000, BM_RationalMulReduced1000, BM_RunningSumReduced1000: at least as fast as
//     BM_MpqAdd1000, BM_MpqMul1000, BM_MpqRunningSum1000;
//   BM_RationalAddUnreduced64 (the plain operator): no allocation, at least 10 x faster than BM_MpqAdd64.
// Every benchmark counts the allocations GMP makes per iteration ("allocs"); the rational's small form
// makes none of its own. The operands are canonical fractions (reduced, positive denominators), as
// mpq_class requires; both sides check on the whole table that they agree before anything is timed.
#include <benchmark/benchmark.h>
#include <gmp.h>
#include <gmpxx.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "numerics/BigRational.h"

using Thistle::Numerics::BigInteger;
using Thistle::Numerics::BigRational;

namespace {

constexpr std::size_t kCount = 1024;  // a power of two, cycled through with a mask

// ---- GMP's allocations, counted ----

std::size_t gAllocations = 0;

void* CountedAlloc(std::size_t size) {
    ++gAllocations;
    return std::malloc(size);
}

void* CountedRealloc(void* block, std::size_t, std::size_t size) {
    ++gAllocations;
    return std::realloc(block, size);
}

void CountedFree(void* block, std::size_t) {
    std::free(block);
}

// Counts GMP's allocations while it lives and reports them per iteration. The counting functions
// allocate and free as GMP's defaults do, so blocks may cross from one to the other.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state) : state_(state) {
        mp_get_memory_functions(&alloc_, &realloc_, &free_);
        mp_set_memory_functions(CountedAlloc, CountedRealloc, CountedFree);
    }
    void Start() { start_ = gAllocations; }
    ~AllocationCounter() {
        const std::size_t made = gAllocations - start_;
        mp_set_memory_functions(alloc_, realloc_, free_);
        state_.counters["allocs"] =
            benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state_;
    void* (*alloc_)(std::size_t) = nullptr;
    void* (*realloc_)(void*, std::size_t, std::size_t) = nullptr;
    void (*free_)(void*, std::size_t) = nullptr;
    std::size_t start_ = 0;
};

// ---- operands ----

struct Operands {
    std::vector<BigRational> a, b;
    std::vector<mpq_class> qa, qb;
};

// A magnitude of exactly `bits` bits.
mpz_class RandomBits(gmp_randclass& rng, unsigned bits) {
    mpz_class v = rng.get_z_bits(bits);
    mpz_setbit(v.get_mpz_t(), bits - 1);
    return v;
}

mpq_class RandomFraction(gmp_randclass& rng, std::mt19937_64& signs, unsigned bits) {
    mpq_class q(RandomBits(rng, bits), RandomBits(rng, bits));
    if (signs() % 2) q = -q;
    q.canonicalize();
    return q;
}

BigRational FromMpq(const mpq_class& q) {
    BigRational r(BigInteger(q.get_num()), BigInteger(q.get_den()));
    r.Simplify();  // already in lowest terms: this only lets the value know it
    return r;
}

bool Same(const BigRational& r, const mpq_class& q) {
    return r.Numerator() == q.get_num() && r.Denominator() == q.get_den();
}

Operands Make(unsigned bits) {
    Operands o;
    gmp_randclass rng(gmp_randinit_default);
    rng.seed(20240611u + bits);
    std::mt19937_64 signs(bits);
    for (std::size_t i = 0; i < kCount; ++i) {
        o.qa.push_back(RandomFraction(rng, signs, bits));
        o.qb.push_back(RandomFraction(rng, signs, bits));
        o.a.push_back(FromMpq(o.qa.back()));
        o.b.push_back(FromMpq(o.qb.back()));
    }
    return o;
}

const Operands& Operands64() {
    static const Operands o = Make(63);
    return o;
}

const Operands& Operands1000() {
    static const Operands o = Make(1000);
    return o;
}

// Terms over one shared 1,000-bit denominator (each then in lowest terms), as amounts of one currency
// share their decimal denominators: the running sum stays near 1,000 bits however long it runs.
struct Terms {
    std::vector<BigRational> terms;
    std::vector<mpq_class> qterms;
};

const Terms& SumTerms() {
    static const Terms t = [] {
        Terms out;
        gmp_randclass rng(gmp_randinit_default);
        rng.seed(77);
        std::mt19937_64 signs(77);
        const mpz_class den = RandomBits(rng, 1000);
        for (std::size_t i = 0; i < kCount; ++i) {
            mpq_class q(RandomBits(rng, 1000), den);
            if (signs() % 4 == 0) q = -q;
            q.canonicalize();
            out.qterms.push_back(q);
            out.terms.push_back(FromMpq(q));
        }
        return out;
    }();
    return t;
}

// ---- both sides must agree before they are timed ----

enum class Op { Add, Mul };

bool AgreeReduced(const Operands& o, Op op) {
    for (std::size_t i = 0; i < kCount; ++i) {
        const BigRational r = op == Op::Add ? BigRational::Add(o.a[i], o.b[i], true)
                                            : BigRational::Multiply(o.a[i], o.b[i], true);
        const mpq_class q = op == Op::Add ? mpq_class(o.qa[i] + o.qb[i]) : mpq_class(o.qa[i] * o.qb[i]);
        if (!Same(r, q)) return false;
    }
    return true;
}

void RationalReduced(benchmark::State& state, const Operands& o, Op op) {
    if (!AgreeReduced(o, op)) {
        state.SkipWithError("the reduced result differs from mpq_class");
        return;
    }
    AllocationCounter counter(state);
    BigRational r;
    std::size_t i = 0;
    counter.Start();
    for (auto _ : state) {
        r = op == Op::Add ? BigRational::Add(o.a[i], o.b[i], true)
                          : BigRational::Multiply(o.a[i], o.b[i], true);
        benchmark::DoNotOptimize(r);
        i = (i + 1) & (kCount - 1);
    }
}

void Mpq(benchmark::State& state, const Operands& o, Op op) {
    AllocationCounter counter(state);
    mpq_class r;
    std::size_t i = 0;
    counter.Start();
    for (auto _ : state) {
        if (op == Op::Add) {
            r = o.qa[i] + o.qb[i];
        } else {
            r = o.qa[i] * o.qb[i];
        }
        benchmark::DoNotOptimize(r);
        i = (i + 1) & (kCount - 1);
    }
}

// Each reduced operation beside its mpq_class baseline, under the names the targets use.
const bool kRegistered = [] {
    struct Pair {
        const char* rational;
        const char* mpq;
        Op op;
        const Operands& (*operands)();
        const char* target;
    };
    const Pair pairs[] = {
        {"BM_RationalAddReduced64", "BM_MpqAdd64", Op::Add, Operands64, "target: >= 5 x BM_MpqAdd64"},
        {"BM_RationalAddReduced1000", "BM_MpqAdd1000", Op::Add, Operands1000,
         "target: at least as fast as BM_MpqAdd1000"},
        {"BM_RationalMulReduced64", "BM_MpqMul64", Op::Mul, Operands64, "target: >= 5 x BM_MpqMul64"},
        {"BM_RationalMulReduced1000", "BM_MpqMul1000", Op::Mul, Operands1000,
         "target: at least as fast as BM_MpqMul1000"},
    };
    for (const Pair& p : pairs) {
        benchmark::RegisterBenchmark(p.rational, [p](benchmark::State& state) {
            RationalReduced(state, p.operands(), p.op);
            state.SetLabel(p.target);
        });
        benchmark::RegisterBenchmark(p.mpq, [p](benchmark::State& state) { Mpq(state, p.operands(), p.op); });
    }
    return true;
}();

// The plain operator: cross-multiplied, not reduced, so the result needs up to 127 bits a part.
void BM_RationalAddUnreduced64(benchmark::State& state) {
    const Operands& o = Operands64();
    for (std::size_t i = 0; i < kCount; ++i) {
        const BigRational r = o.a[i] + o.b[i];
        const mpz_class num = o.qa[i].get_num() * o.qb[i].get_den() + o.qb[i].get_num() * o.qa[i].get_den();
        const mpz_class den = o.qa[i].get_den() * o.qb[i].get_den();
        if (r.Numerator() != num || r.Denominator() != den) {
            state.SkipWithError("the sum is not the cross-multiplied formula");
            return;
        }
    }
    AllocationCounter counter(state);
    BigRational r;
    std::size_t i = 0;
    counter.Start();
    for (auto _ : state) {
        r = o.a[i] + o.b[i];
        benchmark::DoNotOptimize(r);
        i = (i + 1) & (kCount - 1);
    }
    state.SetLabel("target: allocs 0, >= 10 x BM_MpqAdd64");
}

// sum = sum + term, reduced every term, in place; the sum starts again at zero each time the table
// of terms comes round, so both sides do the same work however many iterations they run.
void BM_RunningSumReduced1000(benchmark::State& state) {
    const Terms& t = SumTerms();
    BigRational check(0);
    mpq_class qcheck = 0;
    for (std::size_t i = 0; i < kCount; ++i) {
        check.Add(t.terms[i], true);
        qcheck += t.qterms[i];
        if (!Same(check, qcheck)) {
            state.SkipWithError("the running sum differs from mpq_class");
            return;
        }
    }
    AllocationCounter counter(state);
    BigRational sum(0);
    std::size_t i = 0;
    counter.Start();
    for (auto _ : state) {
        sum.Add(t.terms[i], true);
        benchmark::DoNotOptimize(sum);
        i = (i + 1) & (kCount - 1);
        if (i == 0) sum = BigRational(0);
    }
    state.SetLabel("target: at least as fast as BM_MpqRunningSum1000");
}

void BM_MpqRunningSum1000(benchmark::State& state) {
    const Terms& t = SumTerms();
    AllocationCounter counter(state);
    mpq_class sum = 0;
    std::size_t i = 0;
    counter.Start();
    for (auto _ : state) {
        sum += t.qterms[i];
        benchmark::DoNotOptimize(sum);
        i = (i + 1) & (kCount - 1);
        if (i == 0) sum = 0;
    }
}

}  // namespace

BENCHMARK(BM_RationalAddUnreduced64);
BENCHMARK(BM_RunningSumReduced1000);
BENCHMARK(BM_MpqRunningSum1000);
