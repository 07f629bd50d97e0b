// FBIKAnimator on the runner: the targets it makes and binds, targets moved and turned over time and
// back to where they began, weights tweened (the hands' position weights replacing their running
// tween, the others overlapping), the hand posers and the look-at; on a character without a
// look-at the aim calls do nothing; its weight tweens end with its object.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AnimationTestWorld.h"
#include "animation/FBIKAnimator.h"
#include "platform/data/Instantiate.h"
#include "platform/data/SceneFiles.h"
#include "platform/ik/BipedIK.h"
#include "platform/ik/HandPoser.h"
#include "platform/ik/LookAtIK.h"
#include "platform/scene/Lifetime.h"
#include "platform/tween/Tweens.h"

using namespace Engine;
using Bramble::Helper::FBIKAnimator;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_LT(Vector3::Distance(a, b), tolerance)
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

// The runner template as the game uses it, on frames of 0.05 s.
class FBIKAnimatorTest : public ::testing::Test {
protected:
    FBIKAnimatorTest() {
        runner = Instantiate(SceneFiles::LoadTemplate("characters/Runner"));
        fbik = runner->GetComponent<FBIKAnimator>();
        solver = runner->GetComponent<BipedIK>();
        look = runner->GetComponent<LookAtIK>();
    }
    Transform* Target(const char* name) const { return runner->GetTransform()->Find(name); }
    IKEffector& Effector(BipedEffector e) { return solver->Effector(e); }
    void Seconds(float s) { w.Step(int(s / 0.05f + 0.5f)); }

    AnimationTesting::AnimationTestWorld w;
    GameObject* runner;
    FBIKAnimator* fbik;
    BipedIK* solver;
    LookAtIK* look;
};

