// Triggers and collisions: entered once, moved into, body and child colliders, destroyed or
// disabled in callbacks, layers.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/TestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/routine/Routine.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

using namespace Engine;
using Engine::Testing::HeadlessOptions;
using Engine::Testing::TestWorld;

namespace {

// Runs a headless world in 0.02 s steps and checks which contact callbacks reach which objects, by
// comparing text. Log components on the test objects append one string per callback to this shared
// list, and the tests count exact matches or look at its size and order. The list is global, so
// the fixture empties it before each test; within a test the counts are running totals unless the
// test clears the list itself.
std::vector<std::string> gEvents;

// Writes "<object>.<hook>(<other object>)" for every contact callback it gets.
class ContactLog : public Component {
public:
    void OnTriggerEnter(Collider* other) override { Note("enter", other->GetGameObject()->Name()); }
    void OnTriggerExit(Collider* other) override { Note("exit", other->GetGameObject()->Name()); }
    // Keeps a copy of the record, so a test can still read normals and velocities after the step
    // has returned. A later collision overwrites it.
    void OnCollisionEnter(const Collision& c) override {
        last = c;
        Note("collide", c.collider->GetGameObject()->Name());
    }
    // The text holds object names alone, so a test needs distinct names for the objects it wants
    // to tell apart.
    void Note(const char* what, const std::string& other) {
        gEvents.push_back(GetGameObject()->Name() + "." + what + "(" + other + ")");
    }
    Collision last;
};

class DestroysItselfOnEnter : public Component {
public:
    void OnTriggerEnter(Collider*) override { Destroy(GetGameObject()); }
};

class DisablesOwnColliderOnEnter : public Component {
public:
    void OnTriggerEnter(Collider*) override { GetComponent<Collider>()->SetEnabled(false); }
};

class Throws : public Component {
public:
    void OnTriggerEnter(Collider*) override { throw std::runtime_error("boom"); }
};

// Slides its object along x at a constant speed, frame by frame, as a tween would.
class Slider : public Component {
public:
    float speed = 2.0f;
    void Start() override { StartRoutine(Slide()); }
    // Moves once per resume, then yields until the next frame; without the co_await the loop would
    // spin forever inside one frame. At 2 m/s a frame of 0.02 s gives 0.04 m.
    Routine Slide() {
        for (;;) {
            GetTransform()->Translate({speed * Time::DeltaTime(), 0, 0}, Space::World);
            co_await NextFrame();
        }
    }
};

// Compares whole strings and adds 1 for a match, so asking for b1 does not count b12.
int Count(const std::string& event) {
    int n = 0;
    for (const std::string& e : gEvents)
        n += e == event;
    return n;
}

class PhysicsContactTest : public ::testing::Test {
protected:
    PhysicsContactTest() : w(HeadlessOptions(0.02)) { gEvents.clear(); }

    static GameObject* Trigger(const char* name, Vector3 position, Vector3 size) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        o->AddComponent<ContactLog>();
        return o;
    }
    // Without a body the ball is a static solid collider. With one, gravity is switched off, so
    // the ball does not fall away before a test sets its velocity or turns gravity on.
    static GameObject* Ball(const char* name, Vector3 position, bool body, float radius = 0.5f) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetPosition(position);
        o->AddComponent<SphereCollider>()->SetRadius(radius);
        if (body) o->AddComponent<Rigidbody>()->SetUseGravity(false);
        o->AddComponent<ContactLog>();
        return o;
    }

    TestWorld w;
};

// The ball touches the gate while its centre is between x = -1 and 1, half the gate plus its own
// radius. From -3 at 5 m/s it enters after about 20 steps and leaves after about 40, so some 20
// steps of overlap must give a single enter for each side.
TEST_F(PhysicsContactTest, TriggerIsEnteredOncePerContactNotEveryStep) {
    Trigger("gate", {0, 0, 0}, {1, 4, 4});
    GameObject* ball = Ball("ball", {-3, 0, 0}, true);
    ball->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    w.Step(60);  // 3 m to the gate, 3 m on: through it and out
    EXPECT_EQ(Count("gate.enter(ball)"), 1);
    EXPECT_EQ(Count("ball.enter(gate)"), 1);
    EXPECT_EQ(Count("gate.exit(ball)"), 1);
    EXPECT_EQ(Count("ball.exit(gate)"), 1);
    ASSERT_EQ(gEvents.size(), 4u);
    EXPECT_EQ(gEvents[0], "gate.enter(ball)") << "the collider enabled first hears first";
    EXPECT_EQ(gEvents[2], "gate.exit(ball)");

    // Coming back is a new contact.
    ball->GetComponent<Rigidbody>()->SetVelocity({-5, 0, 0});
    w.Step(60);
    EXPECT_EQ(Count("gate.enter(ball)"), 2);
    EXPECT_EQ(Count("gate.exit(ball)"), 2);
}

