// Physics as the game and the kit use it: a bead thrown by tweens threads itself onto a stick that
// hangs below a running body, then drops as a loose body; a runner whose velocity is set every frame
// and read back; a rope of jointed nodes under a kinematic head; an object that breaks apart.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/TestWorld.h"
#include "platform/data/Instantiate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collision.h"
#include "platform/physics/NavigationAgent.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/routine/Routine.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

using namespace Engine;
using Engine::Testing::HeadlessOptions;
using Engine::Testing::TestWorld;

namespace {

// Plays out gameplay scenes in a headless world: components move bodies, tweens and routines while
// the world is stepped through simulated time, and the tests then compare positions and
// velocities. Stick has no behaviour of its own; it marks the object that a Bead, on entering the
// trigger below it, finds by walking up the parents. Bead, Runner and Follower hold the state that
// the tests read back. Their references must be set before a routine starts or the world is
// stepped, because they are used without a check.
class Stick : public Component {};

// Enters the stick's collider "beadStick" while jumping, and threads itself as the game's bead does.
class Bead : public Component {
public:
    // Set by the test; OnTriggerEnter and Shed both switch it.
    Ref<SphereCollider> collider;
    // Counts successful threadings, so a second trigger entry after the first would show up as 2.
    int threaded = 0;
    // Kept so that OnTriggerEnter can stop the routine halfway.
    RoutineHandle jump;
    // The move starts only when the jump has finished. A bead that meets no stick therefore
    // travels on for another 50 along z.
    Routine Jump(Vector3 end) {
        co_await Tweens::Jump(GetTransform(), end, 0.1f, 1, 1.0f);
        co_await Tweens::Move(GetTransform(), end + Vector3(0, 0, 50), 1.0f);
    }
    // Only a collider of the right name with a Stick above it counts. The collider is then
    // switched off so that it cannot enter again, and both the routine and the running tween are
    // ended before the bead is hung on the stick; otherwise they could still move it away from its
    // new place.
    void OnTriggerEnter(Collider* other) override {
        if (other->GetGameObject()->Name() != "beadStick") return;
        Stick* stick = other->GetComponentInParent<Stick>();
        if (!stick) return;
        ++threaded;
        collider->SetEnabled(false);
        StopRoutine(jump);
        Tweens::Kill(GetTransform());
        GetTransform()->SetParent(stick->GetTransform(), true);
        // Relative to the stick: half a unit above its origin, whatever the place where the two
        // met.
        GetTransform()->SetLocalPosition({0, 0.5f, 0});
    }
    // Turns the threaded bead into a free, solid body. The collider was disabled on threading and
    // is a trigger, so both have to be undone before it can collide with anything.
    void Shed() {
        Rigidbody* body = GetGameObject()->AddComponent<Rigidbody>();
        body->SetUseGravity(true);
        body->SetIsKinematic(false);
        collider->SetEnabled(true);
        collider->SetIsTrigger(false);
        GetTransform()->SetParent(nullptr, true);
        // The velocity is cleared before the explosion force and torque are added, so the reset
        // cannot take back their push.
        body->SetVelocity(Vector3::zero());
        body->AddExplosionForce(0.5f, GetTransform()->Position(), 15.0f);
        body->AddTorque({12, 0, 0});
        // Only this component goes; the object with its new body stays, and the test goes on
        // watching it fall.
        Destroy(this);
    }
};

// Overwrites the whole velocity every frame, so sideways or vertical motion gained in a step does
// not add up.
class Runner : public Component {
public:
    float speed = 2.0f;
    // Read straight after the set, within the same Update, so it shows the new value before any
    // further physics step.
    Vector3 seen;
    void Update() override {
        auto* body = GetComponent<Rigidbody>();
        body->SetVelocity({0, 0, speed});
        seen = body->Velocity();  // what a controller reads back in the same frame
    }
};

class UsagePhysicsTest : public ::testing::Test {
protected:
    UsagePhysicsTest() : w(HeadlessOptions(0.02)) {}
    TestWorld w;
};

// The bead starts at z = 6 and heads for 0, while the stick at the same height runs from 0 towards
// 2, so they meet within the first second.
TEST_F(UsagePhysicsTest, BeadThreadsOntoAStickBelowARunningBodyAndLaterFallsLoose) {
    GameObject* player = GameObject::Create("Player");
    player->AddComponent<BoxCollider>();
    auto* body = player->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    auto* runner = player->AddComponent<Runner>();
    GameObject* sword = GameObject::Create("sword", player->GetTransform());
    sword->GetTransform()->SetLocalPosition({0, 2, 0});
    sword->AddComponent<Stick>();
    GameObject* tip = GameObject::Create("beadStick", sword->GetTransform());
    auto* tipBox = tip->AddComponent<BoxCollider>();
    tipBox->SetSize({0.4f, 0.4f, 0.4f});
    // As a trigger, the tip reports the overlap without pushing the bead or the runner's body.
    tipBox->SetIsTrigger(true);

    GameObject* beadObject = GameObject::Create("bead");
    beadObject->GetTransform()->SetPosition({0, 2, 6});
    auto* sphere = beadObject->AddComponent<SphereCollider>();
    sphere->SetRadius(0.1f);
    sphere->SetIsTrigger(true);
    auto* bead = beadObject->AddComponent<Bead>();
    bead->collider = sphere;
    // The handle must be stored before the world is stepped, since the trigger callback stops the
    // routine through it.
    bead->jump = bead->StartRoutine(bead->Jump({0, 2, 0}));

    w.StepSeconds(1.0);
    EXPECT_NEAR(runner->seen.z, 2.0f, 1e-4f);
    ASSERT_EQ(bead->threaded, 1);
    EXPECT_EQ(beadObject->GetTransform()->Parent(), sword->GetTransform());
    // Long enough for the second tween to carry the bead off if the routine had not been stopped.
    w.StepSeconds(1.0);
    EXPECT_EQ(bead->threaded, 1);
    // The bead rides along with the runner; its disabled collider takes no part in the body.
    EXPECT_NEAR(beadObject->GetTransform()->Position().z, player->GetTransform()->Position().z, 1e-3f);
    EXPECT_NEAR(body->Velocity().z, 2.0f, 1e-3f);

    // Failing the run: the bead becomes a loose body and falls away from the runner.
    bead->Shed();
    // Taken after Shed, so only the fall itself is measured. At 9.81 m/s², half a second from rest
    // gives about 1.2 m, well over the 0.5 asked for.
    float startY = beadObject->GetTransform()->Position().y;
    w.StepSeconds(0.5);
    EXPECT_EQ(beadObject->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(beadObject->GetComponent<Bead>(), nullptr);
    EXPECT_LT(beadObject->GetTransform()->Position().y, startY - 0.5f);
    EXPECT_NEAR(body->Velocity().z, 2.0f, 1e-3f);
}

TEST_F(UsagePhysicsTest, FailingRunnerTurnsKinematicAndStopsWhileTheStickFallsOnItsOwn) {
    GameObject* ground = GameObject::Create("ground");
    // With a thickness of 1 the ground's top lies at y = 0, so the player's unit box at 0.5 just
    // rests on it.
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
    GameObject* player = GameObject::Create("Player");
    player->GetTransform()->SetPosition({0, 0.5f, 0});
    player->AddComponent<BoxCollider>();
    auto* body = player->AddComponent<Rigidbody>();
    // It has neither body nor collider yet and simply rides along as a child.
    GameObject* stick = GameObject::Create("stickModel", player->GetTransform());
    stick->SetTag("Stick");
    stick->GetTransform()->SetLocalPosition({2, 3, 0});
    w.StepSeconds(0.5);

    // A kinematic body is not moved by gravity or contacts, which is why its position can be
    // compared exactly after two seconds.
    body->SetIsKinematic(true);
    GameObject* found = GameObject::FindWithTag("Stick");
    ASSERT_EQ(found, stick);
    // Detached before the Rigidbody is added, so the stick falls on its own and not as a child of
    // the player.
    found->GetTransform()->SetParent(nullptr, true);
    found->AddComponent<Rigidbody>();
    found->AddComponent<BoxCollider>()->SetSize({0.1f, 0.1f, 2.0f});
    Vector3 playerAt = player->GetTransform()->Position();
    w.StepSeconds(2.0);
    EXPECT_EQ(player->GetTransform()->Position(), playerAt);
    // Half the thickness of 0.1 above a top at y = 0 gives 0.05.
    EXPECT_NEAR(stick->GetTransform()->Position().y, 0.05f, 0.1f);  // resting on the ground
}

TEST_F(UsagePhysicsTest, RopeOfJointedNodesHangsFromItsKinematicHeadWithoutStretching) {
    // head > n1 > n2 > tail, each node the first child of the one above, 0.5 apart downwards.
    std::vector<Transform*> nodes;
    Transform* parent = nullptr;
    for (int i = 0; i < 4; ++i) {
        GameObject* n = GameObject::Create("node" + std::to_string(i), parent);
        // Each child starts 0.5 along x from its parent, so the rope begins level at height 5,
        // from x = 0 to 1.5, and has to swing down before it hangs.
        if (parent)
            n->GetTransform()->SetLocalPosition({0.5f, 0, 0});
        else
            n->GetTransform()->SetPosition({0, 5, 0});
        nodes.push_back(n->GetTransform());
        parent = n->GetTransform();
    }
    // Tail first, upwards to the head.
    for (int i = 3; i >= 0; --i) {
        GameObject* o = nodes[i]->GetGameObject();
        Rigidbody* rb = o->GetComponent<Rigidbody>();
        if (!rb) rb = o->AddComponent<Rigidbody>();
        // Neighbours 0.5 apart with a radius of 0.1 leave a gap of 0.3, so they do not touch at
        // the start even though joint collision is enabled.
        o->AddComponent<SphereCollider>()->SetRadius(0.1f);
        rb->SetMass(0.1f);
        rb->SetDrag(0.2f);
        rb->SetAngularDrag(0.2f);
        // Going from the tail upwards, the child's joint was made in the pass before and this
        // node's body exists by now, so the two can be linked. The tail has no child to link.
        if (i != 3 && nodes[i]->ChildCount() > 0)
            nodes[i]->GetChild(0)->GetGameObject()->GetComponent<CharacterJoint>()->SetConnectedBody(rb);
        // The head gets no joint: nothing is above it, and being kinematic it holds the rope up.
        if (i == 0) break;
        auto* joint = o->AddComponent<CharacterJoint>();
        joint->SetEnableCollision(true);
        joint->SetEnableProjection(true);
    }
    Rigidbody* head = nodes[0]->GetGameObject()->GetComponent<Rigidbody>();
    head->SetIsKinematic(true);
    head->SetUseGravity(false);
    w.StepSeconds(3.0);
    EXPECT_EQ(nodes[0]->Position(), Vector3(0, 5, 0));
    for (int i = 1; i < 4; ++i) {
        // The tolerance leaves the joints a little give, 0.42 to 0.58.
        EXPECT_NEAR(Vector3::Distance(nodes[i]->Position(), nodes[i - 1]->Position()), 0.5f, 0.08f) << i;
        EXPECT_LT(nodes[i]->Position().y, 5.0f) << i;  // hanging, not held up
    }
}

TEST_F(UsagePhysicsTest, BreakingApartPushesTheChildBodiesOnceTheOwnBodyIsRemoved) {
    GameObject* crate = GameObject::Create("crate");
    crate->AddComponent<BoxCollider>();
    auto* own = crate->AddComponent<Rigidbody>();
    own->SetUseGravity(false);
    own->SetIsKinematic(true);
    std::vector<Rigidbody*> pieces;
    // The pieces sit at x = -0.5 and 0.5 on either side of the crate's centre, each with a body of
    // its own, so a push from the centre drives them apart.
    for (int i = 0; i < 2; ++i) {
        GameObject* p = GameObject::Create("piece", crate->GetTransform());
        p->GetTransform()->SetLocalPosition({i == 0 ? -0.5f : 0.5f, 0, 0});
        p->AddComponent<SphereCollider>()->SetRadius(0.2f);
        auto* rb = p->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        pieces.push_back(rb);
    }
    // One step with the crate whole, before its body is removed.
    w.Step();
    Destroy(own);
    // The search covers the crate itself too, so counting the body that was just destroyed would
    // give 3.
    auto bodies = crate->GetComponentsInChildren<Rigidbody>();
    ASSERT_EQ(bodies.size(), 2u);  // the own body, pending, is left out
    for (Rigidbody* rb : bodies)
        rb->AddExplosionForce(10.0f, crate->GetTransform()->Position(), 2.0f, 0.0f, ForceMode::Force);
    w.StepSeconds(0.2);
    // Opposite signs show that the force points away from the centre; the margin of 0.1 rules out
    // mere drift.
    EXPECT_LT(pieces[0]->Velocity().x, -0.1f);
    EXPECT_GT(pieces[1]->Velocity().x, 0.1f);
}

TEST_F(UsagePhysicsTest, CollidersAddedByCodeFitTheMeshTheObjectDraws) {
    // A stick model: a cylinder (height 2, diameter 1 in mesh space).
    GameObject* stick = Primitives::Create(PrimitiveType::Cylinder, "stick");
    auto* box = stick->AddComponent<BoxCollider>();
    // The size was never set by code: the height of 2 can only come from the cylinder's mesh, as
    // the default is 1 on each side.
    EXPECT_EQ(box->Size(), Vector3(1, 2, 1));
    EXPECT_EQ(box->Center(), Vector3::zero());
    GameObject* ball = Primitives::Create(PrimitiveType::Sphere, "ball");
    EXPECT_NEAR(ball->AddComponent<SphereCollider>()->Radius(), 0.5f, 1e-4f);
    GameObject* capsule = Primitives::Create(PrimitiveType::Capsule, "capsule");
    EXPECT_NEAR(capsule->AddComponent<SphereCollider>()->Radius(), 1.0f, 1e-4f);

    // Without a mesh, the defaults.
    EXPECT_EQ(GameObject::Create("empty")->AddComponent<BoxCollider>()->Size(), Vector3(1, 1, 1));

    // Added to an inactive object and sized by code before it wakes: the code's size stays.
    GameObject* hidden = Primitives::Create(PrimitiveType::Cylinder, "hidden");
    hidden->SetActive(false);
    auto* set = hidden->AddComponent<BoxCollider>();
    // Fitting on waking would replace this with 1, 2, 1, so an explicit size has to win.
    set->SetSize({0.1f, 0.1f, 0.1f});
    hidden->SetActive(true);
    EXPECT_EQ(set->Size(), Vector3(0.1f, 0.1f, 0.1f));

    // Copies keep the original's values, fitted or not.
    GameObject* plain = Primitives::Create(PrimitiveType::Cylinder, "plain");
    plain->SetActive(false);
    auto* unit = plain->AddComponent<BoxCollider>();
    // The same numbers as the default, on purpose a hard case: a fit that took them for a size
    // never set would turn the copy's into 1, 2, 1.
    unit->SetSize({1, 1, 1});
    GameObject* copy = Instantiate(plain);
    copy->SetActive(true);
    EXPECT_EQ(copy->GetComponent<BoxCollider>()->Size(), Vector3(1, 1, 1));
}

}  // namespace

namespace {

// Following a target the way the kit's routine does: set the destination, wait 0.2 s, repeat until
// close enough on the ground.
class Follower : public Component {
public:
    // Read on every pass of Follow, so it must be set before the routine starts and stay valid
    // until it ends.
    Ref<Transform> target;
    bool arrived = false;
    // Tests the distance before giving any order, so an agent that is already close gets no new
    // destination. Renewing the destination on each pass is what lets it track a moving target.
    // The agent is not stopped at the end and keeps the last destination it was given.
    Routine Follow(NavigationAgent* agent, float minDistance) {
        for (;;) {
            Vector3 a = agent->GetTransform()->Position(), b = target->Position();
            // Both heights are set to zero, so a target straight above counts as reached.
            if (Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}) <= minDistance) break;
            agent->SetDestination(b);
            co_await WaitForSeconds(0.2);
        }
        arrived = true;
    }
};

