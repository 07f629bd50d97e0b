// Physics queries: raycasts by layer and reach, triggers, scaled and child colliders, layer masks
// and picking.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TestWorld.h"
#include "platform/data/LayerNames.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace Engine;
using Engine::Testing::HeadlessOptions;
using Engine::Testing::TestWorld;

namespace {

// Casts rays through small scenes of box and sphere colliders and checks which collider is
// reported, at what distance, and with which transform and body. GoogleTest builds the fixture
// anew for each test, so the world w stands before the test body creates any object. The queries
// follow directly on creating or changing objects; only the test with a moving body steps the
// world first. Rays run along an axis, so an expected distance is the centre's coordinate less the
// collider's half size, measured from the ray's origin.
class PhysicsQueryTest : public ::testing::Test {
protected:
    // The argument is the step length in seconds: ten steps carry a body moving at 10 m/s over 2
    // m.
    PhysicsQueryTest() : w(HeadlessOptions(0.02)) {}

    // The position is the centre: a unit box at x = 2 spans 1.5 to 2.5, so a ray from the origin
    // along x meets it at 1.5.
    static GameObject* Box(const char* name, Vector3 position, int layer = 0, Vector3 size = {1, 1, 1}) {
        GameObject* o = GameObject::Create(name);
        o->SetLayer(layer);
        o->GetTransform()->SetPosition(position);
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }

    TestWorld w;
};

// The near faces lie at 1.5, 3.5 and 5.5 along the ray, with the middle box alone on layer 8.
TEST_F(PhysicsQueryTest, RaycastHitsTheFirstColliderOnIncludedLayersWithinReach) {
    GameObject* near = Box("near", {2, 0, 0}, 0);
    GameObject* middle = Box("middle", {4, 0, 0}, 8);
    Box("far", {6, 0, 0}, 0);
    const Ray ray({0, 0, 0}, {1, 0, 0});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, near->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.transform, near->GetTransform());
    // Null because no Rigidbody was added to the box.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_EQ(hit.point, ray.GetPoint(hit.distance));
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-3f);
    // The face that is hit looks back towards the ray's origin, hence -x.
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);

    // Bit 8 alone is set, so the nearer box on layer 0 does not block the ray.
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100, 1 << 8));
    EXPECT_EQ(hit.transform, middle->GetTransform());
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);

    struct Reach {
        float maxDistance;
        int mask;
        bool hits;
    };
    // The reaches straddle the faces: 1.4 and 1.6 around 1.5, then 3.4 and 3.6 around 3.5. Layer 9
    // holds nothing, and a reach of zero or less never hits.
    for (const Reach& r : {Reach{1.4f, Physics::AllLayers, false}, Reach{1.6f, Physics::AllLayers, true},
                           Reach{3.4f, 1 << 8, false}, Reach{3.6f, 1 << 8, true}, Reach{100, 1 << 9, false},
                           Reach{0, Physics::AllLayers, false}, Reach{-1, Physics::AllLayers, false}})
        EXPECT_EQ(Physics::Raycast(ray, r.maxDistance, r.mask), r.hits)
            << r.maxDistance << " mask " << r.mask;

    // Origin and direction form: the direction need not be of unit length.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {10, 0, 0}, hit, 2.0f));
    // Distance and reach are in world units, not multiples of the direction, which would give 0.15
    // here.
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit)) << "no direction, no hit";
}

// The trigger lies before the solid wall, so the transform in the hit tells whether triggers were
// counted.
TEST_F(PhysicsQueryTest, TriggersAreHitUnlessAskedNotTo) {
    GameObject* zone = Box("zone", {2, 0, 0});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* wall = Box("wall", {4, 0, 0});
    const Ray ray({0, 0, 0}, {1, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.transform, zone->GetTransform());
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.transform, wall->GetTransform());
    // The global setting decides only for calls that name no trigger interaction; the Collide
    // passed below still overrides it.
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.transform, wall->GetTransform());
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100, Physics::AllLayers, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.transform, zone->GetTransform());
}

TEST_F(PhysicsQueryTest, IgnoreRaycastLayerIsLeftOutByDefault) {
    Box("hidden", {2, 0, 0}, LayerNames::kIgnoreRaycast);
    GameObject* wall = Box("wall", {4, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.transform, wall->GetTransform());
    // Naming AllLayers brings back the layer that the default mask leaves out.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, Physics::AllLayers));
    EXPECT_EQ(hit.transform->GetGameObject()->Name(), "hidden");
}

TEST_F(PhysicsQueryTest, TheObjectsScaleSizesItsColliders) {
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform()->SetLocalScale({2, 2, 2});
    GameObject* ball = GameObject::Create("ball", parent->GetTransform());
    // This is the world position. Under a parent scaled by 2 the local position becomes 2.5, which
    // is where the ball lands once the parent's scale returns to 1.
    ball->GetTransform()->SetPosition({5, 0, 0});
    ball->GetTransform()->SetLocalScale({1, 1.5f, 1});
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);  // radius 0.5 * max(2, 3, 2) = 1.5
    GameObject* box = Box("box", {0, 0, 5});
    // The depth becomes 4, so half of it is 2. The centre offset scales as well: 5 + 0.25 * 4 = 6,
    // which puts the near face at 4.
    box->GetTransform()->SetLocalScale({1, 1, 4});
    box->GetComponent<BoxCollider>()->SetCenter({0, 0, 0.25f});  // 1 m further in world space
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);

    // Scale changed later: the shape (and the child's place) follow: centre at 2.5, radius 0.75.
    parent->GetTransform()->SetLocalScale({1, 1, 1});
    // The ball's own scale remains, so the radius is 0.5 * max(1, 1.5, 1) = 0.75.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 2.5f - 0.75f, 1e-3f);
}

