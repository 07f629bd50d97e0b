// Joints: ropes from a kinematic head, projection, anchors to the world, connected collisions and
// broken joints.

#include <gtest/gtest.h>

#include <vector>

#include "platform/TestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace Engine;
using Engine::Testing::HeadlessOptions;
using Engine::Testing::TestWorld;

namespace {

// Builds jointed bodies in a headless world of 0.02 s steps and checks that the joints keep their
// length, let connected bodies collide only when asked to, and go when a body goes. Rope tests
// first make a chain of nested nodes, then give it bodies and joints, then step; the list of
// transforms, head first, is what the checks walk over. The tests step at least once after each
// change before they count constraints.
constexpr float kLink = 0.3f;

class PhysicsJointTest : public ::testing::Test {
protected:
    PhysicsJointTest() : w(HeadlessOptions(0.02)) {}

    // A chain of nested nodes, each the first child of the one above, kLink apart, leaning sideways.
    std::vector<Transform*> Chain(int nodes, Vector3 headPosition) {
        std::vector<Transform*> chain;
        GameObject* head = GameObject::Create("head");
        head->GetTransform()->SetPosition(headPosition);
        chain.push_back(head->GetTransform());
        for (int i = 1; i < nodes; ++i) {
            GameObject* n = GameObject::Create("node" + std::to_string(i), chain.back());
            // Each link is offset by (0.1, -0.285), which is 0.302 m long. The lean leaves gravity
            // something to pull straight.
            n->GetTransform()->SetLocalPosition({0.1f, -kLink * 0.95f, 0});
            chain.push_back(n->GetTransform());
        }
        return chain;
    }

    // Builds the rope from the tail up the way the level's rope component does: every node gets a
    // body and a small ball; each node's joint is made before the body it connects to exists.
    static void AttachRope(const std::vector<Transform*>& chain) {
        for (int i = int(chain.size()) - 1; i >= 0; --i) {
            GameObject* node = chain[size_t(i)]->GetGameObject();
            Rigidbody* body = node->GetComponent<Rigidbody>();
            if (!body) body = node->AddComponent<Rigidbody>();
            node->AddComponent<SphereCollider>()->SetRadius(0.1f);
            body->SetMass(0.1f);
            body->SetDrag(0.2f);
            body->SetAngularDrag(0.2f);
            // The node below got its joint in the previous round, before this body existed, so the
            // two are connected here. The tail has no node below it and skips this.
            if (i + 1 < int(chain.size()))
                chain[size_t(i) + 1]->GetGameObject()->GetComponent<CharacterJoint>()->SetConnectedBody(body);
            // The head gets a body but no joint, so a chain of n nodes ends up with n - 1 joints.
            if (i == 0) break;
            auto* joint = node->AddComponent<CharacterJoint>();
            joint->SetEnableCollision(true);
            joint->SetEnableProjection(true);
        }
        // A kinematic body is moved neither by gravity nor by the pull of the joints, so the rest
        // of the rope hangs from the head. The chain must not be empty, as its first node is read
        // here.
        Rigidbody* head = chain[0]->GetGameObject()->GetComponent<Rigidbody>();
        head->SetIsKinematic(true);
        head->SetUseGravity(false);
    }

    static void ExpectLinks(const std::vector<Transform*>& chain, float tolerance) {
        for (size_t i = 1; i < chain.size(); ++i) {
            float link = Vector3::Distance(chain[i]->Position(), chain[i - 1]->Position());
            // The wanted length is the one the chain was built with, whatever direction the link
            // now points in.
            EXPECT_NEAR(link, Vector3(0.1f, -kLink * 0.95f, 0).Magnitude(), tolerance) << "link " << i;
        }
    }
    static void ExpectHanging(const std::vector<Transform*>& chain, float tolerance) {
        ExpectLinks(chain, tolerance);
        for (size_t i = 1; i < chain.size(); ++i)
            EXPECT_LT(chain[i]->Position().y, chain[i - 1]->Position().y) << "node " << i;
    }

