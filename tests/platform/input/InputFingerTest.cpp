// The finger layer: down, update and up events, records, scaled deltas, the mouse as finger zero,
// throwing listeners.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/TestWorld.h"
#include "platform/input/Fingers.h"
#include "platform/input/Input.h"
#include "platform/input/InputManager.h"
#include "platform/input/ScriptedInput.h"
#include "platform/system/Screen.h"
#include "platform/time/Time.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// Plays scripted touches and mouse moves into a test world and checks which finger events come
// out, on which frame and with which scaled deltas. A test queues actions on the script, steps the
// world over them, then reads either a log of copied event values or the current finger list.
// Script actions become input only while the world steps, so a listener has to be added before the
// step whose events it should see. Screen size is set through static calls, and the fixture puts
// it back after a test.
struct Seen {
    long frame;
    std::string what;  // "down", "update", "up"
    int index;
    bool mouse;
    Vector2 position;
    Vector2 scaledDelta;
};

// Listens to the three finger events for its lifetime.
class FingerLog {
public:
    // The lambdas hold this, so the log has to stay at one address while it listens. The ids are
    // kept because the destructor needs them to take the same three listeners off.
    FingerLog() {
        ids_[0] = Fingers::OnFingerDown().Add([this](const Finger& f) { Note("down", f); });
        ids_[1] = Fingers::OnFingerUpdate().Add([this](const Finger& f) { Note("update", f); });
        ids_[2] = Fingers::OnFingerUp().Add([this](const Finger& f) { Note("up", f); });
    }
    ~FingerLog() {
        Fingers::OnFingerDown().Remove(ids_[0]);
        Fingers::OnFingerUpdate().Remove(ids_[1]);
        Fingers::OnFingerUp().Remove(ids_[2]);
    }
    std::vector<Seen> seen;
    std::vector<std::string> Kinds() const {
        std::vector<std::string> out;
        for (const Seen& s : seen)
            out.push_back(std::to_string(s.frame) + " " + s.what + " " + std::to_string(s.index) +
                          (s.mouse ? "m" : ""));
        return out;
    }

private:
    // Copies the values out, since a finger's position and delta change from frame to frame while
    // the log is read only after several steps.
    void Note(const char* what, const Finger& f) {
        seen.push_back(
            {Time::FrameCount(), what, f.Index(), f.IsMouse(), f.ScreenPosition(), f.ScaledDelta()});
    }
    ListenerId ids_[3] = {};
};

class InputFingerTest : public ::testing::Test {
protected:
    ~InputFingerTest() override { Screen::Reset(); }
    TestWorld w;
    ScriptedInput& script = InputManager::Of(w.world()).AddSource<ScriptedInput>();
};

TEST_F(InputFingerTest, DownUpdateEveryHeldFrameThenUpWithTheLastMove) {
    FingerLog log;
    // Down in frame 0, (100, 130) in frame 1, (100, 160) in frame 2, and still in frame 3.
    script.TouchDown(3, {100, 100}).TouchDrag(3, {{100, 160}}, 2).Wait(1);
    // Add does not end the script's frame, so the move and the lift both land in frame 4. That
    // frame raises no update; the last 10 pixels arrive as the delta of the up event.
    script.Add(InputEvent::TouchMove(3, {100, 170})).Add(InputEvent::TouchUp(3, {100, 170})).Wait(2);
    w.Step(7);
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"0 down 3", "0 update 3", "1 update 3", "2 update 3",
                                                     "3 update 3", "4 up 3"}));
    std::vector<Vector2> deltas;
    for (const Seen& s : log.seen)
        deltas.push_back(s.scaledDelta);
    // The default screen is 960 high, so the factor is 960 / 960 = 1 and the deltas are plain
    // pixels.
    EXPECT_EQ(deltas, (std::vector<Vector2>{{0, 0}, {0, 0}, {0, 30}, {0, 30}, {0, 0}, {0, 10}}));
    EXPECT_EQ(log.seen.back().position, Vector2(100, 170));
    EXPECT_TRUE(Fingers::GetFingers().empty());
}

TEST_F(InputFingerTest, FingerRecordsKeepStartAgeAndFlags) {
    script.TouchDown(1, {10, 20}).TouchDrag(1, {{40, 60}}, 3).TouchUp(1);
    w.Step();
    ASSERT_EQ(Fingers::GetFingers().size(), 1u);
    EXPECT_TRUE(Fingers::GetFingers()[0].Down());
    w.Step(3);
    const Finger& f = Fingers::GetFingers()[0];
    EXPECT_FALSE(f.Down());
    EXPECT_FALSE(f.Up());
    EXPECT_EQ(f.StartScreenPosition(), Vector2(10, 20));
    EXPECT_EQ(f.ScreenPosition(), Vector2(40, 60));
    // The down frame counts as age zero; the three steps since then add 1/60 of a second each.
    EXPECT_NEAR(f.Age(), 3.0 / 60.0, 1e-5);
    w.Step();
    // A lifted finger stays in the list during the frame of its up event, so code that polls the
    // list can still see Up().
    ASSERT_EQ(Fingers::GetFingers().size(), 1u);
    EXPECT_TRUE(Fingers::GetFingers()[0].Up());
}

