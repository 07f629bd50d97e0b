// Rigid bodies: gravity, drag, forces and torques by mode, explosions, sleeping and resting on the
// ground.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/TestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Time.h"

using namespace Engine;
using Engine::Testing::HeadlessOptions;
using Engine::Testing::TestWorld;

namespace {

constexpr float kDt = 0.02f;

// One frame is exactly one fixed step, so that tests can count steps.
class PhysicsBodyTest : public ::testing::Test {
protected:
    PhysicsBodyTest() : w(HeadlessOptions(kDt)) {}

    static Rigidbody* Ball(Vector3 position, float radius = 0.5f, const char* name = "ball") {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetPosition(position);
        o->AddComponent<SphereCollider>()->SetRadius(radius);
        return o->AddComponent<Rigidbody>();
    }
    static GameObject* Ground(float top = 0.0f) {
        GameObject* g = GameObject::Create("ground");
        g->GetTransform()->SetPosition({0, top - 0.5f, 0});
        g->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
        return g;
    }

    TestWorld w;
};

TEST_F(PhysicsBodyTest, FallsUnderGravityAsTheStepsAddUp) {
    Rigidbody* body = Ball({0, 100, 0});
    const int n = 50;
    w.Step(n);
    // Each step adds g*dt to the velocity, then moves by the new velocity: y_n = y0 + g dt^2 n(n+1)/2.
    const float discrete = 100.0f - 9.81f * kDt * kDt * n * (n + 1) / 2.0f;
    EXPECT_NEAR(body->GetTransform()->Position().y, discrete, 1e-3f);
    EXPECT_NEAR(body->Velocity().y, -9.81f * kDt * n, 1e-4f);
    // Within half a step's worth of the continuous fall.
    const float t = kDt * n;
    EXPECT_NEAR(body->GetTransform()->Position().y, 100.0f - 0.5f * 9.81f * t * t,
                9.81f * kDt * t / 2 + 1e-3f);
    EXPECT_NEAR(body->GetTransform()->Position().x, 0.0f, 1e-6f);
}

TEST_F(PhysicsBodyTest, GravityFollowsTheSetting) {
    Physics::SetGravity({2, 0, 0});
    EXPECT_EQ(Physics::Gravity(), Vector3(2, 0, 0));
    Rigidbody* body = Ball({0, 0, 0});
    w.Step(10);
    EXPECT_NEAR(body->Velocity().x, 2 * kDt * 10, 1e-4f);
    EXPECT_NEAR(body->GetTransform()->Position().y, 0.0f, 1e-6f);
}

TEST_F(PhysicsBodyTest, KinematicAndGravityFlags) {
    Rigidbody* floating = Ball({0, 10, 0}, 0.5f, "floating");
    floating->SetUseGravity(false);
    Rigidbody* kinematic = Ball({5, 10, 0}, 0.5f, "kinematic");
    kinematic->SetIsKinematic(true);
    kinematic->AddForce({0, 100, 0}, ForceMode::VelocityChange);  // ignored
    w.Step(20);
    EXPECT_NEAR(floating->GetTransform()->Position().y, 10.0f, 1e-5f);
    EXPECT_NEAR(kinematic->GetTransform()->Position().y, 10.0f, 1e-5f);

    // Switching at run time: gravity on makes it fall, kinematic off likewise.
    floating->SetUseGravity(true);
    kinematic->SetIsKinematic(false);
    w.Step(10);
    EXPECT_LT(floating->GetTransform()->Position().y, 9.9f);
    EXPECT_LT(kinematic->GetTransform()->Position().y, 9.9f);
    // A kinematic body is placed by its transform.
    floating->SetIsKinematic(true);
    floating->GetTransform()->SetPosition({0, 3, 0});
    w.Step(5);
    EXPECT_NEAR(floating->GetTransform()->Position().y, 3.0f, 1e-5f);
}

TEST_F(PhysicsBodyTest, DragDampsEachStep) {
    Rigidbody* body = Ball({0, 0, 0});
    body->SetUseGravity(false);
    body->SetDrag(5);
    body->SetVelocity({10, 0, 0});
    w.Step(10);
    EXPECT_NEAR(body->Velocity().x, 10 * std::pow(1 - 5 * kDt, 10.0f), 1e-3f);
    // Drag at or beyond one step's worth stops the body in one step.
    body->SetDrag(1000);
    w.Step(1);
    EXPECT_NEAR(body->Velocity().Magnitude(), 0.0f, 1e-6f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float mass;
    float applied;
    float expectedVelocity;  // after one step
};

class ForceModeTest : public PhysicsBodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityByTheMode) {
    const ForceCase& c = GetParam();
    Rigidbody* body = Ball({0, 0, 0});
    body->SetUseGravity(false);
    body->SetMass(c.mass);
    w.Step(1);
    body->AddForce({c.applied, 0, 0}, c.mode);
    EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-6f) << "applied at the next step, not at once";
    w.Step(1);
    EXPECT_NEAR(body->Velocity().x, c.expectedVelocity, 1e-4f);
    w.Step(1);
    EXPECT_NEAR(body->Velocity().x, c.expectedVelocity, 1e-4f) << "applied once";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, 2.0f, 10.0f, 10.0f / 2.0f * kDt},
                      ForceCase{"Acceleration", ForceMode::Acceleration, 2.0f, 10.0f, 10.0f * kDt},
                      ForceCase{"Impulse", ForceMode::Impulse, 2.0f, 10.0f, 5.0f},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, 2.0f, 10.0f, 10.0f}),
    [](const ::testing::TestParamInfo<ForceCase>& i) { return std::string(i.param.name); });

