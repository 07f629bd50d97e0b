// Routines: each wait resumes at its time and place in the frame, nesting, stopping, and owners
// that go away.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/TestWorld.h"
#include "platform/routine/RoutineScheduler.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// Host's hooks and the routine in PlaceInTheFrame append to this one list, so the order of its
// entries shows where in a frame a routine resumed. It is global and outlives each test, hence the
// clearing in SetUp.
std::vector<std::string> gLog;
long gUntil = 0;  // frame number the condition cases wait for

class Host : public Component {
public:
    void Update() override { gLog.push_back("Update"); }
    void LateUpdate() override { gLog.push_back("LateUpdate"); }
    void FixedUpdate() override { gLog.push_back("FixedUpdate"); }
};

// Declared as a local of a routine, it lives in the coroutine's frame, so the flag turns true when
// that frame is unwound or destroyed, even if the routine never reaches its end. The flag must
// outlive the routine.
struct Guard {
    bool* flag;
    ~Guard() { *flag = true; }
};

class RoutineTest : public ::testing::Test {
protected:
    // The first clear drops what an earlier test left behind; the second drops the hook calls of
    // the set-up frame, so a test sees only its own frames.
    void SetUp() override {
        gLog.clear();
        host = GameObject::Create("host")->AddComponent<Host>();
        w.Step();  // past Start
        gLog.clear();
    }
    TestWorld w;  // 60 frames a second
    Host* host = nullptr;
};

// Frames after which a routine waiting this way resumes, started between frames.
TEST_F(RoutineTest, EachWaitResumesAtItsTime) {
    struct Case {
        const char* name;
        // The routine writes through a pointer parameter, which is copied into the coroutine's
        // frame and so stays valid across the waits.
        std::function<Routine(int*)> make;
        int framesUntilDone;
    } cases[] = {
        {"next frame",
         [](int* d) -> Routine {
             co_await NextFrame();
             *d = 1;
         },
         1},
        {"two frames",
         [](int* d) -> Routine {
             co_await NextFrame();
             co_await NextFrame();
             *d = 1;
         },
         2},
        {"0.5 s game time",
         [](int* d) -> Routine {
             // At 60 frames a second, 30 frames make 0.5 s. The expected counts are exact, so a
             // rounding error that cost one more frame would fail the case.
             co_await WaitForSeconds(0.5);
             *d = 1;
         },
         30},
        {"0.2 s game time",
         [](int* d) -> Routine {
             co_await WaitForSeconds(0.2);
             *d = 1;
         },
         12},
        {"0.25 s real time",
         [](int* d) -> Routine {
             co_await WaitForSecondsRealtime(0.25);
             *d = 1;
         },
         15},
        {"end of frame",
         [](int* d) -> Routine {
             co_await WaitForEndOfFrame();
             *d = 1;
         },
         1},
        {"condition",
         [](int* d) -> Routine {
             // Between frames FrameCount() gives the number of the frame to come. Started at 10,
             // gUntil is 14 and the steps run frames 10, 11, 12, 13 and 14, so the condition first
             // holds in the fifth.
             co_await WaitUntil([] { return Time::FrameCount() >= gUntil; });
             *d = 1;
         },
         5},
        {"while",
         [](int* d) -> Routine {
             co_await WaitWhile([] { return Time::FrameCount() < gUntil; });
             *d = 1;
         },
         5},
    };
    for (const Case& c : cases) {
        int done = 0;
        long start = Time::FrameCount();
        // Must be set before StartRoutine, because the condition is already checked once at the
        // co_await, inside that call.
        gUntil = start + 4;
        host->StartRoutine(c.make(&done));
        int frames = 0;
        // The cap turns a routine that never resumes into a failed comparison instead of an
        // endless loop.
        while (!done && frames < 200) {
            w.Step();
            ++frames;
        }
        // The cases share one world, so each starts at a later frame than the one before; the
        // start frame is printed because rounding of the summed time could depend on it.
        EXPECT_EQ(frames, c.framesUntilDone) << c.name << " (started after frame " << start << ")";
    }
}

