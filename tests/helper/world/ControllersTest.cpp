// The character controllers: the following camera, the runner and its input, the swipe source.

#include <gtest/gtest.h>

#include "helper/world/JoystickRig.h"
#include "helper/world/PlayerSwerve.h"
#include "helper/world/RunnerCharacter.h"
#include "helper/world/RunnerInput.h"
#include "helper/world/TPSCamera.h"
#include "helper/world/TPSCharacter.h"
#include "helper/world/WorldTestWorld.h"
#include "platform/input/Fingers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Lifetime.h"

using namespace Bramble::Helper;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using HelperWorldTesting::ExpectNear;
using HelperWorldTesting::WorldTestWorld;

namespace {

// Checks controllers frame by frame: a camera that holds its offset to a target, a runner and a
// character moved by a joystick, and a source of swipe reports. Scripted pointer input moves the
// stick as the world is stepped, the controller turns the deflection into a velocity, and the
// tests read that back from the body and the heading from the model below it. Gravity is off on
// those bodies, so it cannot disturb the velocities compared. The expected shares of the way per
// frame count on frames of 1/60 s.
class TPSCameraTest : public ::testing::Test {
protected:
    TPSCameraTest() {
        target = w.Make("player", {1, 0, 2});
        camera = w.Make("camera", {1, 5, -6});
        follow = camera->AddComponent<TPS::TPSCamera>();
        follow->SetTarget(target->GetTransform());
    }
    Vector3 CameraAt() const { return camera->GetTransform()->Position(); }
    WorldTestWorld w;
    GameObject* target;
    GameObject* camera;
    TPS::TPSCamera* follow;
};

TEST_F(TPSCameraTest, KeepsItsPlacedOffsetOnTheFollowedAxesOnly) {
    EXPECT_EQ(TPS::TPSCamera::Instance(), follow);
    follow->SetFollow(true, false, true);
    w.Step();
    // Camera (1, 5, -6) less target (1, 0, 2).
    ExpectNear(follow->Offset(), {0, 5, -8});
    target->GetTransform()->SetPosition({4, 3, 10});  // moves and jumps
    w.Step();
    // x is 4 + 0 and z is 10 - 8; y is not followed, so it stays at 5 although the target rose to
    // 3. Once y is followed too, the stored offset gives 3 + 5 = 8.
    ExpectNear(CameraAt(), {4, 5, 2});  // the height stays
    follow->SetFollow(true, true, true);
    w.Step();
    ExpectNear(CameraAt(), {4, 8, 2});
}

TEST_F(TPSCameraTest, SmoothedItClosesAShareOfTheWayEachFrameOrJumps) {
    follow->SetFollow(true, true, true);
    w.Step();
    follow->SetSmooth(true, 6);  // 6 x 1/60 s: 10 % of the remaining way a frame
    target->GetTransform()->SetPosition({11, 0, 2});
    w.Step();
    // The goal is x = 11. From 1 the first frame covers a tenth of 10 and reaches 2, the next a
    // tenth of the remaining 9 and reaches 2.9.
    ExpectNear(CameraAt(), {2, 5, -6});
    w.Step();
    ExpectNear(CameraAt(), {2.9f, 5, -6});
    follow->SetSmooth(true, 60);  // the whole way in one frame
    w.Step();
    ExpectNear(CameraAt(), {11, 5, -6});
}

TEST_F(TPSCameraTest, AnotherTargetKeepsTheOffsetAndInactiveOrWithoutATargetItStays) {
    follow->SetFollow(true, true, true);
    w.Step();
    GameObject* other = w.Make("other", {-10, 0, 0});
    follow->SetTarget(other->GetTransform());
    w.Step();
    // The old offset is applied to the new target. Had it been measured afresh, the camera would
    // have stayed at (1, 5, -6).
    ExpectNear(CameraAt(), {-10, 5, -8});
    follow->SetActive(false);
    other->GetTransform()->SetPosition({0, 0, 30});
    w.Step();
    ExpectNear(CameraAt(), {-10, 5, -8});
    // With its target destroyed the camera must hold its place even when switched on again. The
    // step before SetActive gives the destruction a frame to take effect.
    Engine::Destroy(other);
    w.Step();
    follow->SetActive(true);
    w.Step();
    ExpectNear(CameraAt(), {-10, 5, -8});
}

// A runner with its model as a child, driven by a RunnerInput from the joystick; no gravity, so the
// body's velocity is exactly what the input hands it.
class RunnerTest : public ::testing::Test {
protected:
    RunnerTest() : rig(w.World()) {
        runnerObject = w.Make("runner");
        body = runnerObject->AddComponent<Engine::Rigidbody>();
        body->SetUseGravity(false);
        model = w.Make("model", {}, runnerObject->GetTransform());
        model->GetTransform()->SetEulerAngles({0, 0, 20});  // tilted: the runner rights it
        runner = runnerObject->AddComponent<Runner::RunnerCharacter>();
        runner->SetModel(model->GetTransform());
        input = runnerObject->AddComponent<Runner::RunnerInput>();
        // 10 is the forward speed and 5 the sideways speed at full deflection.
        input->Setup(runner, rig.Stick(), 10, 5);
    }
    float Yaw() const { return model->GetTransform()->EulerAngles().y; }
    // The world must be declared before the rig: members are built in this order and destroyed in
    // reverse, and the rig is constructed from the world.
    WorldTestWorld w;
    HelperWorldTesting::JoystickRig rig;
    GameObject* runnerObject;
    Engine::Rigidbody* body;
    GameObject* model;
    Runner::RunnerCharacter* runner;
    Runner::RunnerInput* input;
};

TEST_F(RunnerTest, RunsForwardStrafesWithTheStickAndFacesItsMotion) {
    struct Case {
        float stickX;
        Vector3 velocity;
        float yaw;
    };
    // The heading is the angle of the motion from z towards x: atan(5 / 10) = 26.565 degrees. To
    // the left it reads as 360 less that, since the angles are reported from 0 up to 360.
    const Case cases[] = {
        {0, {0, 0, 10}, 0},
        {1, {5, 0, 10}, 26.565f},
        {-1, {-5, 0, 10}, 360 - 26.565f},
    };
    for (const Case& c : cases) {
        rig.Push(c.stickX, 0);
        // Push scripts two frames, a press on the centre and the move, so three steps see the full
        // deflection through to the body.
        w.Step(3);
        ExpectNear(body->Velocity(), c.velocity);
        ExpectNear(runner->Velocity(), c.velocity);
        EXPECT_NEAR(Yaw(), c.yaw, 1e-2f) << c.stickX;
        EXPECT_NEAR(model->GetTransform()->EulerAngles().z, 0.0f, 1e-3f);
        rig.Let();
        w.Step();
    }
    rig.Push(0, 1);  // the stick's vertical deflection is not used
    w.Step(3);
    ExpectNear(body->Velocity(), {0, 0, 10});
}

TEST_F(RunnerTest, StopHoldsOnlyUntilTheNextFrameUnlessTheInputIsOff) {
    w.Step(2);
    runner->Stop();
    // Stop clears the runner's velocity at once, without a step. The enabled input then hands over
    // (0, 0, 10) again in the next frame; with it disabled, nothing replaces the zero.
    ExpectNear(runner->Velocity(), {});
    w.Step();
    ExpectNear(body->Velocity(), {0, 0, 10});
    input->SetEnabled(false);
    runner->Stop();
    w.Step(3);
    ExpectNear(body->Velocity(), {});
}

TEST_F(RunnerTest, KeepsItsHeadingStandingStillOrMovingOnlyUpOrDown) {
    // With the input off, the velocity passed to ProcessVelocity is not overwritten by the next
    // frame's forward run.
    input->SetEnabled(false);
    model->GetTransform()->SetEulerAngles({0, 70, 0});
    runner->ProcessVelocity({});
    w.Step(2);
    EXPECT_NEAR(Yaw(), 70.0f, 1e-3f);
    runner->ProcessVelocity({0, -3, 0});  // falling straight down
    w.Step(2);
    EXPECT_NEAR(Yaw(), 70.0f, 1e-3f);
    runner->ProcessVelocity({0, 2, -1});  // rising, and going back: it turns round by the ground part
    w.Step(2);
    // Only x and z decide the heading: (0, -1) on the ground points to 180 degrees, whatever the
    // rise of 2.
    EXPECT_NEAR(Yaw(), 180.0f, 1e-2f);
}

TEST_F(RunnerTest, ASlowTurnRateTurnsAShareOfTheWayEachFrame) {
    input->SetEnabled(false);
    runner->SetRotateSpeed(6);  // 10 % a frame
    w.Step();                   // the first frame has no frame time
    runner->ProcessVelocity({10, 0, 0});
    w.Step();
    // Motion along x asks for 90 degrees. A tenth of that is 9, then a tenth of the remaining 81
    // adds 8.1 and makes 17.1.
    EXPECT_NEAR(Yaw(), 9.0f, 0.1f);
    w.Step();
    EXPECT_NEAR(Yaw(), 17.1f, 0.1f);
}

TEST_F(RunnerTest, WithoutAJoystickTheInputDoesNothing) {
    input->Setup(runner, nullptr);
    runner->ProcessVelocity({1, 0, 1});
    w.Step(2);
    // The velocity given by hand survives. With a joystick, even one at rest, the input would have
    // replaced it with the forward run.
    ExpectNear(body->Velocity(), {1, 0, 1});
}

TEST(PlayerSwerve, ReportsScaledFingerMovesWhileHeldAndNothingOnTheLift) {
    WorldTestWorld w;
    HelperWorldTesting::JoystickRig rig(w.World());  // for its scripted input
    auto* swerve = w.Make("swerve")->AddComponent<Runner::PlayerSwerve>();
    swerve->SetSpeedMultiplier(2);
    std::vector<Vector2> swipes;
    swerve->OnSwerve.Add([&](Vector2 d) { swipes.push_back(d); });
    w.Step();
    const float scale = Engine::Fingers::ScalingFactor();
    // Four scripted frames, matched by the four steps below. Each expected value is the pixel move
    // times the multiplier of 2 times the scaling factor, so 30 pixels become 60 * scale.
    rig.Script().Press({300, 500}).Move({330, 480}).Move({330, 520}).Release();
    w.Step(4);
    // The press frame's move is zero; then (30, -20) and (0, 40) pixels; nothing on the lift.
    ASSERT_EQ(swipes.size(), 3u);
    EXPECT_EQ(swipes[0], Vector2());
    EXPECT_NEAR(swipes[1].x, 60 * scale, 1e-3f);
    EXPECT_NEAR(swipes[1].y, -40 * scale, 1e-3f);
    EXPECT_NEAR(swipes[2].y, 80 * scale, 1e-3f);

    // Counted while the swerve is still listening, so a drop of exactly one shows that destroying
    // it removes its own handler and no other.
    const size_t listeners = Engine::Fingers::OnFingerUpdate().ListenerCount();
    Engine::Destroy(swerve->GetGameObject());
    w.Step();
    EXPECT_EQ(Engine::Fingers::OnFingerUpdate().ListenerCount(), listeners - 1);
}

}  // namespace

