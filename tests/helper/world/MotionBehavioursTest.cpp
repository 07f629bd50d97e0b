// The behaviours that move, turn or scale their object every frame or from an endless tween.

#include <gtest/gtest.h>

#include "helper/world/BounceAnimation.h"
#include "helper/world/LookAtEuler.h"
#include "helper/world/PositionClamper.h"
#include "helper/world/RandomBlinkFadeLight.h"
#include "helper/world/RotationFreezer.h"
#include "helper/world/ScaleAnimationLoop.h"
#include "helper/world/SimpleMoveLoop1D.h"
#include "helper/world/TransformFollower.h"
#include "helper/world/WorldTestWorld.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Lifetime.h"
#include "platform/tween/Tweens.h"

using namespace Bramble::Helper::World;
using Engine::Quaternion;
using Engine::Vector3;
using HelperWorldTesting::ExpectNear;
using HelperWorldTesting::WorldTestWorld;

namespace {

constexpr float kTol = 1e-3f;

TEST(TransformFollower, CopiesTheTargetsPositionButNotItsRotationAndIdlesOnceItIsGone) {
    WorldTestWorld w;
    auto* target = w.Make("target", {1, 2, 3});
    // Turned by 90 degrees so that a copied rotation would show; an unturned target would pass
    // either way.
    target->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* follower = w.Make("follower");
    follower->AddComponent<TransformFollower>()->SetTarget(target->GetTransform());
    w.Step();
    ExpectNear(follower->GetTransform()->Position(), {1, 2, 3});
    EXPECT_EQ(follower->GetTransform()->Rotation(), Quaternion::identity());

    target->GetTransform()->SetPosition({-4, 0, 8});
    w.Step();
    ExpectNear(follower->GetTransform()->Position(), {-4, 0, 8});

    // The follower was given the target's transform and is not told that it is gone. The frames
    // that follow must leave it at the last copied place, {-4, 0, 8}, rather than move it to the
    // origin.
    Engine::Destroy(target);
    w.Step(2);
    ExpectNear(follower->GetTransform()->Position(), {-4, 0, 8});
}

TEST(RotationFreezer, HoldsItsAnglesInTheChosenSpaceUnderATurningParent) {
    WorldTestWorld w;
    auto* parent = w.Make("parent");
    auto* worldHeld = w.Make("world", {}, parent->GetTransform());
    auto* localHeld = w.Make("local", {}, parent->GetTransform());
    auto* a = worldHeld->AddComponent<RotationFreezer>();
    a->SetTargetRotation({0, 45, 0});
    a->SetWorldSpace(true);
    // No SetWorldSpace call here: this child also pins down that the parent's space is the
    // default.
    localHeld->AddComponent<RotationFreezer>()->SetTargetRotation({0, 45, 0});
    // Turned after both freezers are set, so the world-held child has to work against its parent's
    // 60 degrees in the next frame to stay at 45 about y.
    parent->GetTransform()->SetRotation(Quaternion::Euler(0, 0, 60));
    w.Step();
    EXPECT_EQ(worldHeld->GetTransform()->Rotation(), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(localHeld->GetTransform()->LocalRotation(), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(localHeld->GetTransform()->Rotation(),
              Quaternion::Euler(0, 0, 60) * Quaternion::Euler(0, 45, 0));
}

class LookAtEulerTest : public ::testing::Test {
protected:
    LookAtEulerTest() {
        camera = w.Make("camera", {0, 0, -10});
        camera->SetTag("MainCamera");
        camera->AddComponent<Engine::Camera>();
    }
    WorldTestWorld w;
    Engine::GameObject* camera;
};

// The expected forward is the object's position minus the camera's, normalised. For {0, 5, -5} and
// a camera at {0, 0, -10} that is {0, 5, 5}, of length 7.07, hence 0.7071 on y and z.
TEST_F(LookAtEulerTest, FacesAwayFromTheMainCameraAndKeepsItsRoll) {
    struct Case {
        Vector3 position;
        Vector3 forward;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{10, 0, -10}, {1, 0, 0}},
        {{0, 5, -5}, {0, 0.70710678f, 0.70710678f}},
    };
    for (const Case& c : cases) {
        auto* o = w.Make("billboard", c.position);
        o->GetTransform()->SetEulerAngles({0, 0, 30});
        o->AddComponent<LookAtEuler>();
        w.Step();
        ExpectNear(o->GetTransform()->Forward(), c.forward);
        EXPECT_NEAR(o->GetTransform()->EulerAngles().z, 30.0f, 1e-2f);
        Engine::Destroy(o);
        w.Step();
    }
}

TEST_F(LookAtEulerTest, KeepsItsRotationWithoutADirectionOrWithoutACamera) {
    const Quaternion start = Quaternion::Euler(10, 20, 30);
    // Exactly at the camera's position, so the difference between the two is the zero vector,
    // which has no direction to turn to.
    auto* onCamera = w.Make("on camera", {0, 0, -10});
    onCamera->GetTransform()->SetRotation(start);
    onCamera->AddComponent<LookAtEuler>();
    w.Step();
    EXPECT_EQ(onCamera->GetTransform()->Rotation(), start);

    // The camera goes, with a frame to take effect, before the second object is made; that object
    // therefore has no main camera from its first frame on.
    Engine::Destroy(camera);
    w.Step();
    auto* alone = w.Make("alone", {3, 0, 0});
    alone->GetTransform()->SetRotation(start);
    alone->AddComponent<LookAtEuler>();
    w.Step(2);
    EXPECT_EQ(alone->GetTransform()->Rotation(), start);
}

TEST(PositionClamper, KeepsThePositionInsideTheBoxOnlyWhileActive) {
    struct Case {
        // Says whether the box is measured in the parent's space. The parent stands at x 100, so
        // mixing the spaces up fails plainly: a local start of x 5 is 105 in the world.
        bool local;
        Vector3 start;
        Vector3 want;  // in the same space as start
    };
    const Case cases[] = {
        {false, {-5, 0.5f, 9}, {-1, 0.5f, 2}},
        {false, {0.2f, -3, 0}, {0.2f, 0, 0}},
        {true, {5, 5, -5}, {1, 1, -2}},
    };
    for (const Case& c : cases) {
        WorldTestWorld w;
        auto* parent = w.Make("parent", {100, 0, 0});
        auto* o = w.Make("clamped", {}, parent->GetTransform());
        Engine::Transform* t = o->GetTransform();
        auto read = [&] { return c.local ? t->LocalPosition() : t->Position(); };
        auto write = [&](Vector3 p) { c.local ? t->SetLocalPosition(p) : t->SetPosition(p); };
        auto* clamper = o->AddComponent<PositionClamper>();
        clamper->SetBox({-1, 0, -2}, {1, 1, 2}, c.local);
        write(c.start);
        w.Step(2);
        ExpectNear(read(), c.start);  // inactive by default

        clamper->SetActive(true);
        EXPECT_TRUE(clamper->Active());
        w.Step();
        ExpectNear(read(), c.want);
    }
}

// With the defaults the object sinks 1 unit in 0.5 s and rises for another 0.5 s. An in-sine ease
// has covered 1 - cos(progress * PI / 2), so at 0.25 s, half-way, it is 0.293 down: y is 2.707.
TEST(BounceAnimation, SinksByItsOffsetWithAnInSineEaseAndRisesBackForEver) {
    WorldTestWorld w;
    auto* o = w.Make("bouncer", {0, 3, 0});
    o->AddComponent<BounceAnimation>();
    w.StepSeconds(0.25);
    EXPECT_NEAR(o->GetTransform()->LocalPosition().y, 3.0f - (1.0f - std::cos(Engine::Mathf::PI / 4)), 2e-2f);
    w.StepSeconds(0.25);
    EXPECT_NEAR(o->GetTransform()->LocalPosition().y, 2.0f, 1e-3f);
    w.StepSeconds(0.5);
    EXPECT_NEAR(o->GetTransform()->LocalPosition().y, 3.0f, 1e-3f);
    w.StepSeconds(2.5);  // five half cycles on: at the bottom again
    EXPECT_NEAR(o->GetTransform()->LocalPosition().y, 2.0f, 1e-3f);
}

// Counts the steps a SimpleMoveLoop1D reports through its wired action.
class StepCounter : public Engine::Component {
public:
    // The loop's event reaches this through the names given to Register, so the strings passed to
    // OnStepCompleted.Add must match them.
    void Count() { ++count; }
    int count = 0;
};

TEST(SimpleMoveLoop1D, MovesAtItsSpeedJumpsBackAndReportsEachStep) {
    WorldTestWorld w;
    Engine::ComponentRegistry::Register<StepCounter>("StepCounter").Method("Count", &StepCounter::Count);
    auto* counterObject = w.Make("counter");
    auto* counter = counterObject->AddComponent<StepCounter>();
    auto* o = w.Make("mover", {0, 1, 0});
    auto* loop = o->AddComponent<SimpleMoveLoop1D>();
    loop->OnStepCompleted.Add(counterObject, "StepCounter", "Count");
    // 20 units at the default 10 units a second: 2 s a move.
    loop->Setup({20, 1, 0});
    w.StepSeconds(1.0);
    const float x = o->GetTransform()->Position().x;
    EXPECT_GT(x, 10.0f);  // the default ease starts fast
    EXPECT_LT(x, 20.0f);
    EXPECT_EQ(counter->count, 0);
    // 1.98 s in total, about a frame short of the 2 s move: the step must not be reported early.
    // The next 0.05 s crosses the end.
    w.StepSeconds(0.98);
    EXPECT_EQ(counter->count, 0);
    w.StepSeconds(0.05);
    EXPECT_EQ(counter->count, 1);
    EXPECT_LT(o->GetTransform()->Position().x, 1.0f);  // back at the start and going again
    w.StepSeconds(2.0);
    EXPECT_EQ(counter->count, 2);
}

TEST(SimpleMoveLoop1D, WaitsItsDelayOnceAndMovesInLocalSpaceWhenAsked) {
    WorldTestWorld w;
    auto* parent = w.Make("parent", {50, 0, 0});
    auto* o = w.Make("mover", {}, parent->GetTransform());
    o->GetTransform()->SetLocalPosition({0, 0, 0});
    auto* loop = o->AddComponent<SimpleMoveLoop1D>();
    loop->Setup({0, 0, 10}, 10.0f, /*delay=*/1.0f, /*isLocal=*/true);
    w.StepSeconds(0.9);
    ExpectNear(o->GetTransform()->LocalPosition(), {0, 0, 0});
    w.StepSeconds(1.0);  // 0.9 s into the 1 s move
    EXPECT_GT(o->GetTransform()->LocalPosition().z, 5.0f);
    EXPECT_LT(o->GetTransform()->LocalPosition().z, 10.0f);
    // Had {0, 0, 10} been taken as a world position, x would have left 50 and headed for 0.
    EXPECT_NEAR(o->GetTransform()->Position().x, 50.0f, kTol);
}

// Deactivated, the object's routines end; the loop must go on once it is active again.
TEST(SimpleMoveLoop1D, GoesOnWhenItsObjectIsActiveAgain) {
    WorldTestWorld w;
    Engine::ComponentRegistry::Register<StepCounter>("StepCounter").Method("Count", &StepCounter::Count);
    auto* counter = w.Make("counter")->AddComponent<StepCounter>();
    auto* o = w.Make("mover", {0, 1, 0});
    auto* loop = o->AddComponent<SimpleMoveLoop1D>();
    loop->OnStepCompleted.Add(counter->GetGameObject(), "StepCounter", "Count");
    // The delay shows whether resuming waits again: movement starts at 0.5 s and the 2 s move
    // would end at 2.5 s.
    loop->Setup({20, 1, 0}, 10.0f, /*delay=*/0.5f);
    w.StepSeconds(1.5);  // a second into the first move
    o->SetActive(false);
    w.StepSeconds(3.0);  // its tween ends meanwhile, at the target: nobody waits for it now
    ExpectNear(o->GetTransform()->Position(), {20, 1, 0});
    o->SetActive(true);
    w.Step();  // no delay again: at the target already, it jumps back at once
    EXPECT_EQ(counter->count, 1);
    EXPECT_LT(o->GetTransform()->Position().x, 1.0f);
    w.StepSeconds(1.0);
    EXPECT_GT(o->GetTransform()->Position().x, 10.0f);
    w.StepSeconds(1.05);
    EXPECT_EQ(counter->count, 2);
}

class ScaleAnimationLoopTest : public ::testing::Test {
protected:
    // The scale is set before the component is added, so 2 is the start scale the pulse works
    // from. A start other than 1 tells a multiple, 2.2, from an absolute 1.1.
    ScaleAnimationLoopTest() {
        o = w.Make("pulser");
        o->GetTransform()->SetLocalScale({2, 2, 2});
        pulse = o->AddComponent<ScaleAnimationLoop>();
    }
    float Scale() const { return o->GetTransform()->LocalScale().x; }
    WorldTestWorld w;
    Engine::GameObject* o;
    ScaleAnimationLoop* pulse;
};

// A default half pulse takes 0.7 s and goes to 1.1 times the start scale. At 2.1 s the scale is
// 2.2 again rather than 2.42, so the multiple is taken of the start scale and does not build up.
TEST_F(ScaleAnimationLoopTest, AlternatesBetweenTheStartScaleAndItsMultiple) {
    w.StepSeconds(0.7);
    EXPECT_NEAR(Scale(), 2.2f, 1e-2f);
    w.StepSeconds(0.7);
    EXPECT_NEAR(Scale(), 2.0f, 1e-2f);
    w.StepSeconds(0.7);
    EXPECT_NEAR(Scale(), 2.2f, 1e-2f);
}

TEST_F(ScaleAnimationLoopTest, DisablingHalfWaySnapsBackAndEnablingStartsAfresh) {
    w.StepSeconds(0.35);
    EXPECT_GT(Scale(), 2.05f);
    pulse->SetEnabled(false);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    w.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    pulse->SetEnabled(true);
    // A full 0.7 s to the peak shows a new pulse from 2.0; one resumed at its half-way point would
    // be on its way down by now.
    w.StepSeconds(0.7);
    EXPECT_NEAR(Scale(), 2.2f, 1e-2f);
}

TEST_F(ScaleAnimationLoopTest, StartingAgainRunsOnePulseNotTwo) {
    w.StepSeconds(0.35);
    // Called half-way up, while the first pulse is still running. It must end that one and restore
    // the start scale at once, or the new pulse would take a scale in between as its start.
    pulse->StartAnimation();
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    w.StepSeconds(0.7);
    // Two pulses would each multiply the scale: 2.2 * 1.1 by now.
    EXPECT_NEAR(Scale(), 2.2f, 1e-2f);
}

TEST_F(ScaleAnimationLoopTest, StoppingLeavesOtherTweensOnTheObjectRunning) {
    // A foreign tween on the same transform. StopAnimation has to end just its own tween; ending
    // whatever runs on the object would leave the move stuck short of x 10.
    Engine::Tween move = Engine::Tweens::MoveX(o->GetTransform(), 10.0f, 1.0f);
    w.StepSeconds(0.5);
    pulse->StopAnimation();
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    EXPECT_TRUE(move.IsActive());
    w.StepSeconds(0.6);
    EXPECT_NEAR(o->GetTransform()->Position().x, 10.0f, kTol);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
}

// No frame has run when the component is disabled, so its start scale may not have been read yet.
// Scale 3 differs from both 0 and 1, so writing back an unset value would show.
TEST(ScaleAnimationLoop, DisabledBeforeItsFirstFrameKeepsTheScaleItHas) {
    WorldTestWorld w;
    auto* o = w.Make("pulser");
    o->GetTransform()->SetLocalScale({3, 3, 3});
    auto* pulse = o->AddComponent<ScaleAnimationLoop>();
    pulse->SetEnabled(false);
    w.Step();
    EXPECT_EQ(o->GetTransform()->LocalScale(), Vector3(3, 3, 3));
}

}  // namespace

namespace {

using Bramble::Helper::World::RandomBlinkFadeLight;

class RandomBlinkFadeLightTest : public ::testing::TestWithParam<bool> {
protected:
    float Alpha() const { return sprite->GetColor().a; }
    WorldTestWorld w;
    Engine::SpriteRenderer* sprite = nullptr;
};

// With fading, a cycle is dark for the wait, then up for the fade time and down for the same time.
// With instant change it is lit for the fade time instead. A wait of 0.5 s and a fade of 0.4 s
// give lit at 0.9, dark at 1.3 and light again at 1.8 when fading; lit at 0.5, dark at 0.9 and
// light again at 1.4 when instant.
TEST_P(RandomBlinkFadeLightTest, StartsDarkThenLightsForItsDrawnTimeAfterItsDrawnWait) {
    const bool instant = GetParam();
    auto* o = w.Make("light");
    sprite = o->AddComponent<Engine::SpriteRenderer>();
    sprite->SetColor({1, 0.5f, 0.25f, 1});
    auto* light = o->AddComponent<RandomBlinkFadeLight>();
    light->SetInstantChange(instant);
    w.Step();
    EXPECT_EQ(Alpha(), 0.0f);
    const float fade = light->FadeSeconds(), wait = light->WaitSeconds();
    for (float s : {fade, wait}) {
        EXPECT_GE(s, 0.3f);
        EXPECT_LE(s, 1.0f);
    }
    // Frame by frame: when it starts to light, when it is fully lit, when it is dark again, and
    // when it starts to light the second time.
    double lights = -1, lit = -1, dark = -1, again = -1;
    // Six seconds are enough: the longest cycle, with both times at 1 s, starts to light again
    // after 4 s. A mark not reached stays at -1 and fails its check.
    for (int frame = 1; frame <= 60 * 6 && again < 0; ++frame) {
        w.Step();
        const double t = frame / 60.0;
        // Separate tests rather than a chain of else, since with instant change the first light
        // and the full light fall in the same frame.
        if (lights < 0 && Alpha() > 0) lights = t;
        if (lights >= 0 && lit < 0 && Alpha() >= 0.999f) lit = t;
        if (lit >= 0 && dark < 0 && Alpha() == 0) dark = t;
        if (dark >= 0 && again < 0 && Alpha() > 0) again = t;
    }
    const double frames = 2.5 / 60;  // a frame or two where one step hands over to the next
    EXPECT_NEAR(lights, wait, frames);
    EXPECT_NEAR(lit, instant ? wait : wait + fade, frames);
    EXPECT_NEAR(dark, instant ? wait + fade : wait + 2 * fade, 2 * frames);
    EXPECT_NEAR(again - dark, wait, frames);
    EXPECT_EQ(sprite->GetColor().g, 0.5f);  // only the alpha changes
}

TEST_P(RandomBlinkFadeLightTest, BlinksOnWhenItsObjectIsActiveAgain) {
    auto* o = w.Make("light");
    sprite = o->AddComponent<Engine::SpriteRenderer>();
    auto* light = o->AddComponent<RandomBlinkFadeLight>();
    light->SetInstantChange(GetParam());
    w.Step();
    const float fade = light->FadeSeconds(), wait = light->WaitSeconds();
    w.StepSeconds(wait + 0.5 * fade);  // lit, or half-way up
    ASSERT_GT(Alpha(), 0.0f);
    o->SetActive(false);
    w.StepSeconds(3.0);
    // The alpha is read before another frame runs, so activation itself must darken the sprite;
    // the wait then starts over in full.
    o->SetActive(true);
    EXPECT_EQ(Alpha(), 0.0f);  // dark again, then the same rhythm
    EXPECT_EQ(light->FadeSeconds(), fade);
    w.StepSeconds(wait - 0.1);
    EXPECT_EQ(Alpha(), 0.0f);
    // Now 0.05 s and half a fade past the wait, which is inside the lit or rising part in both
    // modes because the fade lasts at least 0.3 s.
    w.StepSeconds(0.15 + 0.5 * fade);
    EXPECT_GT(Alpha(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(InstantOrFading, RandomBlinkFadeLightTest, ::testing::Bool());

}  // namespace