TEST_F(RoutineTest, FixedStepWaitResumesInsideTheNextFixedStep) {
    // Three outcomes stay apart: -1 if the routine never resumed, 0 if it resumed outside a fixed
    // step, 1 if inside one.
    int inFixed = -1;
    // The lambda object is a temporary that dies with this statement while the coroutine lives on.
    // What the body needs after a wait is therefore passed as a parameter; a capture would dangle.
    host->StartRoutine([](int* f) -> Routine {
        co_await WaitForFixedUpdate();
        *f = Time::InFixedStep() ? 1 : 0;
    }(&inFixed));
    w.Step(2);  // at 60 frames a second a 0.02 s step comes within two frames
    EXPECT_EQ(inFixed, 1);
}

// Started from Update, a routine waiting for the next frame (or a condition) goes on in the next
// frame, not later in the same one.
class StartsInUpdate : public Component {
public:
    std::vector<long> resumedIn;
    // Update runs each frame, so without this flag every frame would start another routine and add
    // more entries.
    bool started = false;
    void Update() override {
        if (started) return;
        started = true;
        StartRoutine([](std::vector<long>* r) -> Routine {
            co_await NextFrame();
            r->push_back(Time::FrameCount());
            co_await WaitUntil([] { return true; });  // true at once: no wait at all
            r->push_back(Time::FrameCount());
            co_await WaitWhile([] { return false; });
            r->push_back(Time::FrameCount());
        }(&resumedIn));
    }
};

TEST_F(RoutineTest, NextFrameFromUpdateMeansTheNextFrame) {
    auto* c = GameObject::Create("u")->AddComponent<StartsInUpdate>();
    w.Step();  // Start, then the first Update starts the routine
    // Routines waiting for the next frame are resumed after Update, so one started from Update
    // could wrongly be picked up in the same frame; an entry here would show that.
    EXPECT_TRUE(c->resumedIn.empty());
    long next = Time::FrameCount();  // the number of the frame to come
    w.Step();
    EXPECT_EQ(c->resumedIn, (std::vector<long>{next, next, next}));
}

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstAwait) {
    int stage = 0;
    auto r = [](int* s) -> Routine {
        *s = 1;
        co_await NextFrame();
        *s = 2;
    };
    // The first stretch runs inside this call, so stage is 1 before any frame has been stepped.
    host->StartRoutine(r(&stage));
    EXPECT_EQ(stage, 1);
    w.Step();
    EXPECT_EQ(stage, 2);
}

TEST_F(RoutineTest, PlaceInTheFrame) {
    auto r = []() -> Routine {
        co_await NextFrame();
        gLog.push_back("next");
        co_await WaitForEndOfFrame();
        gLog.push_back("end");
    };
    host->StartRoutine(r());
    w.Step();
    // 60 fps: no fixed step in this frame (0.0167 < 0.02) ... the accumulator decides; drop them.
    std::erase(gLog, "FixedUpdate");
    // NextFrame resumes between Update and LateUpdate. The end-of-frame wait begun there still
    // finishes in the same frame, after LateUpdate.
    EXPECT_EQ(gLog, (std::vector<std::string>{"Update", "next", "LateUpdate", "end"}));
}

