// The finale's director and its character: the camera's two moves, the necklace fastened to the neck
// with the beads still on the stick, the cheer a second of real time later, and the character
// frozen in her pose while she waits.

#include <gtest/gtest.h>

#include "GameTestWorld.h"
#include "animation/SimpleClipAnimator.h"
#include "game/GamePause.h"
#include "game/NecklaceCharacter.h"
#include "game/NecklaceGameManager.h"
#include "platform/animation/ClipState.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"

using namespace Engine;
using GameTesting::GameTestWorld;

namespace {

class FinaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.LoadGameAndRunWithoutThrower();
        director = NecklaceGameManager::Instance();
        ASSERT_NE(director, nullptr);
        character = director->GetFemaleCharacter();
        ASSERT_NE(character, nullptr);
        animator = character->GetComponent<Bramble::Helper::TPS::SimpleClipAnimator>();
        ASSERT_NE(animator, nullptr);
    }
    std::string Clip() const {
        auto* s = dynamic_cast<ClipState*>(animator->CurrentState());
        return s ? s->Clip()->Name() : "";
    }
    GameTestWorld w;
    NecklaceGameManager* director = nullptr;
    NecklaceCharacter* character = nullptr;
    Bramble::Helper::TPS::SimpleClipAnimator* animator = nullptr;
};

TEST_F(FinaleTest, TheCharacterWaitsFrozenInHerPose) {
    w.StepGameSeconds(0.1);
    ASSERT_NE(animator->CurrentState(), nullptr);
    EXPECT_EQ(animator->CurrentState()->Speed(), 0.0f) << "0.1 s into her clip, she holds still";
}

TEST_F(FinaleTest, TheCameraSwingsToTheNecklaceInHalfASecond) {
    Transform* camera = Camera::Main()->GetTransform();
    Transform* point = director->GetCameraNecklacePoint();
    ASSERT_NE(point, nullptr);
    director->Finish();
    EXPECT_EQ(camera->Parent(), nullptr) << "it leaves the rig that follows the runner";
    w.StepGameSeconds(0.55);
    EXPECT_LT((camera->Position() - point->Position()).Magnitude(), 1e-3f);
    EXPECT_LT(Quaternion::Angle(camera->Rotation(), point->Rotation()), 0.1f);
}

TEST_F(FinaleTest, TheNecklaceIsFastenedAndASecondOfRealTimeLaterSheCheers) {
    // A bead threaded after the others left: still on the stick when the finale comes.
    ASSERT_NE(w.ThreadBead(), nullptr);
    Ref<StickableBead> late = GameTestWorld::Stick()->Beads().back();
    Transform* neck = character->GetNeckTransform();
    ASSERT_NE(neck, nullptr);
    director->Finish();
    w.StepGameSeconds(0.6);
    // Paused or not, the second is of real time.
    GamePause::Get().SetHintPaused(true);
    director->CameraMovement();
    EXPECT_FALSE(GameTestWorld::Stick()->GetGameObject()->ActiveSelf()) << "the empty stick goes";
    EXPECT_EQ(late->GetTransform()->Parent(), neck) << "a bead left on the stick hangs on the neck";
    EXPECT_EQ(director->GetObjectHolder()->Parent(), neck) << "the necklace follows the neck";
    w.StepSeconds(0.9);
    EXPECT_NE(Clip(), "Excited");
    w.StepSeconds(0.2);
    EXPECT_EQ(Clip(), "Excited");
    EXPECT_EQ(animator->CurrentState()->Speed(), 1.0f);
    GamePause::Get().SetHintPaused(false);
    w.StepGameSeconds(0.55);
    Transform* end = director->GetCameraEndPoint();
    EXPECT_LT((Camera::Main()->GetTransform()->Position() - end->Position()).Magnitude(), 1e-3f);
    EXPECT_TRUE(director->NecklaceDone());
    // Once per finale: a second cue changes nothing.
    director->CameraMovement();
    w.StepSeconds(1.2);
    EXPECT_LT((Camera::Main()->GetTransform()->Position() - end->Position()).Magnitude(), 1e-3f);
}

}  // namespace
