// IK on a posed skeleton: a hand target within reach puts the hand on it (position and rotation),
// one out of reach stretches the arm straight towards it with the bones' lengths kept, a grip on
// the hand is what the target places, and the look-at turns the head by its weight.

#include <gtest/gtest.h>

#include "platform/TestWorld.h"
#include "platform/ik/BipedIK.h"
#include "platform/ik/IKModule.h"
#include "platform/ik/LookAtIK.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// Builds a small skeleton with a right arm of two 0.3 bones, so its reach is 0.6, and checks where
// the solvers leave it. Each test starts with the arm hanging straight and the hand effector at
// full weight, then places the shared target and changes weights or adds parts. Solving happens
// either within a world step or through a direct SolveAll call. Solved rotations stay in the
// transforms, so tests that solve several cases put the pose back before each one.
class IKTest : public ::testing::Test {
protected:
    IKTest() {
        root = GameObject::Create("Character")->GetTransform();
        // Positions are relative to the parent and nothing is rotated, so heights add up: the
        // shoulder is at 1 + 0.4 + 0.2 = 1.6, the elbow at 1.3 and the hand at 1.0.
        auto bone = [](const char* name, Transform* parent, Vector3 at) {
            Transform* t = GameObject::Create(name, parent)->GetTransform();
            t->SetLocalPosition(at);
            return t;
        };
        Transform* hips = bone("Hips", root, {0, 1, 0});
        Transform* chest = bone("Chest", hips, {0, 0.4f, 0});
        head = bone("Head", chest, {0, 0.3f, 0});
        shoulder = bone("RightUpperArm", chest, {0.2f, 0.2f, 0});
        elbow = bone("RightLowerArm", shoulder, {0, -0.3f, 0});
        hand = bone("RightHand", elbow, {0, -0.3f, 0});
        solver = root->GetGameObject()->AddComponent<BipedIK>();
        target = GameObject::Create("Target")->GetTransform();
        // Taken by reference, so these settings land in the solver itself; tests later adjust the
        // same effector.
        IKEffector& e = solver->Effector(BipedEffector::RightHand);
        e.target = target;
        e.positionWeight = 1;
        e.rotationWeight = 1;
    }
    // Declared first so that it exists before the constructor body creates objects, and is
    // destroyed after the other members.
    TestWorld w;
    Transform *root, *head, *shoulder, *elbow, *hand, *target;
    BipedIK* solver;
};

TEST_F(IKTest, AHandWithinReachGoesOntoItsTarget) {
    // The offset is about 0.42 long, inside the reach of 0.6, so the elbow has to bend.
    Vector3 goal = shoulder->Position() + Vector3{0.2f, -0.1f, 0.35f};
    target->SetPositionAndRotation(goal, Quaternion::Euler(10, 40, 70));
    w.Step();
    EXPECT_LT(Vector3::Distance(hand->Position(), goal), 1e-3f);
    EXPECT_EQ(hand->Rotation(), target->Rotation());
    // Solving may turn the bones but not stretch them.
    EXPECT_NEAR(Vector3::Distance(shoulder->Position(), elbow->Position()), 0.3f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(elbow->Position(), hand->Position()), 0.3f, 1e-4f);
    // The elbow bends backwards, away from a target in front.
    EXPECT_LT(elbow->Position().z, goal.z);
}

TEST_F(IKTest, OutOfReachTheArmStretchesStraightTowardsIt) {
    // About 1.61 from the shoulder, well beyond the reach of 0.6.
    Vector3 goal = shoulder->Position() + Vector3{0.5f, 0.3f, 1.5f};
    target->SetPosition(goal);
    w.Step();
    Vector3 dir = (goal - shoulder->Position()).Normalized();
    EXPECT_NEAR(Vector3::Distance(shoulder->Position(), elbow->Position()), 0.3f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(elbow->Position(), hand->Position()), 0.3f, 1e-4f);
    EXPECT_LT(Vector3::Distance(hand->Position(), shoulder->Position() + dir * 0.6f), 1e-3f);
    // The elbow gets a wider tolerance because it is sensitive near full stretch: an arm only 1e-5
    // short of straight already puts the elbow about 1.7e-3 off the line.
    EXPECT_LT(Vector3::Distance(elbow->Position(), shoulder->Position() + dir * 0.3f), 2e-3f);
}

