// The frame, routines and scene services as the game and the kit lean on them: typed-out text,
// pauses of the time scale, singletons that find or make their component, objects kept across
// reloads, and references that read as absent once their scene is gone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TestWorld.h"
#include "platform/engine/EngineModule.h"
#include "platform/input/Input.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

class Host : public Component {};

// Types a text out one character per end of frame, as a dialogue panel does.
class Typer : public Component {
public:
    std::string full = "abc";
    std::string shown;
    std::vector<long> frames;
    int delayFrames = 1;
    Routine TypeOut() {
        shown.clear();
        for (char c : full) {
            shown += c;
            frames.push_back(Time::FrameCount());
            for (int i = 0; i < delayFrames; ++i)
                co_await WaitForEndOfFrame();
        }
    }
};

TEST(UsageFrameTest, EndOfFrameWaitsInALoopTakeOneFrameEach) {
    TestWorld w;
    auto* typer = GameObject::Create("panel")->AddComponent<Typer>();
    w.Step();
    typer->StartRoutine(typer->TypeOut());
    EXPECT_EQ(typer->shown, "a");
    w.Step();
    EXPECT_EQ(typer->shown, "ab");
    w.Step();
    EXPECT_EQ(typer->shown, "abc");
    ASSERT_EQ(typer->frames.size(), 3u);
    EXPECT_EQ(typer->frames[2], typer->frames[1] + 1);

    // Two end-of-frame waits per letter: one letter every two frames.
    typer->full = "xy";
    typer->delayFrames = 2;
    typer->frames.clear();
    typer->StartRoutine(typer->TypeOut());
    w.Step();
    EXPECT_EQ(typer->shown, "x");
    w.Step();
    EXPECT_EQ(typer->shown, "xy");
}

// The tutorial pause: one frame, a game-time wait, the time scale at 0 for 2 s of real time while
// an unscaled tween plays (and is awaited), then the time scale back at 1.
class Tutor : public Component {
public:
    Ref<Transform> hand;
    double frozenAt = -1, resumedAt = -1;
    int handSteps = 0;
    Routine Pause(double gameWait) {
        co_await NextFrame();
        if (gameWait > 0) co_await WaitForSeconds(gameWait);
        Time::SetTimeScale(0);
        frozenAt = Time::UnscaledTime();
        co_await WaitForSecondsRealtime(2);
        Time::SetTimeScale(1);
        resumedAt = Time::UnscaledTime();
    }
    Routine Hand() {
        for (int i = 0; i < 3; ++i) {
            co_await Tweens::LocalMoveX(hand.Get(), float(i + 1), 0.25f).SetUnscaled();
            ++handSteps;
        }
    }
};

TEST(UsageFrameTest, TutorialPauseFreezesGameTimeForTwoRealSecondsWhileUnscaledTweensPlay) {
    TestWorld w;
    auto* tutor = GameObject::Create("director")->AddComponent<Tutor>();
    Transform* hand = GameObject::Create("hand")->GetTransform();
    Transform* bead = GameObject::Create("bead")->GetTransform();
    tutor->hand = hand;
    w.Step();
    tutor->StartRoutine(tutor->Pause(1.0));
    w.StepSeconds(1.1);
    ASSERT_GE(tutor->frozenAt, 0.0);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    // Game-time things stand still: a scaled tween does not move, a game-time wait does not end.
    Tweens::MoveZ(bead, 10.0f, 0.5f);
    tutor->StartRoutine(tutor->Hand());
    double gameTime = Time::SinceStartAsDouble();
    w.StepSeconds(1.0);
    EXPECT_EQ(bead->Position().z, 0.0f);
    EXPECT_EQ(Time::SinceStartAsDouble(), gameTime);
    EXPECT_EQ(tutor->handSteps, 3);  // the awaited unscaled moves went on while frozen
    EXPECT_FLOAT_EQ(hand->LocalPosition().x, 3.0f);
    w.StepSeconds(1.2);
    ASSERT_GE(tutor->resumedAt, 0.0);
    EXPECT_NEAR(tutor->resumedAt - tutor->frozenAt, 2.0, 1.5 / 60.0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    w.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(bead->Position().z, 10.0f);
}

// Find-or-make, as the kit's singletons do it.
class Pool : public Component {
public:
    static inline Ref<Pool> slot;
    static inline int awakes = 0;
    void Awake() override {
        ++awakes;
        if (!slot) slot = this;
    }
    static Pool* Instance() {
        if (!slot) slot = FindObjectOfType<Pool>();
        if (!slot) {
            GameObject* o = GameObject::Create(ShortTypeName(typeid(Pool).name()));
            slot = o->AddComponent<Pool>();
        }
        return slot.Get();
    }
};

// The first copy survives loads; later copies remove their whole object when made.
class Keeper : public Component {
public:
    static inline Ref<Keeper> slot;
    int level = 0;
    void Awake() override {
        if (slot) {
            Destroy(GetGameObject());
            return;
        }
        slot = this;
        DontDestroyOnLoad(GetGameObject());
    }
};

TEST(UsageFrameTest, SingletonsFindOrMakeTheirComponentAndSceneLocalOnesRenewAfterAReload) {
    Pool::slot = nullptr;
    Pool::awakes = 0;
    TestWorld w;
    w.SetScenes({{"game", "", [](Scene&) {}}});
    Pool* made = Pool::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "Pool");
    EXPECT_EQ(Pool::awakes, 1);  // the creation hook ran inside AddComponent
    EXPECT_EQ(Pool::Instance(), made);
    w.world().Scenes().LoadScene(0);
    w.Step();
    EXPECT_FALSE(Pool::slot);  // the old scene's pool counts as absent
    Pool* again = Pool::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Pool::slot);
}

