// FloatText against the standard library's to_chars and from_chars, where it has them: numbers as the
// files hold them (positions, frame times, random bit patterns over every exponent).

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/BitCast.h"
#include "base/FloatText.h"

namespace {

// Game-like values: positions and times of a few metres and seconds with full double digits.
std::vector<double> Typical() {
    // The fixed seed makes every call return the same 4096 numbers, so the benchmarks that call
    // this separately still work on equal input.
    std::mt19937_64 rng(1);
    std::uniform_real_distribution<double> d(-50.0, 50.0);
    std::vector<double> v(4096);
    for (double& x : v)
        x = d(rng);
    return v;
}

// Reads random 64-bit patterns as doubles, which spreads the values evenly over the exponents
// rather than over a range, so very large and very small magnitudes are as common as ordinary
// ones.
std::vector<double> AnyBits() {
    std::mt19937_64 rng(2);
    std::vector<double> v;
    while (v.size() < 4096) {
        const double x = Base::BitCast<double>(std::uint64_t(rng()));
        // An exponent field of all ones means infinity or NaN; that is about 1 pattern in 2048, so
        // the loop draws only a few more than 4096.
        if (std::isfinite(x)) v.push_back(x);
    }
    return v;
}

std::vector<float> TypicalFloats() {
    std::vector<float> v;
    for (double d : Typical())
        v.push_back(float(d));
    return v;
}

// The texts come from FloatText's own shortest form, so the reading benchmarks parse what the
// formatter writes.
template <class Real>
std::vector<std::string> Texts(const std::vector<Real>& values) {
    std::vector<std::string> out;
    for (Real v : values)
        out.push_back(Base::FloatText::Shortest(v));
    return out;
}

// Values must not be empty, because the index is taken modulo its size: with 4096 values, pass
// 4096 starts again at index 0.
template <class Values>
void Format(benchmark::State& state, const Values& values) {
    char buffer[64];
    std::size_t i = 0;
    for (auto _ : state) {
        auto r = Base::FloatText::ToChars(buffer, buffer + sizeof buffer, values[i++ % values.size()]);
        // Using the end pointer keeps the compiler from dropping the conversion as unused work.
        benchmark::DoNotOptimize(r.ptr);
    }
}

// Real appears in no parameter type, so callers have to name it, as in Parse<float>.
template <class Real>
void Parse(benchmark::State& state, const std::vector<std::string>& texts) {
    std::size_t i = 0;
    Real v = 0;
    for (auto _ : state) {
        const std::string& t = texts[i++ % texts.size()];
        Base::FloatText::FromChars(t.data(), t.data() + t.size(), v);
        benchmark::DoNotOptimize(v);
    }
}

void BM_ShortestTypicalDouble(benchmark::State& state) {
    // The library may call this function several times while it settles the iteration count; the
    // static builds the input once, ahead of the timed loop.
    static const auto values = Typical();
    Format(state, values);
}
void BM_ShortestAnyDouble(benchmark::State& state) {
    static const auto values = AnyBits();
    Format(state, values);
}
void BM_ShortestTypicalFloat(benchmark::State& state) {
    static const auto values = TypicalFloats();
    Format(state, values);
}
void BM_ReadTypicalDouble(benchmark::State& state) {
    static const auto texts = Texts(Typical());
    Parse<double>(state, texts);
}
void BM_ReadAnyDouble(benchmark::State& state) {
    static const auto texts = Texts(AnyBits());
    Parse<double>(state, texts);
}
void BM_ReadTypicalFloat(benchmark::State& state) {
    static const auto texts = Texts(TypicalFloats());
    Parse<float>(state, texts);
}
BENCHMARK(BM_ShortestTypicalDouble);
BENCHMARK(BM_ShortestAnyDouble);
BENCHMARK(BM_ShortestTypicalFloat);
BENCHMARK(BM_ReadTypicalDouble);
BENCHMARK(BM_ReadAnyDouble);
BENCHMARK(BM_ReadTypicalFloat);

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// Repeats the loop of Format with std::to_chars, which without a format or precision also gives
// the shortest text that reads back exactly.
void BM_StdShortestTypicalDouble(benchmark::State& state) {
    static const auto values = Typical();
    char buffer[64];
    std::size_t i = 0;
    for (auto _ : state) {
        auto r = std::to_chars(buffer, buffer + sizeof buffer, values[i++ % values.size()]);
        benchmark::DoNotOptimize(r.ptr);
    }
}
void BM_StdReadTypicalDouble(benchmark::State& state) {
    // These are the same strings BM_ReadTypicalDouble parses, so the two results differ by parser
    // and not by input.
    static const auto texts = Texts(Typical());
    std::size_t i = 0;
    double v = 0;
    for (auto _ : state) {
        const std::string& t = texts[i++ % texts.size()];
        std::from_chars(t.data(), t.data() + t.size(), v);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_StdShortestTypicalDouble);
BENCHMARK(BM_StdReadTypicalDouble);
#endif

}  // namespace