TEST_F(IKTest, WeightZeroLeavesTheArmAndHalfGoesHalfWay) {
    // Read before any solving, as both checks measure from this position.
    Vector3 rest = hand->Position();
    Vector3 goal = rest + Vector3{0, 0.2f, 0.2f};
    target->SetPosition(goal);
    solver->Effector(BipedEffector::RightHand).positionWeight = 0;
    solver->Effector(BipedEffector::RightHand).rotationWeight = 0;
    w.Step();
    EXPECT_EQ(hand->Position(), rest);
    // The step at weight zero left the arm at rest, so half way is still counted from there: 0.1
    // up and 0.1 forward. The rotation weight stays 0.
    solver->Effector(BipedEffector::RightHand).positionWeight = 0.5f;
    w.Step();
    EXPECT_LT(Vector3::Distance(hand->Position(), (rest + goal) * 0.5f), 1e-3f);
}

// A grip in the fist: the target then places the grip, and the hand follows it.
TEST_F(IKTest, AGripIsWhatTheTargetPlaces) {
    Transform* grip = GameObject::Create("Grip", hand)->GetTransform();
    grip->SetLocalPosition({0.01f, -0.05f, 0.04f});
    grip->SetLocalRotation(Quaternion::Euler(30, -90, 0));
    solver->Effector(BipedEffector::RightHand).grip = grip;
    const Vector3 goal = shoulder->Position() + Vector3{0.15f, -0.2f, 0.3f};
    const Quaternion turned = Quaternion::Euler(-20, 10, 0);
    target->SetPositionAndRotation(goal, turned);
    // Position weight is full in every case, so the grip must reach the goal however little the
    // hand turns. The wrist's place therefore depends on the hand's blended rotation, not on the
    // target's alone.
    struct Case {
        float positionWeight, rotationWeight;
    } cases[] = {{1, 1}, {1, 0}, {1, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weights " << c.positionWeight << ", " << c.rotationWeight);
        // The pose the clips would give: the arm hanging straight.
        shoulder->SetLocalRotation(Quaternion::identity());
        elbow->SetLocalRotation(Quaternion::identity());
        hand->SetLocalRotation(Quaternion::identity());
        // Must be read before solving, which overwrites it; it is the starting end of the expected
        // blend.
        const Quaternion animated = hand->Rotation();
        const Quaternion gripInHand = grip->LocalRotation();
        IKEffector& e = solver->Effector(BipedEffector::RightHand);
        e.positionWeight = c.positionWeight;
        e.rotationWeight = c.rotationWeight;
        IKModule::SolveAll();
        EXPECT_LT(Vector3::Distance(grip->Position(), goal), 1e-3f);
        // The grip's rotation is the hand's times gripInHand, so the hand that puts the grip at
        // turned is turned times the inverse of gripInHand. Weight 0 keeps the animated rotation,
        // 1 gives that full turn, and 0.5 lies between.
        EXPECT_EQ(hand->Rotation(),
                  Quaternion::Slerp(animated, turned * Quaternion::Inverse(gripInHand), c.rotationWeight));
        EXPECT_NEAR(Vector3::Distance(elbow->Position(), hand->Position()), 0.3f, 1e-4f);
        // At lower weights the hand stops short of the full turn, so the grip need not match the
        // target's rotation.
        if (c.rotationWeight == 1) {
            EXPECT_EQ(grip->Rotation(), turned);
        }
    }
}

TEST_F(IKTest, LookAtTurnsTheHeadByItsWeight) {
    auto* look = root->GetGameObject()->AddComponent<LookAtIK>();
    look->SetHead(head);
    look->SetTarget(target);
    // Wide enough that the limit does not cut into the 90 degree turn, leaving weight as the only
    // factor.
    look->SetMaxAngle(180);
    target->SetPosition(head->Position() + Vector3{3, 0, 0});  // 90 degrees to the right
    struct Case {
        float weight;
        // The expected turn is the weight times 90 degrees, so 0.5 gives 45.
        float angle;
    } cases[] = {{0, 0}, {0.5f, 45}, {1, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weight " << c.weight);
        head->SetLocalRotation(Quaternion::identity());  // the pose the clips would give
        look->SetWeight(c.weight);
        IKModule::SolveAll();
        EXPECT_NEAR(Vector3::Angle(Vector3::forward(), look->HeadForward()), c.angle, 0.5f);
    }
    // The weight is still 1 from the last case, so the head wants 90 degrees and the limit holds
    // it at 30.
    look->SetMaxAngle(30);
    head->SetLocalRotation(Quaternion::identity());
    IKModule::SolveAll();
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), look->HeadForward()), 30, 0.5f);
}

}  // namespace
