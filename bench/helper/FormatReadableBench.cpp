// The compact count text of the number displays, which redraw their labels every frame: one
// FormatFloatToReadableString of a random value below 2^31 (target: at most 100 ns).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "helper/GameUtility.h"

namespace {

void BM_FormatReadable(benchmark::State& state) {
    // Values drawn up front, uniformly below 2^31.
    std::mt19937 generator(12345);
    std::uniform_real_distribution<float> draw(0.0f, 2147483648.0f);
    std::vector<float> values(4096);
    for (float& v : values)
        v = draw(generator);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Bramble::Helper::GameUtility::FormatFloatToReadableString(values[i]));
        i = (i + 1) & (values.size() - 1);
    }
}
BENCHMARK(BM_FormatReadable);

}  // namespace
