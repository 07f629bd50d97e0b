// Per-frame costs of the engine core: component updates and routines.

#include <benchmark/benchmark.h>

#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/routine/internal/RoutineSchedulerAccess.h"
#include "platform/scene/GameObject.h"

using namespace Engine;

namespace {

WorldOptions BenchOptions() {
    WorldOptions o;
    o.volatilePreferences = true;
    return o;
}

class Spinner : public Component {
public:
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

class Idle : public Component {};

// One frame with 10,000 components that override Update; reported per Update call.
void BM_Update10k(benchmark::State& state) {
    World world(BenchOptions());
    constexpr int kCount = 10000;
    for (int i = 0; i < kCount / 10; ++i) {
        GameObject* o = GameObject::Create("o");
        for (int k = 0; k < 10; ++k)
            o->AddComponent<Spinner>();
    }
    world.Frame();
    for (auto _ : state)
        world.Frame();
    state.SetItemsProcessed(state.iterations() * kCount);
    state.counters["ns_per_update"] = benchmark::Counter(
        double(kCount) * double(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_Update10k)->Unit(benchmark::kMicrosecond);

Routine Sleeper() {
    co_await WaitForSeconds(1e9);
}

// One frame with 100,000 routines waiting on timers that are not due: the cost must not grow with
// their number (compare with the empty frame below).
void BM_SleepingRoutines100k(benchmark::State& state) {
    World world(BenchOptions());
    auto* host = GameObject::Create("host")->AddComponent<Idle>();
    for (int i = 0; i < state.range(0); ++i)
        host->StartRoutine(Sleeper());
    world.Frame();
    for (auto _ : state)
        world.Frame();
    state.counters["routines"] = double(world.Routines().LiveCount());
}
BENCHMARK(BM_SleepingRoutines100k)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);

Routine OneFrame() {
    co_await NextFrame();
}

// ---- the floor: the least a pooled C++20 coroutine that waits one frame can cost ----

// Frames from a free list of fixed-size blocks, as the engine's FramePool does.
class FloorPool {
public:
    static void* Allocate(std::size_t size) {
        if (size > kBlock) return ::operator new(size);
        if (!free_) Refill();
        Block* b = free_;
        free_ = b->next;
        return b;
    }
    static void Free(void* p, std::size_t size) {
        if (size > kBlock) return ::operator delete(p);
        auto* b = static_cast<Block*>(p);
        b->next = free_;
        free_ = b;
    }

private:
    static constexpr std::size_t kBlock = 256;
    struct Block {
        Block* next;
    };
    static void Refill() {
        chunks_.emplace_back(new std::byte[kBlock * 64]);
        for (int i = 0; i < 64; ++i) {
            auto* b = reinterpret_cast<Block*>(chunks_.back().get() + i * kBlock);
            b->next = free_;
            free_ = b;
        }
    }
    static inline Block* free_ = nullptr;
    static inline std::vector<std::unique_ptr<std::byte[]>> chunks_;
};

// The waiting list of one frame: the handles of the coroutines to resume next frame.
std::vector<std::coroutine_handle<>> gFloorNextFrame;

struct FloorTask {
    struct promise_type {
        FloorTask get_return_object() { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }  // runs at once to its first wait
        std::suspend_never final_suspend() noexcept { return {}; }    // the frame goes back on its end
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
        static void* operator new(std::size_t size) { return FloorPool::Allocate(size); }
        static void operator delete(void* p, std::size_t size) { FloorPool::Free(p, size); }
    };
};

struct FloorNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { gFloorNextFrame.push_back(h); }
    void await_resume() const noexcept {}
};

FloorTask FloorOneFrame() {
    co_await FloorNextFrame();
}

void FloorResumeFrame() {
    static std::vector<std::coroutine_handle<>> work;
    work.swap(gFloorNextFrame);
    for (std::coroutine_handle<> h : work)
        h.resume();
    work.clear();
}

// The same batch as BM_RoutineStart on that minimal coroutine: BM_RoutineStart's target is at most
// twice this.
void BM_CoroutineFloor(benchmark::State& state) {
    constexpr int kBatch = 1000;
    gFloorNextFrame.reserve(kBatch);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            FloorOneFrame();
        FloorResumeFrame();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.counters["ns_per_routine"] = benchmark::Counter(
        double(kBatch) * double(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_CoroutineFloor)->Unit(benchmark::kMicrosecond);

// Starting a routine that waits one frame, and its end. Target: at most twice BM_CoroutineFloor.
void BM_RoutineStart(benchmark::State& state) {
    World world(BenchOptions());
    auto* host = GameObject::Create("host")->AddComponent<Idle>();
    RoutineScheduler& s = world.Routines();
    constexpr int kBatch = 1000;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            s.Start(host, OneFrame());
        RoutineSchedulerAccess::ResumeFrame(s);  // ends them all
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.counters["ns_per_routine"] = benchmark::Counter(
        double(kBatch) * double(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    state.SetLabel("target: <= 2 x BM_CoroutineFloor");
}
BENCHMARK(BM_RoutineStart)->Unit(benchmark::kMicrosecond);

}  // namespace
