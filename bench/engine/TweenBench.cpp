// Per-frame and per-creation costs of the tween engine.
//
// Allocations are counted by replacing the global operator new of this program (engine_bench), so
// BM_TweenCreate can show that a warm tween engine makes and starts tweens without the heap.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "platform/engine/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

using namespace Engine;

namespace {

size_t gAllocations = 0;

void* Allocate(size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(size_t size, std::align_val_t align) {
    ++gAllocations;
    size_t a = static_cast<size_t>(align);
    size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(size_t size) {
    return Allocate(size);
}
void* operator new[](size_t size) {
    return Allocate(size);
}
void* operator new(size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

WorldOptions BenchOptions() {
    WorldOptions o;
    o.volatilePreferences = true;
    return o;
}

benchmark::Counter PerItem(double items) {
    return benchmark::Counter(items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                              benchmark::Counter::kIs1000);
}

// One frame with 64,000 running float tweens, each through its own getter and setter.
void BM_FloatTweens64k(benchmark::State& state) {
    World world(BenchOptions());
    constexpr int kCount = 64000;
    std::vector<float> values(kCount);
    for (int i = 0; i < kCount; ++i) {
        float* v = &values[size_t(i)];
        Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f + float(i % 7), 1e6f);
    }
    world.Frame();  // they start here
    for (auto _ : state) {
        world.Frame();
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    state.counters["ns_per_tween"] = PerItem(double(kCount) * double(state.iterations()));
    state.counters["running"] = double(Tweens::ActiveCount());
}
BENCHMARK(BM_FloatTweens64k)->Unit(benchmark::kMicrosecond);

// One frame with 50,000 running world-position tweens, each on its own root transform.
void BM_MoveTweens50k(benchmark::State& state) {
    World world(BenchOptions());
    constexpr int kCount = 50000;
    for (int i = 0; i < kCount; ++i) {
        Transform* t = GameObject::Create("mover")->GetTransform();
        t->SetPosition({float(i % 100), 0, float(i / 100)});
        Tweens::Move(t, {float(i % 100), 10, float(i / 100) + 5}, 1e6f);
    }
    world.Frame();
    for (auto _ : state)
        world.Frame();
    state.SetItemsProcessed(state.iterations() * kCount);
    state.counters["ns_per_tween"] = PerItem(double(kCount) * double(state.iterations()));
    state.counters["running"] = double(Tweens::ActiveCount());
}
BENCHMARK(BM_MoveTweens50k)->Unit(benchmark::kMicrosecond);

// The same with the tweens made in a shuffled order of their transforms, as a game makes them over
// its life: the walk meets its targets scattered over the heap, which only the prefetch hides.
void BM_MoveTweens50kScattered(benchmark::State& state) {
    World world(BenchOptions());
    constexpr int kCount = 50000;
    std::vector<Transform*> movers;
    for (int i = 0; i < kCount; ++i)
        movers.push_back(GameObject::Create("mover")->GetTransform());
    uint32_t x = 12345;
    for (int i = kCount - 1; i > 0; --i) {
        x = x * 1103515245u + 12345u;
        std::swap(movers[size_t(i)], movers[size_t(x % uint32_t(i + 1))]);
    }
    for (int i = 0; i < kCount; ++i)
        Tweens::Move(movers[size_t(i)], {float(i % 100), 10, float(i / 100) + 5}, 1e6f);
    world.Frame();
    for (auto _ : state)
        world.Frame();
    state.SetItemsProcessed(state.iterations() * kCount);
    state.counters["ns_per_tween"] = PerItem(double(kCount) * double(state.iterations()));
}
BENCHMARK(BM_MoveTweens50kScattered)->Unit(benchmark::kMicrosecond);

// Creating and starting one position tween (in batches: make 1,000, then the tween phase starts
// them; being shorter than a frame they also land and end there). Once warm it must not allocate.
void BM_TweenCreate(benchmark::State& state) {
    World world(BenchOptions());
    Transform* t = GameObject::Create("mover")->GetTransform();
    TweenManager& tweens = TweenManager::Of(world);
    constexpr int kBatch = 1000;
    constexpr float kFrame = 1.0f / 60.0f;
    for (int warm = 0; warm < 3; ++warm) {
        for (int i = 0; i < kBatch; ++i)
            Tweens::Move(t, {1, 2, 3}, 0.001f);
        tweens.Update(kFrame, kFrame);
    }
    const size_t before = gAllocations;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            benchmark::DoNotOptimize(Tweens::Move(t, {float(i), 2, 3}, 0.001f));
        tweens.Update(kFrame, kFrame);
    }
    const size_t allocations = gAllocations - before;  // read before the counters below allocate
    const double made = double(kBatch) * double(state.iterations());
    state.SetItemsProcessed(int64_t(made));
    state.counters["ns_per_tween"] = PerItem(made);
    state.counters["allocs"] = double(allocations);
    state.counters["allocs_per_tween"] = double(allocations) / made;
}
BENCHMARK(BM_TweenCreate)->Unit(benchmark::kMicrosecond);

}  // namespace
