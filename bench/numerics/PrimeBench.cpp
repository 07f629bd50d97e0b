// The prime list: the first 100,000 primes from an empty list (target: at most 0.3 s).
#include <benchmark/benchmark.h>

#include "numerics/Prime.h"

namespace {

void BM_Primes100k(benchmark::State& state) {
    for (auto _ : state) {
        Thistle::Numerics::Prime primes(100000);
        benchmark::DoNotOptimize(primes.Count());
    }
    state.SetLabel("target <= 300 ms");
}
BENCHMARK(BM_Primes100k)->Unit(benchmark::kMillisecond);

}  // namespace