    TestWorld w;
};

TEST_F(PhysicsJointTest, RopeHangsFromItsKinematicHeadAndStaysConnected) {
    std::vector<Transform*> chain = Chain(8, {0, 5, 0});
    AttachRope(chain);
    w.Step(1);
    EXPECT_EQ(PhysicsWorld::Get().ConstraintCount(), 7);
    for (size_t i = 1; i < chain.size(); ++i)
        EXPECT_TRUE(chain[i]->GetGameObject()->GetComponent<CharacterJoint>()->IsConnected());
    const Vector3 headStart = chain[0]->Position();
    const float tailStartY = chain.back()->Position().y;

    w.StepSeconds(4.0);
    EXPECT_EQ(chain[0]->Position(), headStart) << "the head does not move";
    ExpectHanging(chain, 0.02f);
    // Gravity pulled the leaning rope down and in under the head.
    EXPECT_LT(chain.back()->Position().y, tailStartY);
    // The tail starts 0.7 m to the side, so it has to come in below 0.6.
    EXPECT_LT(std::fabs(chain.back()->Position().x), std::fabs(0.1f * 7) - 0.1f);

    // Carried along when the head moves.
    for (int i = 0; i < 100; ++i) {
        // 2 cm a step is 1 m/s, and 2 m in all. The tail may trail behind by up to 1 m.
        chain[0]->Translate({0.02f, 0, 0}, Space::World);
        w.Step(1);
    }
    ExpectHanging(chain, 0.02f);
    EXPECT_NEAR(chain[0]->Position().x, 2.0f, 1e-4f);
    EXPECT_GT(chain.back()->Position().x, 1.0f);
}

TEST_F(PhysicsJointTest, ProjectionKeepsAViolentlyPulledChainFromStretching) {
    std::vector<Transform*> chain = Chain(5, {0, 5, 0});
    AttachRope(chain);
    w.Step(1);
    Rigidbody* tail = chain.back()->GetGameObject()->GetComponent<Rigidbody>();
    for (int i = 0; i < 20; ++i) {
        // Adds 100 m/s at once, whatever the mass. Over one step of 0.02 s that is 2 m, more than
        // six link lengths.
        tail->AddForce({0, -100, 0}, ForceMode::VelocityChange);
        w.Step(1);
        ExpectLinks(chain, 0.101f);  // within the projection distance however hard it is pulled
    }
}

TEST_F(PhysicsJointTest, JointToTheWorldHoldsABodyAtItsAnchor) {
    GameObject* bob = GameObject::Create("bob");
    bob->GetTransform()->SetPosition({1, 3, 0});
    bob->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto* joint = bob->AddComponent<CharacterJoint>();  // adds the body
    // The anchor is local to the bob, so (1, 3, 0) plus (-1, 0, 0) gives a pivot at (0, 3, 0). No
    // connected body is set, and the joint then holds to the world.
    joint->SetAnchor({-1, 0, 0});                       // the pivot, one metre to the left
    ASSERT_NE(bob->GetComponent<Rigidbody>(), nullptr);
    w.StepSeconds(2.0);
    EXPECT_TRUE(joint->IsConnected());
    EXPECT_EQ(joint->ConnectedAnchor(), Vector3(0, 3, 0)) << "worked out in world space";
    const Vector3 pivot(0, 3, 0);
    EXPECT_NEAR(Vector3::Distance(bob->GetTransform()->Position(), pivot), 1.0f, 0.02f);
    EXPECT_LT(bob->GetTransform()->Position().y, 2.5f) << "swung down";
}

TEST_F(PhysicsJointTest, ConnectedBodiesCollideOnlyWhenAskedTo) {
    // Both cases run in one world, so the objects are destroyed at the end of each round; left
    // behind, they would overlap the next pair.
    for (bool collide : {false, true}) {
        GameObject* a = GameObject::Create("a");
        a->AddComponent<BoxCollider>();
        Rigidbody* bodyA = a->AddComponent<Rigidbody>();
        bodyA->SetIsKinematic(true);
        GameObject* b = GameObject::Create("b");
        b->GetTransform()->SetPosition({0.5f, 0, 0});  // overlapping a by half
        b->AddComponent<BoxCollider>();
        b->AddComponent<Rigidbody>()->SetUseGravity(false);
        auto* joint = b->AddComponent<CharacterJoint>();
        joint->SetConnectedBody(bodyA);
        joint->SetEnableCollision(collide);
        w.Step(10);
        // Held by the joint, b either rests in a or is pushed and turned about the pivot.
        Vector3 moved = b->GetTransform()->Position() - Vector3(0.5f, 0, 0);
        // The joint resists moving away, so the push may come out as a turn instead; distance and
        // angle are summed to catch either. With gravity off for b and a kinematic, it is the
        // contact that sets b moving.
        if (collide)
            EXPECT_GT(
                moved.Magnitude() + Quaternion::Angle(b->GetTransform()->Rotation(), Quaternion::identity()),
                0.01f);
        else
            EXPECT_LT(moved.Magnitude(), 1e-3f);
        DestroyImmediate(a);
        DestroyImmediate(b);
    }
}

TEST_F(PhysicsJointTest, LosingTheConnectedBodyBreaksTheJointSafely) {
    std::vector<Transform*> chain = Chain(3, {0, 5, 0});
    AttachRope(chain);
    w.Step(5);
    ASSERT_EQ(PhysicsWorld::Get().ConstraintCount(), 2);
    auto* joint = chain[2]->GetGameObject()->GetComponent<CharacterJoint>();
    // The middle body belongs to both joints, as owner of one and connected body of the other, so
    // taking it away removes both constraints while the joint components stay.
    chain[1]->GetGameObject()->GetComponent<Rigidbody>()->SetEnabled(false);
    w.Step(1);
    EXPECT_EQ(PhysicsWorld::Get().ConstraintCount(), 0);
    EXPECT_FALSE(joint->IsConnected());
    chain[1]->GetGameObject()->GetComponent<Rigidbody>()->SetEnabled(true);
    w.Step(1);
    EXPECT_EQ(PhysicsWorld::Get().ConstraintCount(), 2) << "both joints back when the body is";
    Destroy(chain[1]->GetGameObject()->GetComponent<Rigidbody>());
    w.Step(5);
    EXPECT_EQ(PhysicsWorld::Get().ConstraintCount(), 0);
    EXPECT_FALSE(joint->IsConnected());
}

}  // namespace
