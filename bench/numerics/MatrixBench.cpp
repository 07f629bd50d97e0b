// The determinant by cofactor expansion: a 12 x 12 complex matrix (target: at most 10 ms), with the
// smaller sizes beside it to show how the cost grows, and the cross product that rests on it.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "numerics/Matrix.h"
#include "numerics/Vector.h"

namespace {

using Thistle::Numerics::Complex;
using Thistle::Numerics::Matrix;
using Thistle::Numerics::Vector;

// The generator is seeded afresh with the same constant on each call, so a given n yields the same
// matrix every time. The 12 x 12 determinant and reciprocal benchmarks therefore work on identical
// entries.
Matrix RandomMatrix(int n) {
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> part(-10.0, 10.0);
    Matrix m(n, n);
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y)
            m(x, y) = Complex(part(rng), part(rng));
    }
    return m;
}

void BM_Determinant12(benchmark::State& state) {
    const Matrix m = RandomMatrix(12);
    for (auto _ : state)
        benchmark::DoNotOptimize(m.Determinant());
    state.SetLabel("target <= 10 ms");
}
BENCHMARK(BM_Determinant12)->Unit(benchmark::kMillisecond);

void BM_Determinant(benchmark::State& state) {
    const Matrix m = RandomMatrix(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(m.Determinant());
}
// Runs n = 4, 8, 12 and 16; the size reaches the benchmark through state.range(0).
BENCHMARK(BM_Determinant)->DenseRange(4, 16, 4)->Unit(benchmark::kMicrosecond);

// A cross product in n dimensions takes n - 1 vectors, hence seven vectors of eight components.
// The two numbers must change together.
void BM_CrossProduct8(benchmark::State& state) {
    std::mt19937_64 rng(99);
    std::uniform_real_distribution<double> part(-10.0, 10.0);
    std::vector<Vector> vectors;
    for (int i = 0; i < 7; ++i) {
        std::vector<double> components(8);
        for (double& c : components)
            c = part(rng);
        vectors.emplace_back(std::move(components));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Vector::CrossProduct(vectors));
}
BENCHMARK(BM_CrossProduct8)->Unit(benchmark::kMicrosecond);

// The matrix is built before the loop, so only the reciprocal is timed.
void BM_Reciprocal12(benchmark::State& state) {
    const Matrix m = RandomMatrix(12);
    for (auto _ : state)
        benchmark::DoNotOptimize(Matrix::Reciprocal(m));
}
BENCHMARK(BM_Reciprocal12)->Unit(benchmark::kMicrosecond);

}  // namespace
