// The game headless: a whole level played by the autoplay bot, and a frame of the finale (the
// busiest moment: beads on their way round the neck, confetti in the air).

#include <benchmark/benchmark.h>

#include <time.h>

#include <memory>

#include "game/LevelStart.h"
#include "game/NecklaceGameManager.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"
#include "tests/game/GameTestWorld.h"

using namespace Engine;
using GameTesting::GameTestWorld;

namespace {

// CPU seconds this process has used: the machine may be busy with other work, which wall time would
// count against the game.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Level 3 from the start-up scene to the bot's line after the win screen; one iteration per level.
// Counters: the level's game time (from the first frame to the line), the run's own time, the CPU
// time per level, and how many times faster than real time it plays on that CPU time.
void BM_HeadlessLevel(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    double gameSeconds = 0, runSeconds = 0, cpuSeconds = 0;
    int won = 0;
    for (auto _ : state) {
        double start = CpuSeconds();
        GameTestWorld w;
        w.LoadStartup();
        LevelStart::Install(w.World(), 3, nullptr);
        AutoplayBot::Settings s;
        s.levels = 1;
        auto report = std::make_shared<AutoplayBot::Report>();
        AutoplayBot::Create(w.World(), s, report);
        while (!w.World().QuitRequested() && Time::SinceStartAsDouble() < 120)
            w.Step();
        gameSeconds += Time::SinceStartAsDouble();
        runSeconds += report->gameSeconds;
        won += report->AllWon() ? 1 : 0;
        cpuSeconds += CpuSeconds() - start;
    }
    Log::SetConsoleEnabled(true);
    double n = double(state.iterations());
    state.counters["game_s"] = gameSeconds / n;
    state.counters["run_s"] = runSeconds / n;
    state.counters["cpu_ms"] = cpuSeconds * 1000 / n;
    state.counters["x_realtime"] = gameSeconds / cpuSeconds;
    state.counters["won"] = benchmark::Counter(won, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HeadlessLevel)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One frame of the finale of the longest level (its forty-odd beads travelling to the neck, the
// confetti flying), headless with the null drawing module: the game's and the engine's own work.
// Each iteration times the 90 frames after the finish line; frame_us is their CPU time per frame.
void BM_FinaleFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    constexpr int kFrames = 90;
    double beads = 0, frameSeconds = 0;
    std::unique_ptr<GameTestWorld> w;
    for (auto _ : state) {
        state.PauseTiming();
        w.reset();
        w = std::make_unique<GameTestWorld>();
        w->LoadStartup();
        LevelStart::Install(w->World(), 12, nullptr);
        AutoplayBot::Settings s;
        s.levels = 1;
        AutoplayBot::Create(w->World(), s, std::make_shared<AutoplayBot::Report>());
        while ((!GameTestWorld::Game() || !GameTestWorld::Game()->Finished()) &&
               Time::SinceStartAsDouble() < 120)
            w->Step();
        beads = GameTestWorld::Stick() ? GameTestWorld::Stick()->BeadsTravelling() : 0;
        double start = CpuSeconds();
        state.ResumeTiming();
        w->Step(kFrames);
        frameSeconds += (CpuSeconds() - start) / kFrames;
    }
    w.reset();
    Log::SetConsoleEnabled(true);
    state.counters["beads"] = beads;
    state.counters["frame_us"] = frameSeconds * 1e6 / double(state.iterations());
}
BENCHMARK(BM_FinaleFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