// On the ground the way is 6 by 8, so 10 long; the destination's height of 5 counts neither for
// the distance nor for where the walker ends.
TEST_F(UsagePhysicsTest, NavigationAgentWalksStraightToItsDestinationOnTheGround) {
    GameObject* walker = GameObject::Create("walker");
    walker->GetTransform()->SetPosition({0, 1, 0});
    auto* agent = walker->AddComponent<NavigationAgent>();
    agent->SetSpeed(2.0f);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_TRUE(agent->SetDestination({6, 5, 8}));
    EXPECT_FLOAT_EQ(agent->RemainingDistance(), 10.0f);
    // A straight path has just its start and its end as corners.
    ASSERT_EQ(agent->PathCorners().size(), 2u);
    w.StepSeconds(1.0);
    EXPECT_NEAR(agent->RemainingDistance(), 8.0f, 0.05f);
    EXPECT_NEAR(agent->Velocity().Magnitude(), 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(walker->GetTransform()->Position().y, 1.0f);  // keeps its height
    // The heading is (6, 8) / 10, and the bound of 0.9 allows for a turn not quite finished.
    EXPECT_GT(Vector3::Dot(walker->GetTransform()->Forward(), {0.6f, 0, 0.8f}), 0.9f);
    // The remaining 8 m take 4 s at 2 m/s.
    w.StepSeconds(4.5);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(walker->GetTransform()->Position(), Vector3(6, 1, 8));
    EXPECT_EQ(agent->Velocity(), Vector3::zero());

    // A stopping distance ends the walk short; a stopped agent keeps its path and waits.
    agent->SetStoppingDistance(1.0f);
    agent->SetDestination({6, 1, 0});
    agent->SetIsStopped(true);
    w.StepSeconds(0.5);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_EQ(walker->GetTransform()->Position(), Vector3(6, 1, 8));
    agent->SetIsStopped(false);
    w.StepSeconds(5.0);
    EXPECT_NEAR(walker->GetTransform()->Position().z, 1.0f, 1e-3f);
    // A negative speed is refused: the old value stays and the log names the call.
    agent->SetSpeed(-1.0f);
    EXPECT_FLOAT_EQ(agent->Speed(), 2.0f);
    EXPECT_TRUE(w.log().Contains("SetSpeed"));
}

// The goal slides from z = 0 to 3 while the walker is under way, so the first destination alone
// would end 3 short of it.
TEST_F(UsagePhysicsTest, AgentFollowsAMovingTargetUntilCloseEnough) {
    GameObject* walker = GameObject::Create("walker");
    auto* agent = walker->AddComponent<NavigationAgent>();
    GameObject* goal = GameObject::Create("goal");
    goal->GetTransform()->SetPosition({10, 0, 0});
    auto* follower = walker->AddComponent<Follower>();
    follower->target = goal->GetTransform();
    follower->StartRoutine(follower->Follow(agent, 0.5f));
    Tweens::MoveZ(goal->GetTransform(), 3.0f, 2.0f);
    w.StepSeconds(6.0);
    EXPECT_TRUE(follower->arrived);
    // Both stay at height 0, so this distance equals the one that Follow measures on the ground.
    EXPECT_LE(Vector3::Distance(walker->GetTransform()->Position(), goal->GetTransform()->Position()),
              0.5f + 1e-3f);
}

}  // namespace
