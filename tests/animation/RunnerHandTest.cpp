// The runner's right hand holds the stick: a target kept on the stick's grip (as the game's runner
// keeps it, through FBIKAnimator) closes the fist round it, however the stick tilts and whatever
// clip plays; the template carries its solvers, and the game's own component entries on an instance
// of it override them rather than add a second set.

#include <gtest/gtest.h>

#include <string>

#include "AnimationTestWorld.h"
#include "animation/FBIKAnimator.h"
#include "animation/SimpleClipAnimator.h"
#include "platform/data/Instantiate.h"
#include "platform/data/SceneFiles.h"
#include "platform/ik/BipedIK.h"
#include "platform/ik/HandPoser.h"
#include "platform/ik/LookAtIK.h"

using namespace Engine;
using Bramble::Helper::FBIKAnimator;
using Bramble::Helper::TPS::SimpleClipAnimator;

namespace {

constexpr const char* kHand = "Model/Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand";

// The runner as the game's scene places it: inside a mover, turned a little, with the stick's pivot
// and grip beside it and the game's own entries for the solver and the driver.
constexpr const char* kScene = R"({"objects": [{"name": "Mover", "children": [
    {"template": "characters/Runner", "name": "characterMedium@Idle", "rotation": [0, -30, 0],
     "components": [{"type": "BipedIK"}, {"type": "FBIKAnimator", "_fbik": "."}]},
    {"name": "Hand Pivot", "position": [0.34, 1.12, 0.36], "rotation": [-20, 0, 0],
     "children": [{"name": "Grip", "position": [0, 0, -0.06]}]}]}]})";

int Count(const GameObject* o, const char* type) {
    int n = 0;
    for (const auto& c : o->Components())
        n += c->Type().name == type ? 1 : 0;
    return n;
}

class RunnerHandTest : public ::testing::Test {
protected:
    RunnerHandTest() {
        SceneFiles::LoadText(kScene, "scenes/runner-hand.json");
        runner = GameObject::Find("characterMedium@Idle");
        grip = GameObject::Find("Grip")->GetTransform();
        pivot = grip->Parent();
        fbik = runner->GetComponent<FBIKAnimator>();
        hand = runner->GetTransform()->Find(kHand);
        handGrip = hand ? hand->Find("RightHandGrip") : nullptr;
    }
    // What the game's runner does whenever its grip moves: the target takes the grip's world pose.
    void HoldFor(int frames) {
        for (int i = 0; i < frames; ++i) {
            Transform* target = fbik->GetRightHandTargetTransform();
            target->SetPosition(grip->Position());
            target->SetEulerAngles(grip->EulerAngles());
            w.Step();
        }
    }
    AnimationTesting::AnimationTestWorld w{1.0 / 60.0};
    GameObject* runner = nullptr;
    Transform *grip = nullptr, *pivot = nullptr, *hand = nullptr, *handGrip = nullptr;
    FBIKAnimator* fbik = nullptr;
};

TEST_F(RunnerHandTest, TheTemplateCarriesOneSetOfSolversAndTheGameOverridesThem) {
    ASSERT_NE(runner, nullptr);
    for (const char* type : {"BipedIK", "LookAtIK", "FBIKAnimator", "SimpleClipAnimator"})
        EXPECT_EQ(Count(runner, type), 1) << type;
    ASSERT_NE(fbik, nullptr);
    ASSERT_NE(handGrip, nullptr);
    auto* solver = runner->GetComponent<BipedIK>();
    EXPECT_EQ(solver->Effector(BipedEffector::RightHand).grip.Get(), handGrip);
    EXPECT_EQ(solver->Effector(BipedEffector::RightHand).target.Get(), fbik->GetRightHandTargetTransform());
    EXPECT_EQ(fbik->GetRightHandTargetTransform()->Parent(), runner->GetTransform());
    // The look-at is there, so the driver made its aim target, in front of the face.
    ASSERT_NE(fbik->GetAimTargetTransform(), nullptr);
    EXPECT_EQ(runner->GetComponent<LookAtIK>()->Target(), fbik->GetAimTargetTransform());
    // The right fist is closed from the start; the left hand is left to the clips.
    auto* rightPoser = hand->GetGameObject()->GetComponent<HandPoser>();
    ASSERT_NE(rightPoser, nullptr);
    EXPECT_EQ(rightPoser->Weight(), 1.0f);
    Transform* leftHand =
        runner->GetTransform()->Find("Model/Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand");
    ASSERT_NE(leftHand->GetGameObject()->GetComponent<HandPoser>(), nullptr);
    EXPECT_EQ(leftHand->GetGameObject()->GetComponent<HandPoser>()->Weight(), 0.0f);
    EXPECT_EQ(w.Log().Count(LogLevel::Error), 0u);
}

TEST_F(RunnerHandTest, TheHandHoldsTheGripWhileTheStickTiltsAndTheRunnerRuns) {
    ASSERT_TRUE(fbik && handGrip);
    // The hand target starts on the hand's grip: raising the weights without moving it changes
    // nothing at once.
    EXPECT_LT(Vector3::Distance(fbik->GetRightHandTargetTransform()->Position(), handGrip->Position()),
              0.02f);
    fbik->SetRightHandPositionWeight(1, 0.1f);
    fbik->SetRightHandRotationWeight(1, 0.1f);
    auto* animator = runner->GetComponent<SimpleClipAnimator>();
    struct Case {
        const char* clip;
        float tilt;  // the stick's pivot about its own X, as the player's drags set it
    } cases[] = {{"Idle", -20}, {"Running", -20}, {"Running", -70}, {"Running", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clip << " at " << c.tilt);
        animator->PlayAnimation(c.clip);
        pivot->SetLocalEulerAngles({c.tilt, 0, 0});
        HoldFor(20);
        EXPECT_LT(Vector3::Distance(handGrip->Position(), grip->Position()), 2e-3f);
        EXPECT_LT(Quaternion::Angle(handGrip->Rotation(), grip->Rotation()), 0.5f);
    }
}

TEST(RunnerTemplateTest, OnlyTheRunnerHoldsAStick) {
    AnimationTesting::AnimationTestWorld w;
    GameObject* necklace = Instantiate(SceneFiles::LoadTemplate("characters/NecklaceCharacter"));
    w.Step();
    EXPECT_EQ(necklace->GetComponent<BipedIK>(), nullptr);
    EXPECT_EQ(necklace->GetComponent<FBIKAnimator>(), nullptr);
    EXPECT_NE(necklace->GetTransform()->Find("Model/Hips/Spine/Chest/Neck"), nullptr);
}

}  // namespace