TEST_F(PhysicsContactTest, StayingInsideATriggerSendsNothingMore) {
    Trigger("zone", {0, 0, 0}, {10, 10, 10});
    GameObject* ball = Ball("ball", {0, 0, 0}, true);
    ball->GetComponent<Rigidbody>()->SetUseGravity(true);
    w.Step(1);
    EXPECT_EQ(Count("zone.enter(ball)"), 1);
    w.Step(20);  // falls 0.5 m inside the zone; then sleeps inside it
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    // 4 s without gravity or velocity, long enough for the body to fall asleep. Two events in all,
    // one enter for each side, show that sleeping neither ends the contact nor begins it again.
    w.Step(200);
    EXPECT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_EQ(gEvents.size(), 2u);
}

TEST_F(PhysicsContactTest, ColliderMovedFrameByFrameIntoATrigger) {
    // Neither has a body: a static collider carried by its transform (as by a tween).
    Trigger("beadStick", {0, 0, 0}, {1, 1, 1});
    GameObject* bead = Ball("bead", {-3, 0, 0}, false, 0.25f);
    bead->AddComponent<Slider>()->speed = 2.0f;
    w.StepSeconds(1.0);
    EXPECT_TRUE(gEvents.empty()) << "still 1.25 m away";
    // By now the bead has gone about 3.2 m, to x = 0.2. Touching begins at x = -0.75, half the
    // stick plus the bead's radius, and ends at 0.75, so the next 2 s carry it well clear.
    w.StepSeconds(0.6);
    EXPECT_EQ(Count("bead.enter(beadStick)"), 1);
    EXPECT_EQ(Count("beadStick.enter(bead)"), 1);
    w.StepSeconds(2.0);
    EXPECT_EQ(Count("bead.enter(beadStick)"), 1);
    EXPECT_EQ(Count("bead.exit(beadStick)"), 1);
}

TEST_F(PhysicsContactTest, ColliderMovedByATweenIntoATrigger) {
    // A bead jumping along its arc into the stick's trigger, as the game's beads do.
    Trigger("beadStick", {0, 2, 0}, {0.2f, 0.2f, 3});
    GameObject* bead = Ball("bead", {0, 0, -4}, false, 0.1f);
    bead->GetComponent<SphereCollider>()->SetIsTrigger(true);
    // Both ends of the path lie at y = 0, and the bead can touch the stick only above y = 1.8 (2
    // less 0.1 for each half thickness), so the enter has to come from the arc.
    Tweens::Jump(bead->GetTransform(), {0, 0, 4}, 2.0f, 1, 1.0f);
    w.StepSeconds(1.2);
    EXPECT_EQ(bead->GetTransform()->Position(), Vector3(0, 0, 4));
    EXPECT_EQ(Count("bead.enter(beadStick)"), 1);
    EXPECT_EQ(Count("beadStick.enter(bead)"), 1);
    EXPECT_EQ(Count("bead.exit(beadStick)"), 1);
}

