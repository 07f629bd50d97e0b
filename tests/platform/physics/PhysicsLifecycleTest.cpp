// Physics and the object lifecycle: scene reloads, persistent and deactivated bodies, reparenting,
// scene files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EngineRegistration.h"
#include "platform/TestWorld.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFiles.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace Engine;
using Engine::Testing::HeadlessOptions;
using Engine::Testing::TestWorld;

namespace {

// Checks that bodies, colliders and joints enter and leave the simulation together with their
// objects. The tests count what the physics world holds after a load, a deactivation or a removal,
// and compare positions with the motion expected from steps of 0.02 s. One builder function
// supplies a small scene to both the reload and the teardown test. This counter of trigger entries
// is global because the components that raise it die with their scene; the fixture sets it to 0
// before each of its tests.
int gEnters = 0;

class CountsEnters : public Component {
public:
    void OnTriggerEnter(Collider*) override { ++gEnters; }
};

// A global object whose constructor runs before the tests do, so the type name is known when a
// scene file asks for it.
struct RegisterCountsEnters {
    RegisterCountsEnters() { ComponentRegistry::Register<CountsEnters>("CountsEnters"); }
} gRegisterCountsEnters;

// Makes 8 colliders: ground and zone without bodies, five balls and a hinge with them. The balls
// start at y = 1 inside the zone, which reaches 2 m each way, so their entries come as soon as the
// scene is simulated.
void BuildPlayground(Scene&) {
    GameObject* ground = GameObject::Create("ground");
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    GameObject* zone = GameObject::Create("zone");
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({4, 4, 4});
    zone->AddComponent<CountsEnters>();
    Rigidbody* first = nullptr;
    for (int i = 0; i < 5; ++i) {
        GameObject* ball = GameObject::Create("ball" + std::to_string(i));
        ball->GetTransform()->SetPosition({float(i) - 2, 1, 0});
        ball->AddComponent<SphereCollider>()->SetRadius(0.4f);
        Rigidbody* body = ball->AddComponent<Rigidbody>();
        if (!first) first = body;
    }
    GameObject* hinge = GameObject::Create("hinge");
    hinge->GetTransform()->SetPosition({0, 3, 0});
    hinge->AddComponent<SphereCollider>()->SetRadius(0.1f);
    // Ties the hinge to ball0 and brings the sixth body, since the joint adds one to an object
    // that has none.
    hinge->AddComponent<CharacterJoint>()->SetConnectedBody(first);
}

class PhysicsLifecycleTest : public ::testing::Test {
protected:
    PhysicsLifecycleTest() : w(HeadlessOptions(0.02)) { gEnters = 0; }
    TestWorld w;
};

TEST_F(PhysicsLifecycleTest, SceneReloadRemovesEverythingFromTheSimulation) {
    w.SetScenes({{"playground", "", BuildPlayground}, {"empty", "", [](Scene&) {}}});
    w.Step(10);
    PhysicsWorld& physics = PhysicsWorld::Get();
    EXPECT_EQ(physics.CollisionObjectCount(), 2 + 6);
    EXPECT_EQ(physics.RigidBodyCount(), 6);
    EXPECT_EQ(physics.ConstraintCount(), 1);
    EXPECT_GT(gEnters, 0);

    // The same scene again: a clean slate with the same content, contacts begun anew.
    const int enters = gEnters;
    w.world().Scenes().LoadScene(0);
    w.Step(3);  // loaded at the end of the first frame, simulated from the next one
    EXPECT_EQ(physics.CollisionObjectCount(), 2 + 6);
    EXPECT_EQ(physics.RigidBodyCount(), 6);
    EXPECT_EQ(physics.ConstraintCount(), 1);
    // Exact doubling holds although the second run is shorter, because the balls start inside the
    // zone and need no time to reach it. Contacts carried over from the old scene would leave the
    // count too low.
    EXPECT_EQ(gEnters, 2 * enters);

    w.world().Scenes().LoadScene(1);
    w.Step(1);
    EXPECT_EQ(physics.CollisionObjectCount(), 0);
    EXPECT_EQ(physics.RigidBodyCount(), 0);
    EXPECT_EQ(physics.ConstraintCount(), 0);
    EXPECT_EQ(physics.ContactPairCount(), 0u);
}

TEST_F(PhysicsLifecycleTest, PersistentBodiesSurviveALoad) {
    w.SetScenes({{"a", "", [](Scene&) {}}, {"b", "", [](Scene&) {}}});
    GameObject* keeper = GameObject::Create("keeper");
    keeper->AddComponent<SphereCollider>();
    Rigidbody* body = keeper->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({1, 0, 0});
    DontDestroyOnLoad(keeper);
    w.Step(5);
    w.world().Scenes().LoadScene(1);
    w.Step(5);
    EXPECT_EQ(PhysicsWorld::Get().RigidBodyCount(), 1);
    // 1 m/s over 5 + 5 steps of 0.02 s is 0.2 m, so the load neither drops a step nor adds one.
    EXPECT_NEAR(keeper->GetTransform()->Position().x, 0.2f, 1e-4f);
}

TEST_F(PhysicsLifecycleTest, DeactivatedObjectsLeaveAndComeBackWithTheirMotion) {
    GameObject* ball = GameObject::Create("ball");
    ball->AddComponent<SphereCollider>();
    Rigidbody* body = ball->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({2, 0, 0});
    w.Step(5);
    ball->SetActive(false);
    // Read with no step between: deactivating takes the collider out at once.
    EXPECT_EQ(PhysicsWorld::Get().CollisionObjectCount(), 0);
    const Vector3 parked = ball->GetTransform()->Position();
    w.Step(5);
    EXPECT_EQ(ball->GetTransform()->Position(), parked);
    ball->SetActive(true);
    w.Step(5);
    EXPECT_EQ(PhysicsWorld::Get().CollisionObjectCount(), 1);
    EXPECT_NEAR(body->Velocity().x, 2.0f, 1e-4f);
    // 5 steps at the kept 2 m/s add 0.2 m to the parked position; the steps spent inactive add
    // nothing.
    EXPECT_NEAR(ball->GetTransform()->Position().x, parked.x + 0.2f, 1e-4f);
}

TEST_F(PhysicsLifecycleTest, RemovingTheBodyLeavesItsCollidersStatic) {
    GameObject* shelf = GameObject::Create("shelf");
    shelf->GetTransform()->SetPosition({0, 2, 0});
    shelf->AddComponent<BoxCollider>()->SetSize({4, 0.2f, 4});
    Rigidbody* shelfBody = shelf->AddComponent<Rigidbody>();
    shelfBody->SetIsKinematic(true);
    GameObject* ball = GameObject::Create("ball");
    ball->GetTransform()->SetPosition({0, 3, 0});
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Rigidbody>();
    w.Step(5);
    // The ball is still in the air here, having fallen about 0.05 m of the 0.4 m to the shelf, so
    // it lands after the shelf has lost its body.
    Destroy(shelfBody);
    w.Step(100);
    EXPECT_EQ(shelf->GetComponent<BoxCollider>()->AttachedRigidbody(), nullptr);
    EXPECT_NEAR(ball->GetTransform()->Position().y, 2.1f + 0.5f, 0.02f) << "rests on the now static shelf";
    EXPECT_EQ(PhysicsWorld::Get().RigidBodyCount(), 1);
}

TEST_F(PhysicsLifecycleTest, ColliderReparentedUnderABodyJoinsIt) {
    GameObject* cart = GameObject::Create("cart");
    cart->AddComponent<SphereCollider>();
    Rigidbody* body = cart->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    GameObject* crate = GameObject::Create("crate");
    crate->GetTransform()->SetPosition({3, 0, 0});
    auto* box = crate->AddComponent<BoxCollider>();
    w.Step(1);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    // The crate keeps its place in the world when it gets the parent, so the ray below is cast at
    // x = 3. The cart's own sphere lies around x = 0, out of the ray's way.
    crate->GetTransform()->SetParent(cart->GetTransform());
    body->SetVelocity({0, 1, 0});
    w.Step(10);
    EXPECT_EQ(box->AttachedRigidbody(), body);
    EXPECT_NEAR(crate->GetTransform()->Position().y, 0.2f, 0.01f) << "carried along by the body";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, -5, 0}, {0, 1, 0}, hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.rigidbody, body);

    crate->GetTransform()->SetParent(nullptr);
    w.Step(1);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
}