TEST_F(PhysicsBodyTest, ForcesAddUpWithinAStepAndRelativeOnesTurnWithTheBody) {
    Rigidbody* body = Ball({0, 0, 0});
    body->SetUseGravity(false);
    body->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));  // own +Z is world +X
    w.Step(1);
    body->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    body->AddRelativeForce({0, 0, 2}, ForceMode::VelocityChange);
    w.Step(1);
    EXPECT_NEAR(body->Velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(body->Velocity().z, 0.0f, 1e-4f);
}

TEST_F(PhysicsBodyTest, TorqueSpinsAboutItsAxisAndIsCappedAtTheMaximum) {
    Rigidbody* body = Ball({0, 0, 0}, 0.5f);
    body->SetUseGravity(false);
    body->SetAngularDrag(0);
    w.Step(1);
    // A solid ball of mass 1 and radius 0.5: I = 0.4 m r^2 = 0.1.
    body->AddTorque({0.5f, 0, 0}, ForceMode::Impulse);
    w.Step(1);
    EXPECT_NEAR(body->AngularVelocity().x, 5.0f, 1e-3f);
    body->AddRelativeTorque({0, 0, 100}, ForceMode::VelocityChange);
    w.Step(1);
    EXPECT_NEAR(body->AngularVelocity().Magnitude(), 7.0f, 1e-3f) << "the default maximum angular velocity";
}

TEST_F(PhysicsBodyTest, ExplosionPushesAwayFallingOffWithDistanceAndNotBeyondTheRadius) {
    struct Case {
        Vector3 position;
        float expectedSpeed;  // VelocityChange of strength 10, radius 10, from the origin
    };
    // At the centre itself there is no direction to push in.
    const Case cases[] = {
        {{2, 0, 0}, 8.0f}, {{0, 0, -5}, 5.0f}, {{0, 7.5f, 0}, 2.5f}, {{0, 0, 12}, 0.0f}, {{0, 0, 0}, 0.0f}};
    std::vector<Rigidbody*> bodies;
    for (const Case& c : cases) {
        bodies.push_back(Ball(c.position, 0.25f));
        bodies.back()->SetUseGravity(false);
    }
    w.Step(1);
    for (Rigidbody* b : bodies)
        b->AddExplosionForce(10, Vector3::zero(), 10, 0, ForceMode::VelocityChange);
    w.Step(1);
    for (size_t i = 0; i < bodies.size(); ++i) {
        Vector3 v = bodies[i]->Velocity();
        EXPECT_NEAR(v.Magnitude(), cases[i].expectedSpeed, 1e-3f) << i;
        if (cases[i].expectedSpeed > 0) {
            EXPECT_GT(Vector3::Dot(v.Normalized(), cases[i].position.Normalized()), 0.9999f) << i;
        }
    }
}

TEST_F(PhysicsBodyTest, ExplosionUpwardsModifierTiltsThePushUpwards) {
    Rigidbody* body = Ball({3, 0, 0}, 0.25f);
    body->SetUseGravity(false);
    w.Step(1);
    body->AddExplosionForce(10, Vector3::zero(), 6, 4, ForceMode::VelocityChange);
    w.Step(1);
    // From (0, -4, 0) towards (3, 0, 0); the fall-off measured from the real centre: 1 - 3/6.
    Vector3 v = body->Velocity();
    EXPECT_NEAR(v.Magnitude(), 5.0f, 1e-3f);
    EXPECT_NEAR(v.x / v.Magnitude(), 0.6f, 1e-3f);
    EXPECT_NEAR(v.y / v.Magnitude(), 0.8f, 1e-3f);

    // A body at the centre goes straight up, at full strength.
    Rigidbody* centred = Ball({10, 0, 0}, 0.25f);
    centred->SetUseGravity(false);
    w.Step(1);
    centred->AddExplosionForce(10, {10, 0, 0}, 6, 1, ForceMode::VelocityChange);
    w.Step(1);
    EXPECT_EQ(centred->Velocity(), Vector3(0, 10, 0));
}

