// Time that adds up: deadlines of every kind land on the frame they name at any frame rate, fixed
// steps keep pace with game time, and a stall is cut from game time but not from real time.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/TestWorld.h"
#include "platform/routine/Routine.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

using namespace Engine;
using Engine::Testing::HeadlessOptions;
using Engine::Testing::TestWorld;

namespace {

class Host : public Component {};

class FixedCounter : public Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// Frames until `done` turns true, at most `limit`.
template <class F>
long FramesUntil(World& w, F done, long limit) {
    long n = 0;
    while (!done() && n < limit) {
        w.Frame();
        ++n;
    }
    return n;
}

// Every deadline the engine keeps lands on the frame it names at the usual frame rates: N frames
// of 1/fps seconds are N / fps seconds, not a frame short of it.
TEST(TimeTest, DeadlinesLandOnTheirFrameAtEveryFrameRate) {
    const int rates[] = {24, 30, 50, 60, 75, 100, 120, 144, 240};
    const double durations[] = {0.5, 1, 2.5, 10};
    for (int fps : rates)
        for (double d : durations) {
            const long expected = std::lround(d * fps);
            SCOPED_TRACE("at " + std::to_string(fps) + " fps, " + std::to_string(d) + " s");
            TestWorld w(HeadlessOptions(1.0 / fps));
            Host* host = GameObject::Create("host")->AddComponent<Host>();
            bool waited = false, waitedReal = false;
            host->StartRoutine([](bool* flag, double s) -> Routine {
                co_await WaitForSeconds(s);
                *flag = true;
            }(&waited, d));
            host->StartRoutine([](bool* flag, double s) -> Routine {
                co_await WaitForSecondsRealtime(s);
                *flag = true;
            }(&waitedReal, d));
            Ref<GameObject> doomed(GameObject::Create("doomed"));
            Destroy(doomed.Get(), float(d));
            GameObject* mover = GameObject::Create("mover");
            Tween tween = Tweens::MoveX(mover->GetTransform(), 1, float(d));

            long waitFrame = 0, realFrame = 0, destroyFrame = 0, tweenFrame = 0;
            for (long f = 1; f <= expected + 1; ++f) {
                w.Step();
                if (waited && !waitFrame) waitFrame = f;
                if (waitedReal && !realFrame) realFrame = f;
                if (!doomed && !destroyFrame) destroyFrame = f;
                if (!tween.IsActive() && !tweenFrame) tweenFrame = f;
            }
            EXPECT_EQ(waitFrame, expected) << "WaitForSeconds";
            EXPECT_EQ(realFrame, expected) << "WaitForSecondsRealtime";
            EXPECT_EQ(destroyFrame, expected) << "Destroy with a delay";
            EXPECT_EQ(tweenFrame, expected) << "tween";

            TestWorld run(HeadlessOptions(1.0 / fps));
            run.StepSeconds(d);
            EXPECT_EQ(Time::FrameCount(), expected) << "RunSeconds";
        }
}

TEST(TimeTest, FixedStepsKeepPaceWithGameTime) {
    struct Case {
        int fps;
        double fixedStep;
        double seconds;
    } cases[] = {
        {50, 0.02, 10}, {100, 0.02, 10}, {60, 0.02, 10}, {30, 0.01, 4}, {144, 1.0 / 144, 5}, {120, 0.05, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fps) + " fps, step " + std::to_string(c.fixedStep));
        TestWorld w(HeadlessOptions(1.0 / c.fps));
        Time::SetFixedDeltaTime(c.fixedStep);
        auto* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
        w.StepSeconds(c.seconds);
        EXPECT_EQ(counter->steps, std::lround(c.seconds / c.fixedStep));
        EXPECT_NEAR(Time::FixedTime(), c.seconds, 1e-5);
    }
    // A float step is its decimal: 0.01f divides a second into 100 steps, however long the run.
    TestWorld w(HeadlessOptions(1.0 / 100));
    Time::SetFixedDeltaTime(0.01f);
    auto* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
    w.Step(100 * 120);
    EXPECT_EQ(counter->steps, 100 * 120);
}

// A clock that stalls once: what a debugger, a page fault or a slow disk does to a frame.
class StallClock final : public Clock {
public:
    explicit StallClock(long stallFrame, double stallSeconds) : at_(stallFrame), stall_(stallSeconds) {}
    double NextFrameDelta() override { return ++n_ == at_ ? stall_ : 1.0 / 60.0; }

private:
    long n_ = 0, at_;
    double stall_;
};

TEST(TimeTest, AStallIsCutFromGameTimeButNotFromRealTime) {
    WorldOptions o = HeadlessOptions();
    o.clock = std::make_unique<StallClock>(31, 5.0);
    TestWorld w(std::move(o));
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    bool hint = false, game = false;
    w.Step(30);             // half a second
    Time::SetTimeScale(0);  // a tutorial hint: the game freezes, 2 s of real time pass
    host->StartRoutine([](bool* flag) -> Routine {
        co_await WaitForSecondsRealtime(2);
        *flag = true;
    }(&hint));
    Time::SetTimeScale(1);
    host->StartRoutine([](bool* flag) -> Routine {
        co_await WaitForSeconds(2);
        *flag = true;
    }(&game));
    w.Step();  // the stall
    EXPECT_DOUBLE_EQ(Time::UnscaledTimeAsDouble(), 0.5 + 5.0);
    EXPECT_DOUBLE_EQ(Time::SinceStartAsDouble(), 0.5 + 1.0 / 3.0);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 5.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 3.0f);
    EXPECT_TRUE(hint) << "2 s of real time are over";
    EXPECT_FALSE(game) << "only a third of a second of game time went by";
    // The rest of the game-time wait at 60 fps: 2 - 1/3 s.
    EXPECT_EQ(FramesUntil(
                  w.world(), [&] { return game; }, 1000),
              100);
}

TEST(TimeTest, TheClockCannotSendTimeBackwardsOrPoisonIt) {
    class BadClock final : public Clock {
    public:
        double NextFrameDelta() override {
            const double v[] = {-1.0, std::nan(""), INFINITY, 0.25};
            return v[n_++ % 4];
        }
        int n_ = 0;
    };
    WorldOptions o = HeadlessOptions();
    o.clock = std::make_unique<BadClock>();
    TestWorld w(std::move(o));
    w.Step(4);
    EXPECT_DOUBLE_EQ(Time::UnscaledTimeAsDouble(), 0.25);
    EXPECT_DOUBLE_EQ(Time::SinceStartAsDouble(), 0.25);
}

}  // namespace