TEST_F(PhysicsContactTest, CollisionBeginsOnceWithARecordOfTheOtherSide) {
    GameObject* ground = GameObject::Create("ground");
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    auto* groundLog = ground->AddComponent<ContactLog>();
    GameObject* ball = Ball("ball", {0, 2, 0}, true);
    Rigidbody* body = ball->GetComponent<Rigidbody>();
    body->SetUseGravity(true);
    auto* ballLog = ball->GetComponent<ContactLog>();
    // The ball has 1.5 m to fall, so with gravity near 9.8 it lands after about 0.55 s at roughly
    // 5.4 m/s, just over the 5 that the velocity checks ask for. It lies on the ground for the
    // rest of the 2 s, where a contact reported every step would show in the counts.
    w.Step(100);
    ASSERT_EQ(Count("ball.collide(ground)"), 1);
    ASSERT_EQ(Count("ground.collide(ball)"), 1);
    EXPECT_EQ(gEvents.size(), 2u);

    const Collision& fromBall = ballLog->last;
    EXPECT_EQ(fromBall.gameObject, ground);
    EXPECT_EQ(fromBall.transform, ground->GetTransform());
    EXPECT_EQ(fromBall.rigidbody, nullptr);
    ASSERT_GE(fromBall.ContactCount(), 1);
    EXPECT_NEAR(fromBall.GetContact(0).normal.y, 1.0f, 1e-3f) << "from the ground towards the ball";
    EXPECT_NEAR(fromBall.GetContact(0).point.y, 0.0f, 0.05f);
    EXPECT_GT(fromBall.relativeVelocity.y, 5.0f) << "the ground coming up at the falling ball";
    EXPECT_GT(fromBall.impulse.y, 0.0f);

    // The same contact told from the other side: normal and relative velocity change sign.
    const Collision& fromGround = groundLog->last;
    EXPECT_EQ(fromGround.rigidbody, body);
    EXPECT_EQ(fromGround.gameObject, ball);
    EXPECT_NEAR(fromGround.GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_LT(fromGround.relativeVelocity.y, -5.0f);
}

TEST_F(PhysicsContactTest, StaticAndKinematicSolidsDoNotCollideButTriggersSeeThem) {
    GameObject* wall = GameObject::Create("wall");
    wall->AddComponent<BoxCollider>();
    wall->AddComponent<ContactLog>();
    GameObject* mover = Ball("mover", {0, 0, 0}, true);
    // A kinematic body is not pushed by contacts and the wall has no body, so neither solid could
    // give way to the other. The zone has no body either, yet it reports both.
    mover->GetComponent<Rigidbody>()->SetIsKinematic(true);
    Trigger("zone", {0, 0, 0}, {3, 3, 3});
    w.Step(5);
    EXPECT_EQ(Count("wall.collide(mover)"), 0);
    EXPECT_EQ(Count("mover.collide(wall)"), 0);
    EXPECT_EQ(Count("zone.enter(mover)"), 1);
    EXPECT_EQ(Count("zone.enter(wall)"), 1);
}

TEST_F(PhysicsContactTest, CallbacksReachTheBodyObjectOfAChildCollider) {
    GameObject* player = GameObject::Create("Player");
    player->AddComponent<Rigidbody>()->SetUseGravity(false);
    player->AddComponent<ContactLog>();
    // Of the player's two objects the child has the collider and the parent the body. One touch is
    // told to both, while the other side is handed the child's collider.
    GameObject* model = GameObject::Create("model", player->GetTransform());
    model->AddComponent<SphereCollider>();
    model->AddComponent<ContactLog>();
    Trigger("FinishLine", {0, 0, 0}, {2, 2, 2});
    w.Step(1);
    EXPECT_EQ(Count("model.enter(FinishLine)"), 1);
    EXPECT_EQ(Count("Player.enter(FinishLine)"), 1);
    EXPECT_EQ(Count("FinishLine.enter(model)"), 1) << "the other collider is the one touched";
}

TEST_F(PhysicsContactTest, TriggerCarriedByABodyMeetsOthersButNotItsOwnBody) {
    // A sensor on a child of a moving body: it does not see the body it rides on.
    GameObject* cart = Ball("cart", {-4, 0, 0}, true);
    GameObject* sensor = GameObject::Create("sensor", cart->GetTransform());
    // Puts the sensor partly inside the cart's own ball: it spans 0.25 to 0.75 m ahead of the
    // centre, and the ball reaches 0.5. If its own body were not left out, it would report the
    // cart at once.
    sensor->GetTransform()->SetLocalPosition({0.5f, 0, 0});
    auto* box = sensor->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({0.5f, 0.5f, 0.5f});
    sensor->AddComponent<ContactLog>();
    GameObject* wall = GameObject::Create("wall");
    wall->GetTransform()->SetPosition({0, 0, 0});
    wall->AddComponent<BoxCollider>()->SetSize({0.2f, 3, 3});
    cart->GetComponent<Rigidbody>()->SetVelocity({4, 0, 0});
    w.Step(60);  // reaches the wall after 0.85 s
    EXPECT_EQ(box->AttachedRigidbody(), cart->GetComponent<Rigidbody>());
    EXPECT_EQ(Count("sensor.enter(cart)"), 0);
    EXPECT_EQ(Count("sensor.enter(wall)"), 1);
    EXPECT_EQ(Count("cart.enter(wall)"), 1) << "the body's object hears its sensor too";
    EXPECT_EQ(Count("cart.collide(wall)"), 1);
    EXPECT_LT(cart->GetTransform()->Position().x, -0.5f) << "stopped by the wall";
}

TEST_F(PhysicsContactTest, DestroyingAnObjectInItsOwnTriggerCallbackIsSafe) {
    Trigger("pickup", {0, 0, 0}, {1, 1, 1})->AddComponent<DestroysItselfOnEnter>();
    GameObject* ball = Ball("ball", {-2, 0, 0}, true);
    ball->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    // Taken before the step, since a raw pointer would dangle afterwards; the reference turns
    // false once the object is gone.
    Ref<GameObject> pickup(GameObject::Find("pickup"));
    // Contact begins after 1 m, or 10 steps, and after 20 the ball is near x = 0, still where the
    // pickup was. An exit event could thus come only from the destruction.
    w.Step(20);
    EXPECT_FALSE(pickup);
    EXPECT_EQ(Count("pickup.enter(ball)"), 1);
    EXPECT_EQ(Count("ball.enter(pickup)"), 1) << "the other side still hears of it in the same step";
    EXPECT_EQ(Count("ball.exit(pickup)"), 0) << "a destroyed trigger ends its contacts quietly";
    EXPECT_EQ(PhysicsWorld::Get().CollisionObjectCount(), 1);
}

TEST_F(PhysicsContactTest, DisablingAColliderEndsItsContactsQuietly) {
    GameObject* zone = Trigger("zone", {0, 0, 0}, {4, 4, 4});
    Ball("ball", {0, 0, 0}, true);
    w.Step(2);
    ASSERT_EQ(Count("zone.enter(ball)"), 1);
    zone->GetComponent<BoxCollider>()->SetEnabled(false);
    w.Step(2);
    EXPECT_EQ(Count("zone.exit(ball)"), 0);
    EXPECT_EQ(Count("ball.exit(zone)"), 0);
    zone->GetComponent<BoxCollider>()->SetEnabled(true);
    w.Step(2);
    EXPECT_EQ(Count("zone.enter(ball)"), 2) << "enabled again while overlapping: a new contact";
    zone->SetActive(false);
    w.Step(2);
    EXPECT_EQ(Count("ball.exit(zone)"), 0);
}

TEST_F(PhysicsContactTest, DisablingOwnColliderInTheCallbackStopsFurtherContacts) {
    GameObject* bead = Ball("bead", {0, 0, 0}, false, 0.1f);
    bead->GetComponent<SphereCollider>()->SetIsTrigger(true);
    bead->AddComponent<DisablesOwnColliderOnEnter>();
    Trigger("stick1", {0, 0, 0}, {1, 1, 1});
    w.Step(3);
    EXPECT_EQ(Count("bead.enter(stick1)"), 1);
    // Placed right over the bead, so it would be entered at once if the bead's collider were still
    // in the simulation.
    Trigger("stick2", {0, 0, 0}, {1, 1, 1});
    w.Step(3);
    EXPECT_EQ(Count("bead.enter(stick2)"), 0);
    EXPECT_EQ(Count("stick2.enter(bead)"), 0);
}

TEST_F(PhysicsContactTest, IgnoredLayersPassThroughAndReportNothing) {
    Physics::IgnoreLayerCollision(8, 9, true);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    GameObject* ground = GameObject::Create("ground");
    ground->SetLayer(9);
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    ground->AddComponent<ContactLog>();
    GameObject* ghost = Ball("ghost", {0, 1, 0}, true);
    ghost->SetLayer(8);
    ghost->GetComponent<Rigidbody>()->SetUseGravity(true);
    GameObject* solid = Ball("solid", {3, 1, 0}, true);
    solid->GetComponent<Rigidbody>()->SetUseGravity(true);
    // In 1.2 s the ghost falls about 7 m, far below the ground, while the solid ball drops 0.5 m
    // and rests with its centre one radius above it.
    w.Step(60);
    EXPECT_LT(ghost->GetTransform()->Position().y, -2.0f);
    EXPECT_NEAR(solid->GetTransform()->Position().y, 0.5f, 0.02f);
    EXPECT_EQ(Count("ground.collide(ghost)"), 0);
    EXPECT_EQ(Count("ground.collide(solid)"), 1);

    // Collisions come back when the pair is no longer ignored, and a layer change counts too.
    Physics::IgnoreLayerCollision(8, 9, false);
    ghost->GetTransform()->SetPosition({0, 1, 0});
    ghost->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    solid->SetLayer(8);
    // Turns the pair off and on again with no step between, after the solid ball has come to rest
    // on the ground; it must still be held up afterwards.
    Physics::IgnoreLayerCollision(8, 9, true);
    Physics::IgnoreLayerCollision(8, 9, false);
    w.Step(60);
    EXPECT_NEAR(ghost->GetTransform()->Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(solid->GetTransform()->Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsContactTest, LayerChangeOfAStaticColliderTakesEffect) {
    Physics::IgnoreLayerCollision(0, 10, true);
    GameObject* zone = Trigger("zone", {0, 0, 0}, {2, 2, 2});
    Ball("ball", {0, 0, 0}, true);
    zone->SetLayer(10);
    w.Step(2);
    EXPECT_EQ(Count("zone.enter(ball)"), 0);
    // Layer 11 is not ignored against the ball's layer, and neither object is moved, so the enter
    // has to come from the layer change.
    zone->SetLayer(11);
    w.Step(2);
    EXPECT_EQ(Count("zone.enter(ball)"), 1);
}

TEST_F(PhysicsContactTest, DisabledComponentsHearContactsButDestroyedOnesDoNot) {
    GameObject* zone = Trigger("zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<ContactLog>()->SetEnabled(false);
    GameObject* ball = Ball("ball", {0, 0, 0}, true);
    Destroy(ball->GetComponent<ContactLog>());
    w.Step(2);
    EXPECT_EQ(Count("zone.enter(ball)"), 1);
    EXPECT_EQ(Count("ball.enter(zone)"), 0);
}

TEST_F(PhysicsContactTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    GameObject* zone = Trigger("zone", {0, 0, 0}, {2, 2, 2});
    // Sits on the zone, whose collider is enabled first and so hears first. The ball's event below
    // therefore shows that the dispatch went on after the exception.
    zone->AddComponent<Throws>();
    Ball("ball", {0, 0, 0}, true);
    w.Step(2);
    EXPECT_TRUE(w.log().Contains("OnTriggerEnter of Throws on \"zone\" threw: boom", LogLevel::Error));
    EXPECT_EQ(Count("zone.enter(ball)"), 1);
    EXPECT_EQ(Count("ball.enter(zone)"), 1);
}

TEST_F(PhysicsContactTest, NoCallbacksWhileTheTimeScaleIsZero) {
    Trigger("zone", {0, 0, 0}, {1, 1, 1});
    GameObject* ball = Ball("ball", {-3, 0, 0}, false);
    w.Step(2);
    Time::SetTimeScale(0);
    // Moved into the zone while time stands still: the 30 frames send nothing, and the contact is
    // found in the first step after the scale is 1 again.
    ball->GetTransform()->SetPosition({0, 0, 0});
    w.Step(30);
    EXPECT_TRUE(gEvents.empty());
    Time::SetTimeScale(1);
    w.Step(1);
    EXPECT_EQ(Count("zone.enter(ball)"), 1);
}

TEST_F(PhysicsContactTest, NoExitStormWhenAPileIsDestroyed) {
    Trigger("zone", {0, 0, 0}, {10, 10, 10});
    std::vector<GameObject*> balls;
    // Fills a grid 5 wide and 4 high, 1 m apart; by integer division b7 lands at x = 7 % 5 - 2 =
    // 0, y = 7 / 5 - 2 = -1. A radius of 0.6 makes neighbours overlap, so the balls touch each
    // other as well as the zone.
    for (int i = 0; i < 20; ++i)
        balls.push_back(Ball(("b" + std::to_string(i)).c_str(), {float(i % 5) - 2.0f, float(i / 5) - 2.0f, 0},
                             true, 0.6f));
    w.Step(3);
    EXPECT_EQ(Count("zone.enter(b7)"), 1);
    gEvents.clear();
    for (GameObject* b : balls)
        Destroy(b);
    // The zone outlives the balls, so it is the one that would hear an exit for each of them.
    w.Step(3);
    EXPECT_TRUE(gEvents.empty());
    EXPECT_EQ(PhysicsWorld::Get().ContactPairCount(), 0u);
}

}  // namespace