TEST_F(PhysicsLifecycleTest, ObjectsMadeInsideAConstructionScopeJoinWhenWoken) {
    GameObject* o = nullptr;
    {
        // Objects made in the scope are not woken until it closes, so the simulation must not hold
        // them yet.
        World::ConstructionScope scope(w.world());
        o = GameObject::Create("late");
        o->AddComponent<BoxCollider>();  // collider before the body: the order does not matter
        o->AddComponent<Rigidbody>();
        // Find is checked for null because there may be no physics world at this point; that
        // counts as 0 objects.
        EXPECT_EQ(PhysicsWorld::Find() ? PhysicsWorld::Find()->CollisionObjectCount() : 0, 0);
    }
    w.Step(1);
    EXPECT_EQ(PhysicsWorld::Get().RigidBodyCount(), 1);
    EXPECT_EQ(o->GetComponent<BoxCollider>()->AttachedRigidbody(), o->GetComponent<Rigidbody>());
    EXPECT_LT(o->GetTransform()->Position().y, 0.0f);
}

TEST_F(PhysicsLifecycleTest, SceneFilesMakeBodiesCollidersAndJoints) {
    // Both sets are registered before the load, since the file names its component types by text.
    RegisterEngineComponents();
    RegisterPhysicsComponents();
    SceneFiles::LoadText(R"({"objects": [
        {"name": "ground", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
        {"name": "zone", "position": [0, 3, 0],
         "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.3},
                                        {"type": "CountsEnters"}]},
        {"name": "anchor", "position": [0, 4, 0],
         "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false}]},
        {"name": "bob", "position": [1, 4, 0],
         "components": [{"type": "SphereCollider", "radius": 0.2, "center": [0, 0, 0]},
                        {"type": "Rigidbody", "mass": 0.5, "drag": 0.1, "angularDrag": 0.3},
                        {"type": "CharacterJoint", "connectedBody": "anchor", "anchor": [-1, 0, 0],
                         "swing2Limit": 120, "enableProjection": true, "enableCollision": false}]}
    ]})",
                         "physics scene");
    // The bob starts level with its pivot at (0, 4, 0) and 1 m away, so at the bottom it passes
    // (0, 3, 0), the zone's centre. That takes about 0.6 s; after 0.8 s it is rising on the far
    // side, still below 3.6, and has entered once.
    w.Step(40);
    Rigidbody* bob = GameObject::Find("bob")->GetComponent<Rigidbody>();
    EXPECT_EQ(bob->Mass(), 0.5f);
    EXPECT_EQ(bob->AngularDrag(), 0.3f);
    EXPECT_TRUE(GameObject::Find("bob")->GetComponent<CharacterJoint>()->IsConnected());
    EXPECT_EQ(PhysicsWorld::Get().RigidBodyCount(), 2);
    EXPECT_NEAR(Vector3::Distance(bob->GetTransform()->Position(), {0, 4, 0}), 1.0f, 0.02f);
    EXPECT_LT(bob->GetTransform()->Position().y, 3.6f);
    EXPECT_EQ(gEnters, 1) << "the bob swung through the zone below its anchor";
}

TEST(PhysicsWorldTeardownTest, AWorldEndsWithLiveBodiesJointsAndContacts) {
    {
        // Lives in an inner block so that it ends while bodies, a joint and contacts are still
        // there. The fixture would not do, as it keeps one world for the whole test.
        TestWorld w(HeadlessOptions(0.02));
        BuildPlayground(w.world().CreationScene());
        w.Step(20);
        EXPECT_GT(PhysicsWorld::Get().ContactPairCount(), 0u);
    }
    // A second world starts empty.
    TestWorld w(HeadlessOptions(0.02));
    // Read before any step, so a leftover from the first world would show.
    EXPECT_EQ(PhysicsWorld::Get().CollisionObjectCount(), 0);
}

}  // namespace
