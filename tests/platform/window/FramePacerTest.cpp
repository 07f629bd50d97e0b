// Frame pacing on a clock of the test's own: vsync that holds frames back is left alone at any
// refresh rate, vsync that does not is caught and capped at 60 frames a second, a given rate is
// kept from the start, 0 leaves frames uncapped, and a stall is not followed by a burst.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/window/FramePacer.h"

using namespace Engine;

namespace {

using Clock = FramePacer::Clock;

// Runs frames whose work (drawing and the swap) takes work(i) seconds; returns the length of each
// frame, sleep included.
struct Frames {
    std::vector<double> frames;
    int sleeps = 0;
    bool vsyncIgnored = false;
    double capFps = 0;
    double Mean(size_t from, size_t to) const {
        double sum = 0;
        for (size_t i = from; i < to; ++i)
            sum += frames[i];
        return sum / double(to - from);
    }
};

Frames RunFrames(int fps, double refreshHz, int count, const std::function<double(int)>& work) {
    Clock::time_point t{};
    Frames run;
    FramePacer::Hooks hooks;
    hooks.now = [&] { return t; };
    hooks.sleepUntil = [&](Clock::time_point until) {
        ++run.sleeps;
        if (until > t) t = until;
    };
    FramePacer pacer(fps, refreshHz, hooks);
    Clock::time_point last = t;
    for (int i = 0; i < count; ++i) {
        t += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(work(i)));
        pacer.FrameShown();
        run.frames.push_back(std::chrono::duration<double>(t - last).count());
        last = t;
    }
    run.vsyncIgnored = pacer.VsyncIgnored();
    run.capFps = pacer.CapFps();
    return run;
}

TEST(FramePacerTest, EachModeKeepsItsRate) {
    struct Case {
        const char* name;
        int fps;
        double refreshHz;
        double work;  // seconds a frame takes before the pacer (vsync's wait included)
        double expectedFrame;
        bool ignored;
    } cases[] = {
        {"vsync holds 60 Hz", FramePacer::kFollowDisplay, 60, 1.0 / 60, 1.0 / 60, false},
        {"vsync holds 144 Hz", FramePacer::kFollowDisplay, 144, 1.0 / 144, 1.0 / 144, false},
        {"vsync at an unknown rate", FramePacer::kFollowDisplay, 0, 1.0 / 60, 1.0 / 60, false},
        {"vsync ignored", FramePacer::kFollowDisplay, 60, 0.002, 1.0 / 60, true},
        {"vsync ignored on a 120 Hz display", FramePacer::kFollowDisplay, 120, 0.002, 1.0 / 60, true},
        {"--fps 30", 30, 60, 0.002, 1.0 / 30, false},
        {"--fps 0", 0, 60, 0.002, 0.002, false},
        {"a slow frame under vsync", FramePacer::kFollowDisplay, 60, 0.05, 0.05, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frames run = RunFrames(c.fps, c.refreshHz, 300, [&](int) { return c.work; });
        EXPECT_EQ(run.vsyncIgnored, c.ignored);
        EXPECT_NEAR(run.Mean(100, 300), c.expectedFrame, 1e-4);
        if (c.fps < 0 && !c.ignored) {
            EXPECT_EQ(run.sleeps, 0) << "vsync paces: the pacer only watches";
        }
    }
    // A given rate holds from the second frame on; a caught vsync within the watched frames.
    EXPECT_NEAR(RunFrames(30, 60, 3, [](int) { return 0.002; }).frames[2], 1.0 / 30, 1e-6);
    Frames caught = RunFrames(FramePacer::kFollowDisplay, 60, 40, [](int) { return 0.002; });
    EXPECT_TRUE(caught.vsyncIgnored);
    EXPECT_NEAR(caught.frames.back(), 1.0 / 60, 1e-6);
    EXPECT_DOUBLE_EQ(caught.capFps, 60);
}

TEST(FramePacerTest, AStallIsNotFollowedByABurst) {
    Frames run = RunFrames(60, 60, 40, [](int i) { return i == 20 ? 0.5 : 0.002; });
    for (size_t i = 21; i < run.frames.size(); ++i)
        EXPECT_GE(run.frames[i], 1.0 / 60 - 1e-6) << "frame " << i;
    // Nor does a run of early frames under vsync (a skipped refresh) make it take over.
    Frames shaky = RunFrames(FramePacer::kFollowDisplay, 60, 300,
                          [](int i) { return i % 40 == 0 ? 0.004 : 1.0 / 60; });
    EXPECT_FALSE(shaky.vsyncIgnored);
    EXPECT_EQ(shaky.sleeps, 0);
}

}  // namespace