// No step runs between a change to the wall and the query after it, so the query itself has to
// take up pending changes.
TEST_F(PhysicsQueryTest, SeesChangesMadeSinceTheLastStep) {
    GameObject* wall = Box("wall", {2, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    wall->GetTransform()->SetPosition({3, 0, 0});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    // Now 3 wide around x = 3, the box begins at 1.5.
    wall->GetComponent<BoxCollider>()->SetSize({3, 1, 1});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    wall->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    wall->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));

    // A body moved by the simulation is found where it is now.
    GameObject* ball = GameObject::Create("ball");
    ball->GetTransform()->SetPosition({0, 0, 3});
    ball->AddComponent<SphereCollider>();
    Rigidbody* body = ball->AddComponent<Rigidbody>();
    // Without gravity the ball stays on the z axis, where the ray looks for it.
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 10});
    w.Step(10);  // 2 m further
    // The centre is now at z = 5, and the default radius of 0.5 gives a distance of 4.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, body);
}

TEST_F(PhysicsQueryTest, HitOnAChildColliderNamesItAndItsBody) {
    GameObject* car = GameObject::Create("car");
    car->GetTransform()->SetPosition({0, 0, 5});
    Rigidbody* body = car->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    car->AddComponent<BoxCollider>();
    GameObject* wheel = GameObject::Create("wheel", car->GetTransform());
    // This puts the wheel at (3, 0, 5) in the world, clear of the car's box, which ends at x =
    // 0.5. It has no body of its own, so its collider belongs to the car's body.
    wheel->GetTransform()->SetLocalPosition({3, 0, 0});
    wheel->SetLayer(8);
    auto* wheelCollider = wheel->AddComponent<SphereCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, wheelCollider);
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_EQ(hit.transform, car->GetTransform()) << "the body's transform, as for contacts";
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // The mask applies to each collider of a body on its own.
    EXPECT_FALSE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, 100, 1 << 0));
    // The car's box is on layer 0 and is found, while the wheel on layer 8 was passed over with
    // the same mask.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1 << 0));
}

// The room spans -2 to 2 around the origin, and its far wall at z = 2 is not reported from inside
// either.
TEST_F(PhysicsQueryTest, ARayFromInsideAColliderDoesNotHitIt) {
    Box("room", {0, 0, 0}, 0, {4, 4, 4});
    GameObject* wall = Box("wall", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.transform, wall->GetTransform());
}

// Name lookup respects case and gives -1 for an unknown name; GetMask must leave such names out,
// since -1 is no valid shift.
TEST_F(PhysicsQueryTest, MasksFromLayerNames) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), LayerNames::kIgnoreRaycast);
    EXPECT_EQ(LayerMask::NameToLayer("PhysicsTestPlane"), -1);
    ASSERT_TRUE(LayerNames::SetName(29, "PhysicsTestPlane"));
    EXPECT_EQ(LayerMask::NameToLayer("PhysicsTestPlane"), 29);
    EXPECT_EQ(LayerMask::NameToLayer("physicstestplane"), -1);
    EXPECT_EQ(LayerMask::LayerToName(29), "PhysicsTestPlane");
    // An int mask has 32 bits, so 40 lies outside the layers and yields an empty name.
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::GetMask("Default", "PhysicsTestPlane"), (1 << 0) | (1 << 29));
    EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{"PhysicsTestPlane", "nope"}), 1 << 29);
    EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{}), 0);

    // The plane's near face is at 2.5 and the blocker's at 1.5 - 0.05 = 1.45.
    Box("plane", {0, 0, 3}, 29);
    Box("blocker", {0, 0, 1.5f}, 0, {1, 1, 0.1f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 50, LayerMask::GetMask("PhysicsTestPlane")));
    EXPECT_EQ(hit.transform->GetGameObject()->Name(), "plane");
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 50,
                                 LayerMask::GetMask("Default", "PhysicsTestPlane")));
    EXPECT_EQ(hit.transform->GetGameObject()->Name(), "blocker")
        << "a nearer collider on an included layer hides it";
}

// ---- picking under the pointer ----------------------------------------------------------------------

TEST_F(PhysicsQueryTest, PickObjectFindsTheFirstPickableCollider) {
    // The near faces are at z = 4.5 and 7.5. The ray from x = -5 passes beside both boxes and
    // gives null.
    GameObject* front = Box("front", {0, 0, 5});
    Box("back", {0, 0, 8});
    EXPECT_EQ(Physics::PickObject(Ray({0, 0, 0}, {0, 0, 1})), front);
    EXPECT_EQ(Physics::PickObject(Ray({-5, 0, 0}, {0, 0, 1})), nullptr);
    // PickObject skips this layer without being given a mask, so the box behind is picked.
    front->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    EXPECT_EQ(Physics::PickObject(Ray({0, 0, 0}, {0, 0, 1}))->Name(), "back");
}

}  // namespace