TEST_F(RoutineTest, GameTimeFreezesAtTimeScaleZeroRealTimeDoesNot) {
    int game = 0, real = 0;
    host->StartRoutine([](int* d) -> Routine {
        co_await WaitForSeconds(0.1);
        *d = 1;
    }(&game));
    host->StartRoutine([](int* d) -> Routine {
        co_await WaitForSecondsRealtime(0.1);
        *d = 1;
    }(&real));
    int fixed = 0;
    // Set once both routines are already waiting, so this tests the freezing of a wait under way.
    Time::SetTimeScale(0);
    gLog.clear();
    w.StepSeconds(1.0);
    for (auto& s : gLog)
        fixed += s == "FixedUpdate";
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(fixed, 0);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_GT(Time::UnscaledDeltaTime(), 0.0f);
    Time::SetTimeScale(1);
    // Scales that are not numbers are refused: they would stop game time for good.
    Time::SetTimeScale(std::nanf(""));
    Time::SetTimeScale(INFINITY);
    Time::SetFixedDeltaTime(INFINITY);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_TRUE(w.log().Contains("SetTimeScale", LogLevel::Warning));
    w.StepSeconds(0.15);
    EXPECT_EQ(game, 1);
    // The frozen second must not count: the sum is about 0.167 s, where counting it would give
    // about 1.17 s. The tolerance is a little over one frame.
    EXPECT_NEAR(Time::SinceStart(), 1.0 / 60 + 0.15, 0.02);  // the set-up frame, then 0.15 s
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
    std::vector<std::string> order;
    auto child = [](std::vector<std::string>* o) -> Routine {
        o->push_back("child start");
        co_await NextFrame();
        o->push_back("child end");
    };
    // It captures child by reference and uses it again after a wait. That works because both
    // lambdas are named locals that outlive the routine's run, unlike a lambda called in place.
    auto parent = [&](std::vector<std::string>* o) -> Routine {
        o->push_back("parent start");
        co_await child(o);
        o->push_back("parent after child");
        co_await child(o);  // a second one
        o->push_back("parent end");
    };
    host->StartRoutine(parent(&order));
    // Each child waits one frame, so the chain needs at least two; the third leaves slack, as only
    // the order is checked.
    w.Step(3);
    EXPECT_EQ(order,
              (std::vector<std::string>{"parent start", "child start", "child end", "parent after child",
                                        "child start", "child end", "parent end"}));
}

TEST_F(RoutineTest, ChildThatEndsAtOnceLetsTheParentGoOn) {
    int n = 0;
    auto child = [](int* c) -> Routine {
        ++*c;
        co_return;
    };
    auto parent = [&](int* c) -> Routine {
        co_await child(c);
        co_await child(c);
        ++*c;
    };
    host->StartRoutine(parent(&n));
    // No frame is stepped: both children and the rest of the parent run inside StartRoutine,
    // giving 1 + 1 + 1.
    EXPECT_EQ(n, 3);
}

TEST_F(RoutineTest, StopByHandleEndsItAndRunsItsDestructors) {
    bool destroyed = false, reached = false;
    auto r = [](bool* d, bool* reach) -> Routine {
        Guard g{d};
        co_await WaitForSeconds(10);
        *reach = true;
    };
    RoutineHandle h = host->StartRoutine(r(&destroyed, &reached));
    EXPECT_TRUE(h.IsRunning());
    host->StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());
    // Checked before any step, so stopping must destroy the frame at once, not at the next update.
    EXPECT_TRUE(destroyed);
    // Eleven seconds go past the ten-second wait, so a stopped routine still queued would have
    // resumed by now.
    w.StepSeconds(11);
    EXPECT_FALSE(reached);
    EXPECT_EQ(w.world().Routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, OwnerDestroyedEndsItsRoutines) {
    bool destroyed = false;
    int ticks = 0;
    auto r = [](bool* d, int* t) -> Routine {
        Guard g{d};
        for (;;) {
            ++*t;
            co_await NextFrame();
        }
    };
    host->StartRoutine(r(&destroyed, &ticks));
    w.Step(2);
    // The object is freed only at the end of the next frame, and host dangles from then on, so
    // nothing below may use it.
    Destroy(host->GetGameObject());
    w.Step();
    EXPECT_TRUE(destroyed);
    // Taken after the owner is gone, since the routine may still tick in the frame that destroys
    // it.
    int at = ticks;
    w.Step(3);
    EXPECT_EQ(ticks, at);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
    int ticks = 0;
    host->StartRoutine([](int* t) -> Routine {
        for (;;) {
            ++*t;
            co_await NextFrame();
        }
    }(&ticks));
    host->SetEnabled(false);
    w.Step(3);
    // One tick at the start and one in each of three frames. Only deactivating the object ends
    // routines, not disabling the component.
    EXPECT_EQ(ticks, 4);
}

