// Per-frame costs of the engine core: component updates and routines.

#include <benchmark/benchmark.h>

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

// Starting a routine that waits one frame, and its end.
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
}
BENCHMARK(BM_RoutineStart)->Unit(benchmark::kMicrosecond);

}  // namespace
