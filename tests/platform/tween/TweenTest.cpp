// Tween timing and settings: the default ease, start frames, delays, speed-based and relative
// tweens, time scale, pauses.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/TestWorld.h"
#include "platform/routine/Routine.h"
#include "platform/time/Time.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// Exercises the life of a tween from creation to its end: when it reads its start, how time, loops
// and settings shape it, and what ends it. Control alternates between the test, which makes or
// alters tweens, and Step, which runs whole frames of updates, a tween phase, routines and
// LateUpdate. The fixture supplies one object at the origin, and most tests read its x. This event
// list is shared by callbacks, components and routines that report the order in which they ran; it
// outlives a single test, so SetUp empties it, and tests clear it again after their warm-up
// frames.
std::vector<std::string> gEvents;

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        gEvents.clear();
        go = GameObject::Create("mover");
        t = go->GetTransform();
    }
    float X() const { return t->Position().x; }

    TestWorld w;  // 60 frames a second
    GameObject* go = nullptr;
    Transform* t = nullptr;
};

// ---- timing -----------------------------------------------------------------------------------

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheEndComesInTheSixtiethUpdate) {
    Tween tween = Tweens::MoveX(t, 10, 1);
    w.Step(30);
    EXPECT_NEAR(X(), 7.5f, 1e-4f);  // OutQuad(0.5) = 0.75
    w.Step(29);
    EXPECT_TRUE(tween.IsActive());
    // After 59 of 60 updates OutQuad leaves 10/3600 still to go, so the value is close to 10 but
    // must not have reached it.
    EXPECT_LT(X(), 10.0f);
    w.Step();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(X(), 10.0f);
}

// Moves its object and starts a tween from the same Update, once; without `done` it would reset
// the position and add another tween each frame.
class SetsThenTweens : public Component {
public:
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        GetTransform()->SetPosition({5, 0, 0});
        Tweens::MoveX(GetTransform(), 10, 1).SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, TweenMadeInUpdateStartsFromTheValueUpdateLeftAndAdvancesThatFrame) {
    go->AddComponent<SetsThenTweens>();
    w.Step();
    // One linear step of the remaining 5 units. A start read before Update would give 10/60, and a
    // first step put off to the next frame would leave exactly 5.
    EXPECT_NEAR(X(), 5.0f + 5.0f / 60.0f, 1e-4f);
}