TEST_F(RoutineTest, RoutineMayDeactivateItsOwnObject) {
    bool after = false;
    auto r = [](Host* h, bool* a) -> Routine {
        co_await NextFrame();
        // A coroutine's frame may not be destroyed while its body is running, so the stop has to
        // wait until the body suspends.
        h->GetGameObject()->SetActive(false);  // stops this very routine at its next await
        co_await NextFrame();
        *a = true;
    };
    host->StartRoutine(r(host, &after));
    w.Step(3);
    EXPECT_FALSE(after);
    EXPECT_EQ(w.world().Routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, StartOnAnInactiveObjectDoesNotRun) {
    host->GetGameObject()->SetActive(false);
    int n = 0;
    RoutineHandle h = host->StartRoutine([](int* c) -> Routine {
        ++*c;
        co_return;
    }(&n));
    // Calling the coroutine only creates it; its body runs when StartRoutine accepts it, so a
    // refused start leaves the count at 0.
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, AwaitingAHandleWaitsForThatRoutine) {
    std::vector<std::string> order;
    RoutineHandle worker = host->StartRoutine([](std::vector<std::string>* o) -> Routine {
        co_await WaitForSeconds(0.1);
        o->push_back("worker");
    }(&order));
    host->StartRoutine([](RoutineHandle h, std::vector<std::string>* o) -> Routine {
        // The handle is a parameter, so the waiter keeps its own copy. The worker was started
        // separately and runs by itself, unlike a nested routine that starts when awaited.
        co_await h;
        o->push_back("waiter");
    }(worker, &order));
    w.StepSeconds(0.2);
    EXPECT_EQ(order, (std::vector<std::string>{"worker", "waiter"}));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    host->StartRoutine([]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }());
    w.Step(2);
    EXPECT_TRUE(w.log().Contains("boom", LogLevel::Error));
    EXPECT_EQ(w.world().Routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, FramesGoBackToThePool) {
    // Other routines may hold frames already, so the test compares with this count and not with
    // zero.
    size_t before = FramePool::Outstanding();
    for (int i = 0; i < 100; ++i)
        host->StartRoutine([]() -> Routine { co_await NextFrame(); }());
    // Each suspended routine keeps its frame, so all 100 are out until the step lets them finish.
    EXPECT_EQ(FramePool::Outstanding(), before + 100);
    w.Step();
    EXPECT_EQ(FramePool::Outstanding(), before);
}

}  // namespace