TEST(UsageFrameTest, PersistentSingletonSurvivesReloadsAndLaterCopiesRemoveThemselves) {
    Keeper::slot = nullptr;
    TestWorld w;
    w.SetScenes({{"game", "", [](Scene&) {
                      GameObject::Create("HCLevelManager")->AddComponent<Keeper>();
                      GameObject::Create("Level");
                  }}});
    Keeper* first = Keeper::slot.Get();
    ASSERT_NE(first, nullptr);
    first->level = 3;
    Ref<GameObject> level(GameObject::Find("Level"));
    for (int i = 0; i < 2; ++i) {
        w.world().Scenes().LoadScene(w.world().Scenes().GetActiveScene().BuildIndex());
        w.Step();
        w.Step();
        EXPECT_FALSE(level);
        EXPECT_EQ(Keeper::slot.Get(), first);
        GameObject* found = GameObject::Find("HCLevelManager");
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->GetComponent<Keeper>(), first);
        EXPECT_EQ(FindObjectsOfType<Keeper>().size(), 1u);
        level = GameObject::Find("Level");
    }
    EXPECT_EQ(first->level, 3);
}

TEST(UsageFrameTest, ShortTypeNamesDropNamespaces) {
    EXPECT_EQ(ShortTypeName(typeid(Pool).name()), "Pool");
    EXPECT_EQ(ShortTypeName(typeid(Engine::Transform).name()), "Transform");
}

// Destroying one component ends its routines only; the object and its other components stay.
class Jumper : public Component {
public:
    int ticks = 0;
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
};

TEST(UsageFrameTest, DestroyingAComponentEndsItsRoutinesAndKeepsTheObject) {
    TestWorld w;
    GameObject* bead = GameObject::Create("bead");
    auto* jumper = bead->AddComponent<Jumper>();
    auto* other = bead->AddComponent<Jumper>();
    RoutineHandle h = jumper->StartRoutine(jumper->Tick());
    other->StartRoutine(other->Tick());
    w.Step();
    Destroy(jumper);
    EXPECT_EQ(bead->GetComponent<Jumper>(), other);  // lookups skip the pending one
    w.Step();
    EXPECT_FALSE(h.IsRunning());
    int otherTicks = other->ticks;
    w.Step();
    EXPECT_EQ(other->ticks, otherTicks + 1);
    EXPECT_TRUE(Ref<GameObject>(bead));
    EXPECT_EQ(bead->GetComponents<Jumper>().size(), 1u);
}

// Animation and IK plug in between the tweens and LateUpdate.
std::vector<std::string> gOrder;

class OrderLog : public Component {
public:
    void Update() override { gOrder.push_back("Update"); }
    void LateUpdate() override { gOrder.push_back("LateUpdate"); }
};