TEST_F(FBIKAnimatorTest, MakesOneTargetPerEffectorWhereItsBoneIsAndBindsIt) {
    struct Case {
        const char* target;
        BipedEffector effector;
        bool copiesRotation;
    } cases[] = {{"SpineTarget", BipedEffector::Body, false},
                 {"RightHandTarget", BipedEffector::RightHand, false},
                 {"LeftHandTarget", BipedEffector::LeftHand, false},
                 {"LeftFootTarget", BipedEffector::LeftFoot, true},
                 {"RightFootTarget", BipedEffector::RightFoot, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Transform* t = Target(c.target);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(Effector(c.effector).target.Get(), t);
        EXPECT_EQ(Effector(c.effector).positionWeight, 0.0f);  // left as the editor set them
        // Exactly where the bone (the right hand's: its grip) is when the driver wakes.
        ExpectNear(t->Position(), Effector(c.effector).Point()->Position(), 1e-5f);
        if (c.copiesRotation)
            EXPECT_EQ(t->Rotation(), Effector(c.effector).bone->Rotation());
        else
            EXPECT_EQ(t->Rotation(), Quaternion::identity());
    }
    EXPECT_EQ(fbik->GetRightHandTargetTransform(), Target("RightHandTarget"));
    EXPECT_EQ(fbik->GetLeftFootBoneTransform(), Effector(BipedEffector::LeftFoot).bone.Get());
    EXPECT_EQ(fbik->GetRightFootBoneTransform(), Effector(BipedEffector::RightFoot).bone.Get());
    EXPECT_EQ(fbik->SpineTarget.Get(), Target("SpineTarget"));
    // Three metres in front of the face, and the look-at's target.
    Transform* aim = Target("AimTarget");
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(look->Target(), aim);
    ExpectNear(aim->Position(), look->Head()->Position() + look->HeadForward() * 3.0f, 1e-4f);
}

TEST_F(FBIKAnimatorTest, TargetsMoveAndTurnOverTimeAndGoBackToWhereTheyBegan) {
    using Move = void (FBIKAnimator::*)(Vector3, float, bool);
    using Back = void (FBIKAnimator::*)(float);
    struct Case {
        const char* target;
        Move move;
        Back back;
    } cases[] = {
        {"RightHandTarget", &FBIKAnimator::LocalMoveRightHandTo, &FBIKAnimator::LocalMoveRightHandBack},
        {"LeftHandTarget", &FBIKAnimator::LocalMoveLeftHandTo, &FBIKAnimator::LocalMoveLeftHandBack},
        {"RightFootTarget", &FBIKAnimator::LocalMoveRightFootTo, &FBIKAnimator::LocalMoveRightFootBack},
        {"LeftFootTarget", &FBIKAnimator::LocalMoveLeftFootTo, &FBIKAnimator::LocalMoveLeftFootBack}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Transform* t = Target(c.target);
        const Vector3 first = t->LocalPosition();
        (fbik->*c.move)({0.1f, 0.2f, 0}, 0.5f, true);
        Seconds(0.25f);
        EXPECT_GT(t->LocalPosition().y, first.y + 0.05f);  // on its way
        EXPECT_LT(t->LocalPosition().y, first.y + 0.2f);
        Seconds(0.3f);
        ExpectNear(t->LocalPosition(), first + Vector3{0.1f, 0.2f, 0}, 1e-4f);
        (fbik->*c.move)({0, 0.5f, 0.4f}, 0.5f, false);
        Seconds(0.55f);
        ExpectNear(t->LocalPosition(), {0, 0.5f, 0.4f}, 1e-4f);
        (fbik->*c.back)(0.5f);
        Seconds(0.55f);
        ExpectNear(t->LocalPosition(), first, 1e-4f);
    }

    using Turn = void (FBIKAnimator::*)(Quaternion, float, bool);
    struct Rotation {
        const char* target;
        Turn turn;
        Back back;  // null for the right hand, which has no way back
    } rotations[] = {
        {"RightHandTarget", &FBIKAnimator::LocalRotateRightHandTo, nullptr},
        {"RightFootTarget", &FBIKAnimator::LocalRotateRightFootTo, &FBIKAnimator::LocalRotateRightFootBack},
        {"LeftFootTarget", &FBIKAnimator::LocalRotateLeftFootTo, &FBIKAnimator::LocalRotateLeftFootBack}};
    const Quaternion turn = Quaternion::Euler(0, 40, 0);
    for (const Rotation& r : rotations) {
        SCOPED_TRACE(r.target);
        Transform* t = Target(r.target);
        const Quaternion first = t->LocalRotation();
        (fbik->*r.turn)(turn, 0.5f, true);  // by 40 degrees about its own up
        Seconds(0.55f);
        EXPECT_LT(Quaternion::Angle(t->LocalRotation(), first * turn), 0.1f);
        (fbik->*r.turn)(Quaternion::Euler(20, 0, 0), 0.5f, false);
        Seconds(0.55f);
        EXPECT_LT(Quaternion::Angle(t->LocalRotation(), Quaternion::Euler(20, 0, 0)), 0.1f);
        if (!r.back) continue;
        (fbik->*r.back)(0.5f);
        Seconds(0.55f);
        EXPECT_LT(Quaternion::Angle(t->LocalRotation(), first), 0.1f);
    }
}

TEST_F(FBIKAnimatorTest, EveryWeightTweensToItsValue) {
    using Set = void (FBIKAnimator::*)(float, float);
    HandPoser* right = runner->GetTransform()
                           ->Find("Model/Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand")
                           ->GetGameObject()
                           ->GetComponent<HandPoser>();
    struct Case {
        const char* name;
        Set set;
        std::function<float()> read;
    } cases[] = {
        {"right hand position", &FBIKAnimator::SetRightHandPositionWeight,
         [&] { return Effector(BipedEffector::RightHand).positionWeight; }},
        {"left hand position", &FBIKAnimator::SetLeftHandPositionWeight,
         [&] { return Effector(BipedEffector::LeftHand).positionWeight; }},
        {"right hand rotation", &FBIKAnimator::SetRightHandRotationWeight,
         [&] { return Effector(BipedEffector::RightHand).rotationWeight; }},
        {"left hand rotation", &FBIKAnimator::SetLeftHandRotationWeight,
         [&] { return Effector(BipedEffector::LeftHand).rotationWeight; }},
        {"right foot rotation", &FBIKAnimator::SetRightFootRotationWeight,
         [&] { return Effector(BipedEffector::RightFoot).rotationWeight; }},
        {"right foot position", &FBIKAnimator::SetRightFootPositionWeight,
         [&] { return Effector(BipedEffector::RightFoot).positionWeight; }},
        {"left foot rotation", &FBIKAnimator::SetLeftFootRotationWeight,
         [&] { return Effector(BipedEffector::LeftFoot).rotationWeight; }},
        {"left foot position", &FBIKAnimator::SetLeftFootPositionWeight,
         [&] { return Effector(BipedEffector::LeftFoot).positionWeight; }},
        {"spine position", &FBIKAnimator::SetSpinePositionWeight,
         [&] { return Effector(BipedEffector::Body).positionWeight; }},
        {"aim", &FBIKAnimator::SetAimIKWeight, [&] { return look->Weight(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (fbik->*c.set)(0.8f, 0.5f);
        EXPECT_TRUE(Tweens::IsTweening(runner));  // owned by the animator's object
        Seconds(0.25f);
        EXPECT_GT(c.read(), 0.2f);
        EXPECT_LT(c.read(), 0.8f);
        Seconds(0.3f);
        EXPECT_EQ(c.read(), 0.8f);
    }
    // The hand posers: only the right one is driven; a left request changes nothing.
    ASSERT_NE(right, nullptr);
    fbik->LeaveHand(true, 0.5f);
    Seconds(0.55f);
    EXPECT_EQ(right->Weight(), 0.0f);
    fbik->SqueezeHand(false, 0.5f);
    Seconds(0.55f);
    EXPECT_EQ(right->Weight(), 0.0f);
    EXPECT_FALSE(Tweens::IsTweening(runner));
    fbik->SqueezeHand(true, 0.5f);
    Seconds(0.55f);
    EXPECT_EQ(right->Weight(), 1.0f);
    fbik->LeaveHand(false, 0.5f);
    Seconds(0.55f);
    EXPECT_EQ(right->Weight(), 1.0f);
}

TEST_F(FBIKAnimatorTest, AHandPositionWeightReplacesItsRunningTweenAndTheOthersOverlap) {
    float& hand = Effector(BipedEffector::RightHand).positionWeight;
    fbik->SetRightHandPositionWeight(1, 1);
    Seconds(0.5f);
    const float reached = hand;
    fbik->SetRightHandPositionWeight(0, 1);
    float last = reached;
    for (int i = 0; i < 20; ++i) {
        w.Step();
        EXPECT_LE(hand, last) << "step " << i;  // falls from where it stood, never back up
        last = hand;
    }
    EXPECT_EQ(hand, 0.0f);

    // Two rotation-weight tweens of one foot both run; the later one writes last while it runs,
    // and the earlier one has the last word once the later is done.
    float& foot = Effector(BipedEffector::RightFoot).rotationWeight;
    fbik->SetRightFootRotationWeight(1, 2);
    Seconds(0.5f);
    fbik->SetRightFootRotationWeight(0, 1);
    Seconds(1);
    EXPECT_EQ(foot, 0.0f);
    Seconds(0.55f);
    EXPECT_EQ(foot, 1.0f);
}

TEST_F(FBIKAnimatorTest, OnlyTheSecondOfTwoAimMovesRunsAndTheAimTurnsTheHead) {
    Transform* aim = fbik->GetAimTargetTransform();
    const Vector3 head = look->Head()->Position();
    fbik->MoveAimTo(head + Vector3{2, 0, 2}, 1, false);
    fbik->MoveAimTo({-3, 0, 0}, 0.5f, true);
    const Vector3 from = aim->Position();
    Seconds(1.05f);
    ExpectNear(aim->Position(), from + Vector3{-3, 0, 0}, 1e-3f);
    // With the aim weight up, the face turns towards the new aim.
    fbik->MoveAimTo(head + Vector3{-3, 0, 1}, 0.1f, false);
    fbik->SetAimIKWeight(1, 0.1f);
    Seconds(0.3f);
    Vector3 toAim = (aim->Position() - look->Head()->Position()).Normalized();
    EXPECT_LT(Vector3::Angle(look->HeadForward(), toAim), 2.0f);
}

// A character without a look-at, driven from an object of its own.
TEST(FBIKAnimatorWithoutLookAtTest, AimCallsDoNothingAndWeightTweensEndWithTheDriver) {
    AnimationTesting::AnimationTestWorld w;
    GameObject* character;
    BipedIK* solver;
    GameObject* driver;
    FBIKAnimator* fbik;
    {
        // Made together, as a loader makes them: the driver gets its solver before the solver wakes.
        World::ConstructionScope scope(w.World());
        character = Instantiate(SceneFiles::LoadTemplate("characters/NecklaceCharacter"));
        solver = character->AddComponent<BipedIK>();
        driver = GameObject::Create("Driver");
        fbik = driver->AddComponent<FBIKAnimator>();
        fbik->SetSolvers(solver, nullptr, nullptr, nullptr);
    }
    ASSERT_NE(character->GetTransform()->Find("RightHandTarget"), nullptr);
    EXPECT_EQ(character->GetTransform()->Find("AimTarget"), nullptr);
    EXPECT_EQ(fbik->GetAimTargetTransform(), nullptr);
    ASSERT_NE(solver->Effector(BipedEffector::RightHand).bone.Get(), nullptr);
    EXPECT_LT(Vector3::Distance(fbik->GetRightHandTargetTransform()->Position(),
                                solver->Effector(BipedEffector::RightHand).bone->Position()),
              1e-5f);
    w.Step();
    fbik->MoveAimTo({1, 2, 3}, 0.5f, false);
    fbik->SetAimIKWeight(1, 0.5f);
    fbik->SqueezeHand(true, 0.5f);  // no posers either
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    fbik->SetLeftFootPositionWeight(1, 1);
    w.Step(10);
    Destroy(driver);  // at the end of this frame
    w.Step();
    const float reached = solver->Effector(BipedEffector::LeftFoot).positionWeight;
    EXPECT_GT(reached, 0.0f);
    EXPECT_LT(reached, 1.0f);
    w.Step(30);
    EXPECT_EQ(solver->Effector(BipedEffector::LeftFoot).positionWeight, reached);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(w.Log().Count(LogLevel::Error), 0u);
}

}  // namespace