TEST_F(TweenTest, DelayCountsDownFirstAndTheStartIsReadWhenItEnds) {
    Tween tween = Tweens::MoveX(t, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    w.Step(15);
    EXPECT_EQ(X(), 0.0f);
    t->SetPosition({4, 0, 0});  // moved during the delay: the tween starts from here
    // Completes the 30 frames of delay. The tween is at its start, now 4, and the 6 units left
    // take the full second after that: 4 + 3 = 7 at half time.
    w.Step(15);
    EXPECT_NEAR(X(), 4.0f, 1e-5f);
    w.Step(30);
    EXPECT_NEAR(X(), 7.0f, 1e-4f);
    w.Step(30);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(X(), 10.0f);
}

TEST_F(TweenTest, ZeroDurationLandsInItsFirstUpdate) {
    int completed = 0;
    Tweens::MoveX(t, 3, 0).OnComplete([&] { ++completed; });
    EXPECT_EQ(X(), 0.0f);  // nothing happens before the tween phase
    w.Step();
    EXPECT_EQ(X(), 3.0f);
    EXPECT_EQ(completed, 1);
}

// ---- options ----------------------------------------------------------------------------------

TEST_F(TweenTest, SpeedBasedDurationIsFixedFromTheDistanceAtTheStart) {
    struct Case {
        const char* name;
        // With SetSpeedBased the last number handed to the maker is a speed, in units or degrees
        // per second, and no longer a duration.
        std::function<Tween()> make;
        float duration;
        // Tells whether the end is reached. Position and value compare exactly, the angle within
        // 1e-3 because it is read back out of a rotation.
        std::function<bool()> landed;
    };
    float value = 0;
    const Case cases[] = {
        {"move 20 units at 10/s", [&] { return Tweens::MoveX(t, 20, 10).SetSpeedBased(); }, 2.0f,
         [&] { return X() == 20.0f; }},
        {"value 0 to 30 at 15/s",
         [&] {
             return Tweens::To([&] { return value; }, [&](float v) { value = v; }, 30.0f, 15).SetSpeedBased();
         },
         2.0f, [&] { return value == 30.0f; }},
        {"90 degrees at 45/s",
         [&] {
             return Tweens::LocalRotate(t, Vector3{0, 90, 0}, 45).SetSpeedBased();
         },
         2.0f, [&] { return std::fabs(t->LocalEulerAngles().y - 90.0f) < 1e-3f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the transform and the value, and their durations hold only for a start
        // at zero: 20/10, 30/15 and 90/45 all give 2 s.
        t->SetPosition({0, 0, 0});
        t->SetLocalRotation(Quaternion::identity());
        value = 0;
        Tween tween = c.make();
        EXPECT_EQ(tween.Duration(), 0.0f);  // not known before the start
        w.Step();
        EXPECT_NEAR(tween.Duration(), c.duration, 1e-5f);
        // Makes 119 of the 120 updates. OutQuad then still lacks 1/14400 of the way, 0.00625
        // degrees for the rotation, which is enough for `landed` to tell it from the end.
        w.Step(118);
        EXPECT_TRUE(tween.IsActive());
        EXPECT_FALSE(c.landed());
        w.Step();
        EXPECT_FALSE(tween.IsActive());
        EXPECT_TRUE(c.landed());
    }
}

TEST_F(TweenTest, SpeedBasedMeasuresTheDistanceWhenTheTweenStarts) {
    Tween tween = Tweens::MoveX(t, 20, 10).SetSpeedBased().SetDelay(0.5f);
    t->SetPosition({15, 0, 0});  // before the start: 5 units left
    // 30 frames of delay and the first update, in which the distance is measured: 5 units at 10/s
    // give 0.5 s. Measured at creation it would have been 2 s.
    w.Step(31);
    EXPECT_NEAR(tween.Duration(), 0.5f, 1e-5f);
}

TEST_F(TweenTest, SpeedOfZeroCompletesAtOnceWithAWarning) {
    Tween tween = Tweens::MoveX(t, 20, 0).SetSpeedBased();
    // A speed of 0 gives no usable duration, so the tween goes straight to its end value in its
    // first update instead of running for ever.
    w.Step();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(X(), 20.0f);
    EXPECT_TRUE(w.log().Contains("speed-based tween with a speed of 0", LogLevel::Warning));
}

TEST_F(TweenTest, RelativeEndValuesAreOffsetsFromTheStart) {
    float value = 2;
    t->SetPosition({1, 1, 1});
    t->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    // Each end is the start plus the given value: (1, 1, 1) + (1, 2, 3), 2 - 5 = -3, and 90 + 90
    // degrees.
    Tweens::Move(t, {1, 2, 3}, 0.5f).SetRelative();
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, -5.0f, 0.5f).SetRelative();
    Tweens::LocalRotate(t, Vector3{0, 90, 0}, 0.5f).SetRelative();
    w.Step(30);
    EXPECT_EQ(t->Position(), (Vector3{2, 3, 4}));
    EXPECT_EQ(value, -3.0f);
    // Compares rotations by the angle between them, since a half turn can be written as more than
    // one set of Euler angles.
    EXPECT_LT(Quaternion::Angle(t->LocalRotation(), Quaternion::Euler(0, 180, 0)), 1e-2f);
}

TEST_F(TweenTest, RelativeJumpLandsOnTheStartPlusTheOffset) {
    Tween jump = Tweens::LocalJump(t, {0, 0, 50}, 5, 1, 1).SetRelative();
    t->SetLocalPosition({2, 3, 4});  // before its start: the offset counts from here
    // No ease is set, yet the top is expected at exactly half time, 3 + 5 = 8, so the hop does not
    // follow the default OutQuad.
    w.Step(30);
    EXPECT_NEAR(t->LocalPosition().y, 8.0f, 1e-3f);  // the top of the hop
    w.Step(30);
    EXPECT_FALSE(jump.IsActive());
    EXPECT_EQ(t->LocalPosition(), (Vector3{2, 3, 54}));
}

TEST_F(TweenTest, SettingsThatShapeTheStartAreRefusedOnceStarted) {
    Tween tween = Tweens::MoveX(t, 10, 1);
    // The first update is what starts a tween; up to this Step SetRelative would have been
    // accepted.
    w.Step();
    tween.SetRelative();
    EXPECT_TRUE(w.log().Contains("Tween::SetRelative: the tween has already started", LogLevel::Warning));
    // With the step above this makes 60 updates: the refused call has not changed the timing.
    w.Step(59);
    EXPECT_EQ(X(), 10.0f);
}

TEST_F(TweenTest, UnscaledTweenMovesAtTimeScaleZeroWhileAScaledOneStays) {
    Transform* other = GameObject::Create("other")->GetTransform();
    // Set before either tween has had an update, so the scaled one gets no game time at all until
    // the scale is back at 1.
    Time::SetTimeScale(0);
    Tween real = Tweens::MoveX(t, 10, 1).SetUnscaled();
    Tween game = Tweens::MoveX(other, 10, 1);
    w.Step(30);
    EXPECT_NEAR(X(), 7.5f, 1e-4f);
    EXPECT_EQ(other->Position().x, 0.0f);
    w.Step(30);
    EXPECT_FALSE(real.IsActive());
    EXPECT_EQ(X(), 10.0f);
    EXPECT_TRUE(game.IsActive());
    other->SetPosition({3, 0, 0});  // frozen tweens have not even read their start yet
    Time::SetTimeScale(1);
    // The 60 frozen frames did not count towards the duration, so the scaled tween needs its full
    // 60 updates from here.
    w.Step(60);
    EXPECT_FALSE(game.IsActive());
    EXPECT_EQ(other->Position().x, 10.0f);
}

TEST_F(TweenTest, PausedTweenHoldsAndPlaysOn) {
    Tween tween = Tweens::MoveX(t, 10, 1).SetEase(Ease::Linear);
    w.Step(30);
    tween.Pause();
    // A paused tween is still active: it keeps its place and can be played on, but it is not
    // playing.
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    w.Step(30);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    tween.Play();
    // 30 updates before the pause and 30 after it make up the second; the 30 paused frames do not
    // count.
    w.Step(30);
    EXPECT_FALSE(tween.IsActive());
}

// ---- loops ------------------------------------------------------------------------------------

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    // Two linear cycles from 0 to 10. Half-way into the second, Restart is at 5 on the way up,
    // Yoyo at 5 on the way down, and Incremental at 15, as its second cycle runs from 10 to 20.
    struct Case {
        LoopType type;
        float atOneAndAHalf;  // seconds: the middle of the second cycle
        float atEnd;
    } cases[] = {
        {LoopType::Restart, 5.0f, 10.0f},
        {LoopType::Yoyo, 5.0f, 0.0f},
        {LoopType::Incremental, 15.0f, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        t->SetPosition({0, 0, 0});
        int completed = 0;
        Tween tween = Tweens::MoveX(t, 10, 1).SetEase(Ease::Linear).SetLoops(2, c.type).OnComplete([&] {
            ++completed;
        });
        w.Step(60);
        EXPECT_EQ(tween.CompletedLoops(), 1);
        w.Step(30);
        EXPECT_NEAR(X(), c.atOneAndAHalf, 1e-3f);
        w.Step(30);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_NEAR(X(), c.atEnd, 1e-4f);
        // OnComplete belongs to the whole tween: two cycles, one call.
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, YoyoPlaysTheEaseBackwards) {
    // InQuad forwards is slow out of the start; the way back is the same curve in reverse, so it
    // leaves the end fast: a quarter into the return it has given back 1 - InQuad(0.75) of the way.
    Tweens::MoveX(t, 10, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    // 60 updates forward and 15 back. The way back reads the curve at 0.75, giving 0.75 * 0.75 =
    // 0.5625; easing the return afresh would give 1 - 0.0625 = 0.9375 instead.
    w.Step(75);
    EXPECT_NEAR(X(), 10.0f * 0.5625f, 1e-3f);
}

TEST_F(TweenTest, EndlessYoyoStillRunsAfterManyCycles) {
    // A bob: relative local Y by -1 in 0.5 s, InSine, back and forth for ever.
    t->SetLocalPosition({0, 2, 0});
    int completed = 0;
    Tween bob = Tweens::LocalMoveY(t, -1, 0.5f)
                    .SetRelative()
                    .SetEase(Ease::InSine)
                    .SetLoops(-1, LoopType::Yoyo)
                    .OnComplete([&] { ++completed; });
    // A leg is 30 updates. After an odd number of legs the bob is at 2 - 1 = 1, after an even
    // number back at 2. Increments that piled up from leg to leg, or small errors that did, would
    // show after 201 of them.
    w.Step(30 * 201);  // 201 legs: ends at the bottom
    EXPECT_TRUE(bob.IsActive());
    EXPECT_NEAR(t->LocalPosition().y, 1.0f, 1e-3f);
    w.Step(30);
    EXPECT_NEAR(t->LocalPosition().y, 2.0f, 1e-3f);
    EXPECT_EQ(bob.CompletedLoops(), 202);
    // An endless tween has no last cycle, so OnComplete must not have run.
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, SpeedBasedEndlessYoyoTakesTheSameTimeEachLeg) {
    Vector2 anchored{0, 0};
    // 200 units at 100 per second make a leg of 120 updates. The duration found at the start
    // serves the later legs too, so 60 updates into the third leg the value is half-way again.
    Tween sweep = Tweens::To([&] { return anchored; }, [&](Vector2 v) { anchored = v; }, Vector2{200, 0}, 100)
                      .SetSpeedBased()
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo);
    w.Step(120);
    EXPECT_NEAR(anchored.x, 200.0f, 1e-3f);
    w.Step(120);
    EXPECT_NEAR(anchored.x, 0.0f, 1e-3f);
    w.Step(60);
    EXPECT_NEAR(anchored.x, 100.0f, 1e-3f);
    EXPECT_TRUE(sweep.IsActive());
}

// ---- kill and complete ------------------------------------------------------------------------

TEST_F(TweenTest, KillLeavesTheValueCompleteJumpsToTheEndAndCallsBack) {
    // `end` finishes the tween half-way, at x = 5. A plain kill leaves 5 and calls nothing, while
    // completing writes 10 and calls OnComplete once. The variants that take a target or kill
    // everything also check how many tweens they report.
    struct Case {
        const char* name;
        std::function<void(Tween, Transform*)> end;
        float x;
        int completed;
    } cases[] = {
        {"Kill()", [](Tween tw, Transform*) { tw.Kill(); }, 5.0f, 0},
        {"Kill(true)", [](Tween tw, Transform*) { tw.Kill(true); }, 10.0f, 1},
        {"Complete()", [](Tween tw, Transform*) { tw.Complete(); }, 10.0f, 1},
        {"Tweens::Kill(target)", [](Tween, Transform* x) { EXPECT_EQ(Tweens::Kill(x), 1); }, 5.0f, 0},
        {"Tweens::Complete(target)", [](Tween, Transform* x) { EXPECT_EQ(Tweens::Complete(x), 1); }, 10.0f,
         1},
        {"Tweens::KillAll()", [](Tween, Transform*) { EXPECT_EQ(Tweens::KillAll(), 1); }, 5.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t->SetPosition({0, 0, 0});
        int completed = 0;
        Tween tween = Tweens::MoveX(t, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
        w.Step(30);
        c.end(tween, t);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_NEAR(X(), c.x, 1e-4f);
        EXPECT_EQ(completed, c.completed);
        // More frames than the 30 the tween had left, so one that was still running would move the
        // object or call back a second time.
        w.Step(40);
        EXPECT_NEAR(X(), c.x, 1e-4f);
        EXPECT_EQ(completed, c.completed);
        tween.Complete();  // ended: nothing more happens
        EXPECT_EQ(completed, c.completed);
    }
}

TEST_F(TweenTest, CompleteGoesToTheEndOfTheLastCycle) {
    Tween yoyo = Tweens::MoveX(t, 10, 1).SetLoops(2, LoopType::Yoyo);
    w.Step(20);
    // Two yoyo cycles end where they began, so completing during the first leg goes to 0, not to
    // 10.
    yoyo.Complete();
    EXPECT_EQ(X(), 0.0f);
    Tween inc = Tweens::MoveX(t, 10, 1).SetLoops(3, LoopType::Incremental);
    w.Step(20);
    // The yoyo left x at 0, and three increments of 10 end at 30.
    inc.Complete();
    EXPECT_EQ(X(), 30.0f);
}

TEST_F(TweenTest, CompletingATweenThatHasNotStartedReadsItsStartFirst) {
    t->SetPosition({1, 0, 0});
    int updates = 0;
    Tween tween = Tweens::MoveX(t, 2, 1).SetRelative().OnUpdate([&] { ++updates; });
    // There has been no Step yet. The relative end needs the start, so Complete has to read it
    // first: 1 + 2 = 3.
    tween.Complete();
    EXPECT_EQ(X(), 3.0f);
    EXPECT_EQ(updates, 1);  // the jump to the end is a step too
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    Transform* other = GameObject::Create("other")->GetTransform();
    auto* owner = GameObject::Create("image")->GetTransform();
    float alpha = 1;
    Tween a1 = Tweens::MoveX(t, 10, 1);
    Tween a2 = Tweens::Scale(t, 2.0f, 1);
    Tween b = Tweens::MoveX(other, 10, 1);
    // A value tween has no transform of its own; the last argument ties it to an object by which
    // it can be found and killed.
    Tween v = Tweens::To([&] { return alpha; }, [&](float x) { alpha = x; }, 0.0f, 1, owner);
    EXPECT_TRUE(Tweens::IsTweening(t));
    EXPECT_EQ(Tweens::Kill(t), 2);
    EXPECT_FALSE(a1.IsActive());
    EXPECT_FALSE(a2.IsActive());
    EXPECT_TRUE(b.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(t));
    // The second argument completes the tween instead of dropping it, so alpha arrives at 0.
    EXPECT_EQ(Tweens::Kill(owner, true), 1);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_FALSE(v.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, KillByIdAndRetargeting) {
    float x = 0;
    auto* owner = GameObject::Create("owner")->GetTransform();
    Tween a = Tweens::MoveX(t, 10, 1).SetId(7);
    Tween b = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 5.0f, 1).SetId(7).SetTarget(owner);
    Tween c = Tweens::MoveY(t, 10, 1).SetId(8);
    Tweens::MoveZ(t, 10, 1).SetTarget(owner);  // a transform tween keeps its transform
    EXPECT_TRUE(w.log().Contains("cannot change", LogLevel::Warning));
    // True because of `b`, which moved to this owner; the MoveZ above stayed with its own
    // transform.
    EXPECT_TRUE(Tweens::IsTweening(owner));
    EXPECT_EQ(Tweens::KillById(7), 2);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(c.IsActive());
    // The two left are `c`, whose id is 8, and the MoveZ that was never given an id.
    EXPECT_EQ(Tweens::KillAll(), 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// ---- callbacks ---------------------------------------------------------------------------------

TEST_F(TweenTest, OnUpdateRunsAfterEachStepWithTheNewValue) {
    std::vector<float> seen;
    Tweens::MoveX(t, 1, 0.1f).SetEase(Ease::Linear).OnUpdate([&] { seen.push_back(X()); });
    // Steps past the end on purpose: an OnUpdate that went on after the sixth step would make the
    // list too long.
    w.Step(10);
    ASSERT_EQ(seen.size(), 6u);  // 0.1 s: six steps
    EXPECT_NEAR(seen[0], 1.0f / 6.0f, 1e-4f);
    EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(TweenTest, TheLaterOfTwoTweensOnOneValueWritesLast) {
    float weight = 0;
    auto get = [&] { return weight; };
    auto set = [&](float v) { weight = v; };
    Tweens::To(get, set, 1.0f, 1);
    w.Step(30);
    Tweens::To(get, set, 0.0f, 2).SetEase(Ease::Linear);
    w.Step(30);
    // The first tween reaches 1 in this same update, so had it written last the weight would be 1.
    // The second is a quarter of the way down to 0, near 0.57.
    EXPECT_LT(weight, 0.75f);  // the second one, started at 0.75, has the last word
}

TEST_F(TweenTest, CallbacksMayMakeKillAndCompleteTweensIncludingTheirOwn) {
    Transform* other = GameObject::Create("other")->GetTransform();
    Tween second;
    // A chain: each completion starts the next leg, which starts in the next frame's tween phase.
    Tweens::MoveX(t, 1, 0.1f).OnComplete([&] {
        gEvents.push_back("first done");
        second = Tweens::MoveX(t, 2, 0.1f).OnComplete([&] { gEvents.push_back("second done"); });
    });
    // One that kills itself from its own OnUpdate, and makes a replacement meanwhile.
    Tween self;
    self = Tweens::MoveY(other, 5, 1).OnUpdate([&] {
        // Killed in its first update, so the callback runs once and makes a single replacement.
        self.Kill();
        Tweens::MoveZ(other, 5, 0.05f).OnComplete([&] { gEvents.push_back("replacement done"); });
    });
    // One that completes everything else from its OnComplete.
    Tweens::Scale(t, 2.0f, 0.05f).OnComplete([&] {
        gEvents.push_back("scale done");
        // Runs in the third frame, when the first leg has done three of its six updates and the
        // replacement has not ended, so both complete from in here, after "scale done" has been
        // noted.
        Tweens::KillAll(true);
    });
    w.Step(40);
    ASSERT_EQ(gEvents.size(), 4u);
    EXPECT_EQ(gEvents.front(), "scale done");  // and it completed the first and the replacement
    // The order in which KillAll reaches the two tweens is not part of the test, so the middle two
    // events are sorted before they are compared.
    std::sort(gEvents.begin() + 1, gEvents.begin() + 3);
    EXPECT_EQ(gEvents[1], "first done");
    EXPECT_EQ(gEvents[2], "replacement done");
    EXPECT_EQ(gEvents.back(), "second done");  // made by the first's OnComplete, it ran to its end
    EXPECT_EQ(X(), 2.0f);
    EXPECT_EQ(other->Position().z, 5.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, SetterMayCompleteOrKillItsOwnTween) {
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "complete" : "kill");
        std::vector<float> seen;
        Tween self;
        bool done = false;
        self = Tweens::To([] { return 0.0f; },
                          [&](float v) {
                              seen.push_back(v);
                              // Completing writes 1, which is above 0.56 too, so the setter ends
                              // its own tween again from inside that write. The limit of 100 stops
                              // the recursion should the inner call ever write again.
                              if (v > 0.56f && seen.size() < 100) self.Kill(complete);
                          },
                          1.0f, 1)
                   .SetEase(Ease::Linear)
                   .OnComplete([&] { done = true; });
        // 33/60 is 0.55 and 34/60 is 0.567, so the 34th step is the first to pass the threshold.
        w.Step(60);
        EXPECT_FALSE(self.IsActive());
        EXPECT_EQ(done, complete);
        // Past 0.56 in the 34th step; completing then writes the end value once more, and no more.
        ASSERT_EQ(seen.size(), complete ? 35u : 34u);
        if (complete) {
            EXPECT_EQ(seen.back(), 1.0f);
        }
    }
}

TEST_F(TweenTest, TweenMadeDuringTheTweenPhaseStartsInTheNextFrame) {
    // Position tweens are walked before value tweens: a value tween made by a position tween's
    // callback must still wait for the next frame, like any tween made during the phase.
    float value = 0;
    Tween made;
    Tweens::MoveX(t, 1, 0.05f).OnComplete([&] {
        made = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1).SetEase(Ease::Linear);
    });
    // 0.05 s are three updates, so the move completes, and makes the value tween, in the third
    // tween phase.
    w.Step(3);
    EXPECT_TRUE(made.IsActive());
    EXPECT_EQ(value, 0.0f);
    w.Step();
    EXPECT_NEAR(value, 1.0f / 60.0f, 1e-5f);
    // With the step above these are the 60 updates of its own second; the phase in which it was
    // made did not count.
    w.Step(59);
    EXPECT_FALSE(made.IsActive());
}

TEST_F(TweenTest, CompletingByTargetFromInsideACompletionCompletesEachTweenOnce) {
    int completed = 0;
    Tweens::MoveX(t, 1, 1).OnComplete([&] {
        ++completed;
        Tweens::Complete(t);  // nested: finds the other tween, which the outer call also listed
    });
    Tweens::MoveY(t, 2, 1).OnComplete([&] { ++completed; });
    // The outer call listed both tweens, but by the time it gets to the second the nested call has
    // ended it, so it is neither completed nor counted again.
    EXPECT_EQ(Tweens::Complete(t), 1);  // the nested call completed the second one first
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(t->Position(), (Vector3{1, 2, 0}));
}

TEST_F(TweenTest, CompletedPunchesAndShakesRestTheirStartValue) {
    // A start other than 1 tells a return to the start value from a reset to the default scale.
    t->SetLocalScale({2, 2, 2});
    Tween punch = Tweens::PunchScale(t, {1, 1, 1}, 1, 6, 1);
    Tween shake = Tweens::ShakePosition(t, 1, 3);
    // With 6 swings in 60 frames the first lasts 10 and peaks at 5, so at frame 7 the scale is
    // still clearly away from its start.
    w.Step(7);
    EXPECT_NE(t->LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_NE(t->LocalPosition(), Vector3::zero());
    punch.Complete();
    shake.Kill(true);
    EXPECT_EQ(t->LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(t->LocalPosition(), Vector3::zero());
    // Played forward and back, they end where they began too, whether run out or completed.
    for (bool runOut : {true, false}) {
        SCOPED_TRACE(runOut ? "run out" : "completed");
        Tween p = Tweens::PunchScale(t, {1, 1, 1}, 0.5f).SetLoops(2, LoopType::Yoyo);
        Tween s = Tweens::ShakePosition(t, 0.5f, 3).SetLoops(2, LoopType::Yoyo);
        // The two legs take 60 updates, so 61 runs past the end, while 40 stops ten updates into
        // the way back.
        w.Step(runOut ? 61 : 40);
        if (!runOut) {
            p.Complete();
            s.Complete();
        }
        EXPECT_FALSE(s.IsActive());
        EXPECT_EQ(t->LocalScale(), (Vector3{2, 2, 2}));
        EXPECT_EQ(t->LocalPosition(), Vector3::zero());
    }
}

TEST_F(TweenTest, StaleHandleStaysInactiveWhenItsSlotServesANewTween) {
    Tween old = Tweens::MoveX(t, 10, 1);
    old.Kill();
    // The record of a killed tween is cleared in the next pass, after which its slot can serve
    // again.
    w.Step();
    Tween fresh = Tweens::MoveY(t, 10, 1);
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old == fresh);
    // Both calls go through the stale handle and must do nothing: a pause would stop the new
    // tween, and a linear ease would put it at 5 instead of 7.5 at half time.
    old.SetEase(Ease::Linear).Pause();
    EXPECT_TRUE(fresh.IsPlaying());
    w.Step(30);
    EXPECT_NEAR(t->Position().y, 7.5f, 1e-4f);  // still OutQuad
}

TEST(TweenWorldTest, HandleFromAnEarlierWorldIsInactiveInTheNext) {
    Tween old;
    {
        // The first world, its object and its tween are gone at the end of this block, while the
        // handle outlives them. It must not match the tween that takes the same slot in the next
        // world.
        TestWorld first;
        old = Tweens::MoveX(GameObject::Create("a")->GetTransform(), 1, 10);
        EXPECT_TRUE(old.IsActive());
    }
    TestWorld second;
    Tween fresh = Tweens::MoveX(GameObject::Create("b")->GetTransform(), 1, 10);  // the same slot number
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

TEST_F(TweenTest, ThrowingSetterIsReportedAndEndsOnlyItsTween) {
    int calls = 0;
    Tween bad = Tweens::To([] { return 0.0f; },
                           [&](float) {
                               ++calls;
                               throw std::runtime_error("boom");
                           },
                           1.0f, 1);
    Tween good = Tweens::MoveX(t, 10, 1);
    // The exception comes in the first step. The second shows that the setter is not called again
    // and that the other tween carries on.
    w.Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(good.IsActive());
    EXPECT_TRUE(w.log().Contains("tween setter threw: boom", LogLevel::Error));
}

TEST_F(TweenTest, GettersAndSettersOfAnySizeWorkAndAreReleasedOnceTheTweenEnds) {
    auto token = std::make_shared<int>(0);
    std::array<float, 32> big{};  // far more than fits inside: goes to the heap
    big[31] = 2;
    float value = 0;
    std::function<void(float)> stdSetter = [&value](float v) { value = v; };
    Tween a = Tweens::To([big, token] { return big[31] + float(*token); },
                         [token, &value](float v) { value = v; }, 8.0f, 1);
    Tween b = Tweens::To([&value] { return value; }, std::move(stdSetter), 1.0f, 1);
    // One reference here, one in the getter and one in the setter. The count would differ if the
    // tween kept extra copies of either.
    EXPECT_EQ(token.use_count(), 3);
    w.Step();
    // The first tween writes about 2.2 on its way from 2 to 8. The second writes after it, and has
    // to read its start after that write as well: it then gives about 2.16, while a start of 0
    // would give 0.03.
    EXPECT_GT(value, 2.0f);
    a.Kill();
    b.Kill();
    w.Step();  // ended records are squeezed out in the next pass
    // Only the local pointer is left, so both functions, the large one included, have been
    // destroyed along with their captures.
    EXPECT_EQ(token.use_count(), 1);
}

// ---- targets that die --------------------------------------------------------------------------

TEST_F(TweenTest, DestroyedTargetEndsItsTweensQuietly) {
    int completed = 0, sets = 0;
    auto* image = GameObject::Create("image");
    float alpha = 1;
    Tween move = Tweens::MoveX(t, 10, 1).OnComplete([&] { ++completed; });
    Tween fade = Tweens::To([&] { return alpha; },
                            [&](float a) {
                                ++sets;
                                alpha = a;
                            },
                            0.0f, 1, image)
                     .OnComplete([&] { ++completed; });
    w.Step(10);
    Destroy(go);
    Destroy(image);
    w.Step();  // still there during this frame's tween phase
    // Taken after the frame in which the image was destroyed, since the setter may still be called
    // in that frame; from here on the number must not change.
    int setsBefore = sets;
    w.Step(60);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_EQ(w.log().Count(LogLevel::Error), 0u);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// ---- routines ----------------------------------------------------------------------------------

class Waiter : public Component {
public:
    Tween tween;
    // Marks each frame in the event list, so a test can tell whether a routine resumed before or
    // after LateUpdate, and in which frame.
    void LateUpdate() override { gEvents.push_back("LateUpdate " + std::to_string(Time::FrameCount())); }
    // Takes the handle by value, so the suspended routine holds its own copy and does not depend
    // on the caller's variable.
    Routine WaitFor(Tween tw) {
        gEvents.push_back("waiting");
        co_await tw;
        gEvents.push_back("resumed " + std::to_string(Time::FrameCount()));
    }
    Routine WaitForCompletion(Tween tw) {
        co_await tw.WaitForCompletion();
        gEvents.push_back("resumed " + std::to_string(Time::FrameCount()));
    }
    // The second jump is created only when the first await returns, so it starts from where the
    // first one landed.
    Routine JumpTwice() {
        co_await Tweens::LocalJump(GetTransform(), {0, 0, 1}, 1, 1, 0.25f);
        gEvents.push_back("first jump landed");
        co_await Tweens::LocalJump(GetTransform(), {0, 0, 2}, 1, 1, 0.25f);
        gEvents.push_back("second jump landed");
    }
};

TEST_F(TweenTest, RoutineAwaitingATweenResumesRightAfterTheTweenPhaseThatCompletesIt) {
    auto* host = go->AddComponent<Waiter>();
    w.Step();  // frame 0: past Start
    // Drops the LateUpdate of frame 0, so that the list below begins with the routine.
    gEvents.clear();
    Tween tween = Tweens::MoveX(t, 1, 0.05f);  // three updates: frames 1, 2, 3
    host->StartRoutine(host->WaitFor(tween));
    w.Step(4);
    // StartRoutine runs the routine up to its first wait, so "waiting" comes before any frame. In
    // frame 3 the routine goes on between the tween phase and LateUpdate.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"waiting", "LateUpdate 1", "LateUpdate 2", "resumed 3",
                                                 "LateUpdate 3", "LateUpdate 4"}));
}

TEST_F(TweenTest, RoutineAwaitingATweenResumesWhenItIsKilledOrItsTargetDies) {
    // The routine lives on an object other than the tweened one, so destroying `go` ends the tween
    // but not the routine that waits for it.
    auto* host = GameObject::Create("host")->AddComponent<Waiter>();
    w.Step();
    Tween killed = Tweens::MoveX(t, 1, 10);
    Tween orphaned = Tweens::MoveY(t, 1, 10);
    host->StartRoutine(host->WaitForCompletion(killed));
    w.Step(5);
    gEvents.clear();
    killed.Kill();
    w.Step();
    // Frames 0 to 5 have passed. The kill came between frames, so the wait ends in frame 6, ahead
    // of that frame's LateUpdate.
    EXPECT_EQ(gEvents.front(), "resumed 6");
    host->StartRoutine(host->WaitForCompletion(orphaned));
    gEvents.clear();
    Destroy(go);
    // Two frames: in frame 7 the destroyed target is still there during the tween phase, and in
    // frame 8 its tween is gone and the routine resumes.
    w.Step(2);
    EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), "resumed 8"), gEvents.end());
}

TEST_F(TweenTest, AwaitingAnEndedTweenGoesOnAtOnceAndChainedJumpsRunBackToBack) {
    auto* host = go->AddComponent<Waiter>();
    w.Step();
    gEvents.clear();
    // An empty handle is not active, so the await does not suspend and both events are there when
    // StartRoutine returns, with no Step between.
    host->StartRoutine(host->WaitFor(Tween{}));
    EXPECT_EQ(gEvents, (std::vector<std::string>{"waiting", "resumed 1"}));
    gEvents.clear();
    host->StartRoutine(host->JumpTwice());
    w.Step(15);
    // Fourteen LateUpdates for frames 1 to 14, then the landing, then the LateUpdate of frame 15:
    // sixteen events, with the landing at index 14.
    ASSERT_EQ(gEvents.size(), 16u);
    EXPECT_EQ(gEvents[14], "first jump landed");  // after the 15th update, before its LateUpdate
    // 0.25 s are 15 updates. The second jump is made after the tween phase of frame 15 and begins
    // in frame 16, so these 15 steps are just enough, with no idle frame between the jumps.
    w.Step(15);
    EXPECT_EQ(t->LocalPosition(), (Vector3{0, 0, 2}));
    EXPECT_EQ(gEvents[gEvents.size() - 2], "second jump landed");  // the next jump ran back to back
}

TEST_F(TweenTest, AwaitingOutsideARoutineIsReportedAndDoesNotWait) {
    Tween tween = Tweens::MoveX(t, 1, 1);
    // Calls the coroutine hook directly, with no routine around it. Returning false tells a
    // coroutine to go on at once rather than stay suspended with nothing to resume it.
    EXPECT_FALSE(tween.await_suspend({}));
    EXPECT_TRUE(w.log().Contains("outside a started routine", LogLevel::Error));
}

}  // namespace