class Animator final : public EngineModule {
public:
    explicit Animator(std::string n) : name(std::move(n)) {}
    std::string name;
    float lastDelta = -1, lastUnscaled = -1;
    void Animate(float dt, float unscaledDt) override {
        lastDelta = dt;
        lastUnscaled = unscaledDt;
        gOrder.push_back(name);
    }
};

TEST(UsageFrameTest, AnimationModulesPoseAfterTheTweensAndBeforeLateUpdateInTheOrderAdded) {
    TestWorld w;
    auto* clips = static_cast<Animator*>(w.world().AddModule(std::make_unique<Animator>("clips")));
    w.world().AddModule(std::make_unique<Animator>("ik"));
    GameObject* o = GameObject::Create("character");
    o->AddComponent<OrderLog>();
    w.Step();
    gOrder.clear();
    Tweens::MoveX(o->GetTransform(), 1.0f, 1.0f).OnUpdate([] { gOrder.push_back("tween"); });
    w.Step();
    EXPECT_EQ(gOrder, (std::vector<std::string>{"Update", "tween", "clips", "ik", "LateUpdate"}));
    EXPECT_FLOAT_EQ(clips->lastDelta, 1.0f / 60.0f);
    Time::SetTimeScale(0);
    w.Step();
    EXPECT_EQ(clips->lastDelta, 0.0f);
    EXPECT_FLOAT_EQ(clips->lastUnscaled, 1.0f / 60.0f);
    Time::SetTimeScale(1);
}

// An answer button grows in and, once grown, starts pulsing: a routine started from a tween's
// completion runs at once up to its first wait and goes on in later frames like any other.
class Choice : public Component {
public:
    int pulses = 0;
    RoutineHandle pulse;
    Routine Pulse() {
        co_await WaitForSeconds(1.0);
        for (;;) {
            ++pulses;
            co_await Tweens::PunchScale(GetTransform(), {0.1f, 0.1f, 0.1f}, 0.4f, 6, 1.0f);
            co_await WaitForSeconds(2.0);
        }
    }
    void Show(float duration) {
        GetTransform()->SetLocalScale(GetTransform()->LocalScale() * 0.5f);
        Tweens::Scale(GetTransform(), GetTransform()->LocalScale() * 2.0f, duration).OnComplete([this] {
            pulse = StartRoutine(Pulse());
        });
    }
    void Bounce() {
        StopAllRoutines();
        Tweens::Complete(GetTransform());
    }
};