// The same drag, as a fraction of the screen, gives the same scaled deltas on every resolution.
TEST_F(InputFingerTest, ScaledDeltaIsTheSameForTheSameFractionOfTheScreen) {
    struct Res {
        int w, h;
    };
    std::vector<Res> resolutions = {{540, 960}, {1080, 1920}, {720, 1280}, {1440, 2560}};
    std::vector<std::vector<Vector2>> runs;
    for (Res r : resolutions) {
        Screen::SetSize(r.w, r.h);
        // A new log for each size, so that a run holds only its own events and the listeners do
        // not pile up.
        FingerLog log;
        // A quarter of the screen's height upwards and a tenth of it sideways, over four frames.
        Vector2 from(r.w * 0.5f, r.h * 0.25f);
        Vector2 to = from + Vector2(r.h * 0.1f, r.h * 0.25f);
        // At 1080 x 1920 this path is 192 by 480 pixels and the factor is 960 / 1920 = 0.5, which
        // gives the 96 by 240 expected below.
        script.TouchDown(0, from).TouchDrag(0, {to}, 4).TouchUp(0);
        // One frame down, four of drag and one for the lift: the script is used up before the size
        // changes again.
        w.Step(6);
        std::vector<Vector2> deltas;
        Vector2 sum;
        for (const Seen& s : log.seen) {
            deltas.push_back(s.scaledDelta);
            sum += s.scaledDelta;
        }
        EXPECT_NEAR(sum.x, 96.0f, 1e-3f) << r.w << "x" << r.h;
        EXPECT_NEAR(sum.y, 240.0f, 1e-3f) << r.w << "x" << r.h;
        runs.push_back(deltas);
    }
    for (size_t i = 1; i < runs.size(); ++i) {
        ASSERT_EQ(runs[i].size(), runs[0].size());
        for (size_t k = 0; k < runs[0].size(); ++k) {
            EXPECT_NEAR(runs[i][k].x, runs[0][k].x, 1e-3f);
            EXPECT_NEAR(runs[i][k].y, runs[0][k].y, 1e-3f);
        }
    }
    // The last size in the list, 1440 x 2560, is still set here.
    EXPECT_FLOAT_EQ(Fingers::ScalingFactor(), 960.0f / 2560.0f);
}

TEST_F(InputFingerTest, TheMouseIsFingerZeroUntilARealTouchArrives) {
    FingerLog log;
    script.Press({50, 50}).Drag({{50, 80}}, 1).Release().Wait(1);
    w.Step(4);
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"0 down 0m", "0 update 0m", "1 update 0m", "2 up 0m"}));
    EXPECT_EQ(log.seen[2].scaledDelta, Vector2(0, 30));

    log.seen.clear();
    // Press is frame 4 and the touch frame 5. The mouse button is let go in frame 6, but that
    // raises nothing, because its finger was already lifted in frame 5.
    script.Press({50, 50}).Add(InputEvent::TouchDown(0, {300, 300})).Wait(1).Release().TouchUp(0);
    w.Step(4);
    // The touch takes over: the mouse finger is lifted where it was, the touch finger 0 goes down.
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"4 down 0m", "4 update 0m", "5 down 0", "5 update 0",
                                                     "5 up 0m", "6 update 0", "7 up 0"}));
}

TEST_F(InputFingerTest, SeveralFingersAreReportedInTheOrderTheyWentDown) {
    FingerLog log;
    // Finger 9 goes down before finger 2 in the same frame, so sorting by id would give another
    // order. Both downs are raised before the first update.
    script.Add(InputEvent::TouchDown(9, {1, 1}))
        .TouchDown(2, {2, 2})
        .Add(InputEvent::TouchUp(9, {1, 1}))
        .TouchUp(2);
    w.Step(3);
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"0 down 9", "0 down 2", "0 update 9", "0 update 2",
                                                     "1 up 9", "1 up 2"}));
}

class FingerHolder : public Component {
public:
    bool holding = false;
    std::vector<bool> seenInUpdate;
    void Start() override {
        Fingers::OnFingerDown().Add(this, &FingerHolder::Down);
        Fingers::OnFingerUp().Add(this, &FingerHolder::Up);
    }
    void OnDestroy() override {
        Fingers::OnFingerDown().Remove(this, &FingerHolder::Down);
        Fingers::OnFingerUp().Remove(this, &FingerHolder::Up);
    }
    void Update() override { seenInUpdate.push_back(holding); }

private:
    void Down(const Finger&) { holding = true; }
    void Up(const Finger&) { holding = false; }
};

TEST_F(InputFingerTest, EventsComeBeforeUpdateAndStopWithTheListener) {
    GameObject* o = GameObject::Create("holder");
    auto* h = o->AddComponent<FingerHolder>();
    w.Step();  // Start subscribes
    script.Tap({10, 10}, 2);
    w.Step(3);
    // The first false is from the frame in which Start subscribed. The tap is held for two frames
    // and released in the third, and Update sees each change in the frame it happens.
    EXPECT_EQ(h->seenInUpdate, (std::vector<bool>{false, true, true, false}));
    Destroy(o);
    w.Step();
    EXPECT_FALSE(Fingers::OnFingerDown().HasListeners());
    script.Tap({10, 10});
    w.Step(2);  // nobody listens: nothing happens
}

TEST_F(InputFingerTest, AThrowingListenerIsReportedAndTheFrameGoesOn) {
    int calls = 0;
    ListenerId bad = Fingers::OnFingerDown().Add([](const Finger&) { throw std::runtime_error("boom"); });
    ListenerId self = 0;
    // The lambda takes self by reference because the id exists only once Add has returned; it is
    // set by the time a step raises the event.
    self = Fingers::OnFingerUpdate().Add([&](const Finger&) {
        ++calls;
        Fingers::OnFingerUpdate().Remove(self);  // a listener may leave while it is being raised
    });
    script.Tap({1, 1}, 3);
    w.Step(4);
    EXPECT_TRUE(w.log().Contains("finger down listener threw: boom", LogLevel::Error));
    // The tap is held for three frames, so a listener that stayed would be called three times. The
    // one call also shows that updates go on in the frame where the down listener threw.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Time::FrameCount(), 4);
    Fingers::OnFingerDown().Remove(bad);
}

}  // namespace