namespace {

// A component that starts a routine on itself from OnDestroy, when its routines have already been
// ended: the routine must not outlive it.
class StartsWhileDying : public Component {
public:
    int* ticks = nullptr;
    Component* other = nullptr;  // when set, the routine is started on it with this one's code
    // A member coroutine stores the this pointer, not a copy of the component. Resuming it after
    // the component is freed would read freed memory, whichever component owns the routine.
    Routine Tick() {
        for (;;) {
            ++*ticks;
            co_await NextFrame();
        }
    }
    void OnDestroy() override {
        if (other)
            other->StartRoutine(Tick());
        else
            StartRoutine(Tick());
    }
};

TEST_F(RoutineTest, RoutineStartedByADyingComponentDoesNotOutliveIt) {
    for (bool onOther : {false, true}) {
        SCOPED_TRACE(onOther ? "on another component" : "on itself");
        int ticks = 0;
        auto* c = GameObject::Create("dying")->AddComponent<StartsWhileDying>();
        c->ticks = &ticks;
        if (onOther) c->other = host;
        Destroy(c->GetGameObject());
        w.Step();
        // Not even the stretch before the first wait may run, also when the routine is started on
        // host, which lives on.
        EXPECT_EQ(ticks, 0);
        w.Step(2);
        EXPECT_EQ(ticks, 0);
        EXPECT_EQ(w.world().Routines().LiveCount(), 0u);
    }
}

TEST_F(RoutineTest, ConditionMayStopItsOwnRoutine) {
    RoutineHandle h;
    bool after = false;
    // The handle goes in by pointer because h is assigned only after StartRoutine returns. At the
    // first check it is still empty, so the condition can stop the routine only from the second
    // check on.
    h = host->StartRoutine([](RoutineHandle* self, Host* owner, bool* a) -> Routine {
        int checks = 0;
        co_await WaitUntil([self, owner, &checks] {
            if (++checks == 1) return false;  // the first check is made at the co_await itself
            owner->StopRoutine(*self);
            // Returning true would normally resume the routine; having been stopped during the
            // check must win, so after stays false.
            return true;
        });
        *a = true;
    }(&h, host, &after));
    w.Step(2);
    EXPECT_FALSE(after);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, ConditionThrowingAnythingEndsOnlyThatRoutine) {
    int other = 0;
    host->StartRoutine([]() -> Routine {
        int checks = 0;
        co_await WaitUntil([&checks]() -> bool {
            // Passing the first check lets the routine suspend, so the throw comes from a later
            // check made during a frame and not from within StartRoutine.
            if (++checks == 1) return false;
            // An int is no std::exception, so a handler for that type alone would let it escape
            // from Step.
            throw 42;
        });
    }());
    host->StartRoutine([](int* n) -> Routine {
        for (;;) {
            ++*n;
            co_await NextFrame();
        }
    }(&other));
    EXPECT_NO_THROW(w.Step(3));
    EXPECT_TRUE(w.log().Contains("condition", LogLevel::Error));
    // One tick at the start plus three frames: the neighbour missed none, and it is the one
    // routine still live.
    EXPECT_EQ(other, 4);
    EXPECT_EQ(w.world().Routines().LiveCount(), 1u);
}

// A nested routine that, as it is ended, starts another routine on a component that lives on (a
// frame-local guard that hands work over, as a scene change cut short reopens its fader).
class HandsOver : public Component {
public:
    struct Handover {
        Host* to;
        bool* done;
        // Runs while the chain's frames are being destroyed, so StartRoutine is entered in the
        // middle of ending other routines. The component in to must still be alive then.
        ~Handover() {
            to->StartRoutine([](bool* d) -> Routine {
                co_await WaitForSeconds(0.1);
                *d = true;
            }(done));
        }
    };
    Routine Inner(Host* to, bool* done) {
        Handover h{to, done};
        // Far longer than the test steps, at most 13 frames or about 0.22 s, so the guard is
        // released by the ending of the chain and not by the wait running out.
        co_await WaitForSeconds(5);
    }
    // The guard sits one level down, so ending Outer must also destroy the frame of the nested
    // routine it awaits.
    Routine Outer(Host* to, bool* done) { co_await Inner(to, done); }
};

TEST_F(RoutineTest, ARoutineStartedWhileANestedChainEndsRunsOn) {
    for (bool byDestroy : {true, false}) {
        SCOPED_TRACE(byDestroy ? "owner destroyed" : "all stopped");
        bool done = false;
        auto* c = GameObject::Create("nesting")->AddComponent<HandsOver>();
        c->StartRoutine(c->Outer(host, &done));
        w.Step(2);
        if (byDestroy) {
            Destroy(c->GetGameObject());
            w.Step();
        } else {
            // The routine started by the guard during this call must survive it, although
            // everything that was running before is stopped.
            w.world().Routines().StopAll();
            Destroy(c->GetGameObject());
        }
        // Ten frames are about 0.167 s, enough for the 0.1 s wait of the handed-over routine. It
        // has to finish within this pass, as it writes to the local done.
        w.Step(10);
        EXPECT_TRUE(done);
        EXPECT_EQ(w.world().Routines().LiveCount(), 0u);
    }
}

}  // namespace