TEST(UsageFrameTest, RoutineStartedFromATweenCompletionRunsOnAndStopsWithItsComponent) {
    TestWorld w;
    auto* choice = GameObject::Create("answer")->AddComponent<Choice>();
    w.Step();
    choice->Show(0.3f);
    w.StepSeconds(0.35);
    EXPECT_EQ(choice->GetTransform()->LocalScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(choice->pulse.IsRunning());
    EXPECT_EQ(choice->pulses, 0);
    w.StepSeconds(1.0);
    EXPECT_EQ(choice->pulses, 1);
    w.StepSeconds(2.5);
    EXPECT_EQ(choice->pulses, 2);
    choice->Bounce();
    EXPECT_FALSE(choice->pulse.IsRunning());
    EXPECT_EQ(choice->GetTransform()->LocalScale(), Vector3(1, 1, 1));
    w.StepSeconds(3.0);
    EXPECT_EQ(choice->pulses, 2);
}

// The tutorial hand stops a gesture that waits on a tween, in either order: stop the routine, then
// kill the tweens, or the other way round. The stopped routine never goes on.
class Hand : public Component {
public:
    int steps = 0;
    RoutineHandle gesture;
    Routine Swipe() {
        for (;;) {
            co_await Tweens::LocalMoveX(GetTransform(), 100.0f, 600.0f).SetRelative().SetSpeedBased();
            ++steps;
        }
    }
};

TEST(UsageFrameTest, StoppingAGestureThatAwaitsATweenInEitherOrderEndsIt) {
    TestWorld w;
    auto* hand = GameObject::Create("hand")->AddComponent<Hand>();
    for (bool stopFirst : {true, false}) {
        hand->steps = 0;
        hand->GetTransform()->SetLocalPosition(Vector3::zero());
        hand->gesture = hand->StartRoutine(hand->Swipe());
        w.StepSeconds(0.25);
        int before = hand->steps;
        EXPECT_GE(before, 1);
        if (stopFirst) {
            hand->StopRoutine(hand->gesture);
            Tweens::Kill(hand->GetTransform());
        } else {
            Tweens::Kill(hand->GetTransform());
            hand->StopRoutine(hand->gesture);
        }
        float x = hand->GetTransform()->LocalPosition().x;
        w.StepSeconds(0.5);
        EXPECT_EQ(hand->steps, before) << stopFirst;
        EXPECT_EQ(hand->GetTransform()->LocalPosition().x, x) << stopFirst;
        EXPECT_FALSE(hand->gesture.IsRunning());
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

// A script's routine awaits a panel's own routine (a dialogue showing itself, a fader closing). When
// the panel is destroyed, its routine ends with it instead of running on in freed memory, and the
// script goes on; deactivating the panel's object does not stop it.
class Panel : public Component {
public:
    std::vector<int> data = std::vector<int>(8, 1);
    int sum = 0;
    Routine Show(int frames) {
        for (int i = 0; i < frames; ++i) {
            sum += data[size_t(i) % data.size()];
            co_await NextFrame();
        }
    }
    Routine ShowTwice() {
        co_await Show(50);
        co_await Show(50);
    }
};

class Script : public Component {
public:
    Ref<Panel> panel;
    int after = 0;
    Routine Run(bool twice) {
        if (twice)
            co_await panel->ShowTwice();
        else
            co_await panel->Show(100);
        ++after;
    }
};

TEST(UsageFrameTest, AwaitedRoutineOfAnotherComponentEndsWhenThatComponentIsDestroyed) {
    TestWorld w;
    for (bool twice : {false, true}) {
        auto* panel = GameObject::Create("panel")->AddComponent<Panel>();
        auto* script = GameObject::Create("script")->AddComponent<Script>();
        script->panel = panel;
        RoutineHandle run = script->StartRoutine(script->Run(twice));
        w.Step(3);
        EXPECT_EQ(panel->sum, 4) << twice;
        Destroy(panel->GetGameObject());
        w.Step(3);
        EXPECT_EQ(script->after, 1) << twice;
        EXPECT_FALSE(run.IsRunning()) << twice;

        // Started by another component: the same.
        auto* other = GameObject::Create("other")->AddComponent<Panel>();
        RoutineHandle direct = script->StartRoutine(other->Show(100));
        w.Step(2);
        Destroy(other);
        w.Step(2);
        EXPECT_FALSE(direct.IsRunning()) << twice;
        Destroy(script->GetGameObject());
        w.Step();
    }

    // Deactivating the panel's object leaves the awaited routine running.
    auto* panel = GameObject::Create("panel")->AddComponent<Panel>();
    auto* script = GameObject::Create("script")->AddComponent<Script>();
    script->panel = panel;
    script->StartRoutine(script->Run(false));
    w.Step(2);
    panel->GetGameObject()->SetActive(false);
    w.Step(3);
    EXPECT_EQ(panel->sum, 6);
    EXPECT_EQ(script->after, 0);
}

// A free routine over a component it is handed (a utility that makes an agent follow a target)
// ends when that component is destroyed; one handed a plain value runs on.
Routine Follow(Panel* panel, int* ticks) {
    for (;;) {
        panel->sum += 1;
        ++*ticks;
        co_await NextFrame();
    }
}
Routine Count(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame();
    }
}

TEST(UsageFrameTest, FreeRoutineOverAComponentEndsWithIt) {
    TestWorld w;
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    auto* panel = GameObject::Create("panel")->AddComponent<Panel>();
    int followed = 0, counted = 0;
    RoutineHandle follow = host->StartRoutine(Follow(panel, &followed));
    RoutineHandle count = host->StartRoutine(Count(&counted));
    w.Step(2);
    Destroy(panel->GetGameObject());
    w.Step(3);
    EXPECT_FALSE(follow.IsRunning());
    EXPECT_EQ(followed, 4);  // it still ran in the frame whose end destroyed the panel
    EXPECT_TRUE(count.IsRunning());
    EXPECT_EQ(counted, 6);
}

}  // namespace