TEST_F(PhysicsBodyTest, ExplosionInForceModeScalesWithMassAndStep) {
    Rigidbody* body = Ball({1, 0, 0}, 0.25f);
    body->SetUseGravity(false);
    body->SetMass(4);
    w.Step(1);
    body->AddExplosionForce(100, Vector3::zero(), 2);
    w.Step(1);
    EXPECT_NEAR(body->Velocity().x, 100 * 0.5f / 4 * kDt, 1e-4f);
}

TEST_F(PhysicsBodyTest, RestingBodySleepsAndAForceWakesIt) {
    Ground();
    Rigidbody* body = Ball({0, 0.5f, 0});
    w.Step(200);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_NEAR(body->GetTransform()->Position().y, 0.5f, 0.02f);
    body->AddForce({0, 10, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(body->IsSleeping());
    w.Step(5);
    EXPECT_GT(body->GetTransform()->Position().y, 0.8f);
}

TEST_F(PhysicsBodyTest, RestsOnTheGroundWithoutSinking) {
    Ground();
    Rigidbody* ball = Ball({0, 3, 0});
    GameObject* crate = GameObject::Create("crate");
    crate->GetTransform()->SetPosition({3, 2, 0});
    crate->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    crate->AddComponent<Rigidbody>();
    w.Step(150);
    EXPECT_NEAR(ball->GetTransform()->Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate->GetTransform()->Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsBodyTest, BodyAddedThenBoxColliderAtRunTimeFallsAtOnce) {
    Ground();
    GameObject* stick = GameObject::Create("Stick");
    stick->GetTransform()->SetPosition({0, 5, 0});
    w.Step(3);
    stick->AddComponent<Rigidbody>();
    stick->AddComponent<BoxCollider>()->SetSize({0.1f, 1, 0.1f});
    w.Step(1);
    EXPECT_NEAR(stick->GetTransform()->Position().y, 5 - 9.81f * kDt * kDt, 1e-4f)
        << "falls in the very next step";
    ASSERT_NE(stick->GetComponent<BoxCollider>()->AttachedRigidbody(), nullptr);
    w.Step(150);
    // Lies on the ground: the box joined the body.
    EXPECT_LT(stick->GetTransform()->Position().y, 0.6f);
    EXPECT_GT(stick->GetTransform()->Position().y, 0.0f);
}

TEST_F(PhysicsBodyTest, KinematicBodyPushesADynamicOne) {
    Ground();
    GameObject* pusher = GameObject::Create("pusher");
    pusher->GetTransform()->SetPosition({-3, 0.5f, 0});
    pusher->AddComponent<BoxCollider>();
    pusher->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Rigidbody* crate = Ball({0, 0.5f, 0});
    w.Step(100);  // the crate settles and sleeps
    for (int i = 0; i < 100; ++i) {
        pusher->GetTransform()->Translate({0.04f, 0, 0}, Space::World);  // 2 m/s
        w.Step(1);
    }
    EXPECT_NEAR(pusher->GetTransform()->Position().x, 1.0f, 1e-4f);
    // Pushed ahead of the pusher's face, not passed through.
    EXPECT_GT(crate->GetTransform()->Position().x, 1.0f + 0.5f + 0.5f - 0.05f);
    EXPECT_NEAR(crate->GetTransform()->Position().z, 0.0f, 0.05f);
}

TEST_F(PhysicsBodyTest, NothingMovesWhileTheTimeScaleIsZero) {
    Rigidbody* body = Ball({0, 10, 0});
    body->SetVelocity({1, 0, 0});
    w.Step(5);
    Vector3 before = body->GetTransform()->Position();
    Vector3 velocity = body->Velocity();
    Time::SetTimeScale(0);
    body->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    w.Step(50);
    EXPECT_TRUE(body->GetTransform()->Position().Identical(before));
    EXPECT_TRUE(body->Velocity().Identical(velocity));
    Time::SetTimeScale(1);
    w.Step(1);
    EXPECT_GT(body->Velocity().y, 90.0f) << "the queued push waited for the next step";
}

TEST_F(PhysicsBodyTest, CompoundBodyFromChildColliders) {
    // A dumbbell: two balls on child objects make one body, centred between them.
    GameObject* root = GameObject::Create("dumbbell");
    root->GetTransform()->SetPosition({0, 5, 0});
    for (float x : {-1.0f, 1.0f}) {
        GameObject* end = GameObject::Create("end", root->GetTransform());
        end->GetTransform()->SetLocalPosition({x, 0, 0});
        end->AddComponent<SphereCollider>()->SetRadius(0.25f);
    }
    Rigidbody* body = root->AddComponent<Rigidbody>();
    w.Step(1);
    for (auto* c : root->GetComponentsInChildren<SphereCollider>())
        EXPECT_EQ(c->AttachedRigidbody(), body);
    EXPECT_EQ(body->WorldCenterOfMass(), body->GetTransform()->Position());
    EXPECT_EQ(PhysicsWorld::Get().RigidBodyCount(), 1);
    body->SetUseGravity(false);
    body->SetAngularDrag(0);
    body->AddTorque({0, 0, 1}, ForceMode::Impulse);
    w.Step(25);
    // It turns as one piece: both ends stay a fixed distance apart and the children follow.
    Transform* a = root->GetTransform()->GetChild(0);
    Transform* b = root->GetTransform()->GetChild(1);
    EXPECT_NEAR(Vector3::Distance(a->Position(), b->Position()), 2.0f, 1e-3f);
    EXPECT_GT(std::fabs(a->Position().y - b->Position().y), 0.1f);
}

TEST_F(PhysicsBodyTest, BadValuesAreRefusedWithAMessage) {
    Rigidbody* body = Ball({0, 0, 0});
    body->SetVelocity({NAN, 0, 0});
    body->AddForce({0, INFINITY, 0});
    body->SetMass(-3);
    EXPECT_TRUE(w.log().Contains("SetVelocity on \"ball\"", LogLevel::Error));
    EXPECT_TRUE(w.log().Contains("AddForce on \"ball\"", LogLevel::Error));
    EXPECT_TRUE(w.log().Contains("SetMass on \"ball\"", LogLevel::Error));
    EXPECT_EQ(body->Mass(), 1.0f);
    w.Step(2);
    EXPECT_TRUE(std::isfinite(body->GetTransform()->Position().y));
}

}  // namespace

namespace {

// Notes where its object is when LateUpdate runs: what a following camera and the drawing see.
class LateWatcher : public Component {
public:
    void LateUpdate() override { seen = GetTransform()->Position(); }
    Vector3 seen;
};

// Reads the position and writes it back each frame, as a clamp does.
class Rewriter : public Component {
public:
    void Update() override { GetTransform()->SetPosition(GetTransform()->Position()); }
};

// At 60 frames a second the 50 fixed steps fall unevenly into the frames: one frame in six has
// none. A body that interpolates is still seen moving the same way every frame; one that does not
// stands still in those frames. The frame's code sees the simulated pose, so that code that writes
// the position back (a clamp) does not hold the body back, and moving it in code still puts it
// there.
TEST(RigidbodyInterpolation, IsSeenMovingEvenlyEveryFrameAndStillFollowsCodeThatMovesIt) {
    struct Case {
        RigidbodyInterpolation interpolation;
        bool rewritten;
        int stillFrames;  // of 60
    };
    const Case cases[] = {{RigidbodyInterpolation::None, false, 10},
                          {RigidbodyInterpolation::Interpolate, false, 0},
                          {RigidbodyInterpolation::Interpolate, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.interpolation)) + (c.rewritten ? " rewritten" : ""));
        TestWorld w(HeadlessOptions(1.0 / 60.0));
        GameObject* o = GameObject::Create("runner");
        auto* body = o->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetInterpolation(c.interpolation);
        body->SetVelocity({0, 0, 3});
        if (c.rewritten) o->AddComponent<Rewriter>();
        auto* watcher = o->AddComponent<LateWatcher>();
        w.Step(10);
        int still = 0;
        float last = watcher->seen.z;
        for (int i = 0; i < 60; ++i) {
            w.Step();
            const float z = watcher->seen.z;
            if (z - last < 1e-4f) ++still;
            if (c.interpolation == RigidbodyInterpolation::Interpolate) {
                EXPECT_NEAR(z - last, 3.0f / 60.0f, 1e-4f) << "frame " << i;
            }
            last = z;
        }
        EXPECT_EQ(still, c.stillFrames);
        // Seen a step behind the simulation at most; between frames the Transform holds the latter.
        EXPECT_NEAR(watcher->seen.z, 3.0f * float(Time::FixedTime()), 0.06f + 1e-3f);
        EXPECT_NEAR(o->GetTransform()->Position().z, 3.0f * float(Time::FixedTime()), 1e-3f);

        // Moved in code between frames, before a frame with a step and before one without: it is
        // there, and moves on from there.
        for (int frame = 0; frame < 2; ++frame) {
            o->GetTransform()->SetPosition({5, 0, 100.0f * float(frame + 1)});
            w.Step();
            EXPECT_NEAR(watcher->seen.x, 5.0f, 1e-4f);
            EXPECT_NEAR(watcher->seen.z, 100.0f * float(frame + 1), 0.1f);
        }
        w.Step(6);
        EXPECT_GT(watcher->seen.z, 200.0f);
        EXPECT_LT(watcher->seen.z, 200.5f);
    }
}

}  // namespace