namespace {

using Bramble::Helper::TPS::TPSCharacter;

// Writes down the clip calls the character makes.
class RecordingAnimator : public Bramble::Helper::TPS::AnimatorBase {
public:
    void PlayAnimation(const std::string& name) override { calls.push_back(name); }
    // Both kinds of call go into one list, so tests can check their order. The speed is cut to a
    // whole number: 2.9 would also be written as "speed 2".
    void SetSpeed(float speed) override { calls.push_back("speed " + std::to_string(int(speed))); }
    std::vector<std::string> calls;
};

// The character's body (no gravity) with its model below it, the model carrying the animator.
class TPSCharacterTest : public ::testing::Test {
protected:
    TPSCharacterTest() : rig(w.World()) {
        GameObject* o = w.Make("player");
        body = o->AddComponent<Engine::Rigidbody>();
        body->SetUseGravity(false);
        model = w.Make("model", {}, o->GetTransform());
        model->GetTransform()->SetEulerAngles({0, 33, 0});
        animator = model->AddComponent<RecordingAnimator>();
        character = o->AddComponent<TPSCharacter>();
        // A speed of 1 makes the expected velocity equal to the stick's deflection, with the
        // stick's y moving the body along z.
        character->Setup(rig.Stick(), animator, 1);
    }
    float Yaw() const { return model->GetTransform()->EulerAngles().y; }
    WorldTestWorld w;
    HelperWorldTesting::JoystickRig rig;
    Engine::Rigidbody* body;
    GameObject* model;
    RecordingAnimator* animator;
    TPSCharacter* character;
};

TEST_F(TPSCharacterTest, AtRestItStandsStillPlaysIdleOnceAndKeepsItsHeading) {
    w.Step(10);
    ExpectNear(body->Velocity(), {});
    // Ten frames yield a single pair of calls: the clip is started when the state changes, not
    // every frame.
    EXPECT_EQ(animator->calls, (std::vector<std::string>{"Idle", "speed 2"}));
    EXPECT_NEAR(Yaw(), 33.0f, 1e-3f);
}

TEST_F(TPSCharacterTest, AHeldStickSetsItsSpeedAndHeadingAndPlaysRunOnce) {
    struct Case {
        Vector2 stick;
        Vector3 velocity;
        float yaw;
    };
    const Case cases[] = {
        {{0, 1}, {0, 0, 1}, 0},
        {{1, 0}, {1, 0, 0}, 90},
        {{-0.6f, -0.8f}, {-0.6f, 0, -0.8f}, 216.87f},
    };
    // Without this frame the first "Idle" would fall after the clear and spoil the comparison for
    // the first case.
    w.Step();  // standing first: "Idle"
    for (const Case& c : cases) {
        animator->calls.clear();
        rig.Push(c.stick.x, c.stick.y);
        w.Step(6);  // a few frames held
        ExpectNear(body->Velocity(), c.velocity);
        EXPECT_NEAR(Yaw(), c.yaw, 0.05f) << c.stick.x << "," << c.stick.y;
        EXPECT_EQ(animator->calls, (std::vector<std::string>{"Run", "speed 2"}));
        rig.Let();
        w.Step(2);
        EXPECT_EQ(animator->calls, (std::vector<std::string>{"Run", "speed 2", "Idle", "speed 2"}));
        EXPECT_NEAR(Yaw(), c.yaw, 0.05f);  // stopping keeps the heading
    }
}

TEST_F(TPSCharacterTest, ASmallDeflectionCountsAsStanding) {
    w.Step();
    animator->calls.clear();
    rig.Push(0.3f, 0);  // 0.09 of a unit squared: not above 0.1
    w.Step(4);
    // The threshold governs only the clip and the heading; the body still moves at the small
    // deflection.
    ExpectNear(body->Velocity(), {0.3f, 0, 0});
    EXPECT_TRUE(animator->calls.empty());
    EXPECT_NEAR(Yaw(), 33.0f, 1e-3f);
}

TEST_F(TPSCharacterTest, WithoutAJoystickOrAnAnimatorItDoesNothing) {
    // Done before any step, so the fixture's own Setup never gets a frame in which to record
    // "Idle".
    character->Setup(nullptr, animator, 1);
    body->SetVelocity({2, 0, 0});
    w.Step(3);
    EXPECT_TRUE(animator->calls.empty());
    // A connected stick at rest would have set the velocity to zero; without one the body is left
    // alone.
    ExpectNear(body->Velocity(), {2, 0, 0});
    character->Setup(rig.Stick(), nullptr, 1);
    rig.Push(1, 0);
    w.Step(3);
    ExpectNear(body->Velocity(), {2, 0, 0});
}

}  // namespace
