// SimpleClipAnimator: clips by name with the fade time, speeds on the clip played last, mixers, the
// first-frame default, and the calls that must do nothing (unknown names, no player, no mixer, no
// clips, a state that is gone).

#include <gtest/gtest.h>

#include <memory>

#include "AnimationTestWorld.h"
#include "animation/SimpleClipAnimator.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/scene/Lifetime.h"

using namespace Engine;
using Bramble::Helper::TPS::AnimatorBase;
using Bramble::Helper::TPS::SimpleClipAnimator;

namespace {

// Slides Bone's local x from 0 to `to` over one looping second, so playback time, speed and blend
// can all be read off one number: with `to` = 4, x is 1 after 0.25 s. The path starts at the
// object that carries the player, so that object needs a child named Bone.
std::unique_ptr<AnimationClip> Slide(const char* name, float to) {
    auto clip = std::make_unique<AnimationClip>(name);
    clip->SetLength(1);
    clip->SetLooping(true);
    BoneCurve c;
    c.path = "Bone";
    c.positionTimes = {0, 1};
    c.positions = {{0, 0, 0}, {to, 0, 0}};
    clip->AddCurve(c);
    return clip;
}

// The animator sits on Character and the player on its child Model, so the two are linked by
// SetPlayer and not by sharing an object. Frames are 0.05 s.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        GameObject* character = GameObject::Create("Character");
        GameObject* model = GameObject::Create("Model", character->GetTransform());
        bone = GameObject::Create("Bone", model->GetTransform())->GetTransform();
        player = model->AddComponent<AnimationPlayer>();
        idle = Slide("Idle", 1);
        run = Slide("Run", 4);
        // Same name as `run` but sliding the other way, to give lookup by name a duplicate.
        runToo = Slide("Run", -4);
        animator = character->AddComponent<SimpleClipAnimator>();
        animator->SetPlayer(player);
        animator->SetClips({idle.get(), run.get(), runToo.get()});
    }
    AnimationTesting::AnimationTestWorld w;
    Transform* bone;
    AnimationPlayer* player;
    // The fixture owns the clips; the animator is handed plain pointers to them.
    std::unique_ptr<AnimationClip> idle, run, runToo;
    SimpleClipAnimator* animator;
};

TEST_F(AnimatorTest, UnknownNamesLeaveWhatPlaysAndTheSpeedGoesToIt) {
    AnimatorBase* base = animator;
    base->PlayAnimation("Idle");
    AnimationState* idleState = animator->CurrentState();
    ASSERT_NE(idleState, nullptr);
    base->PlayAnimation("idle");  // case matters
    base->PlayAnimation("Jump");
    EXPECT_EQ(animator->CurrentState(), idleState);
    // Reaches Idle because the two failed requests did not replace the current state.
    base->SetSpeed(2);
    EXPECT_EQ(idleState->Speed(), 2.0f);
    w.Step(5);  // 0.25 s at twice the speed
    EXPECT_NEAR(bone->LocalPosition().x, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, TheFirstClipOfTwoWithOneNamePlays) {
    animator->PlayAnimation("Run");
    // CurrentState returns the general state type; the clip can only be read from a ClipState.
    auto* s = dynamic_cast<ClipState*>(animator->CurrentState());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Clip(), run.get());
}

TEST_F(AnimatorTest, SpeedZeroFreezesAndTheNextPlayWithSpeedOneRunsNormally) {
    animator->PlayAnimation("Idle");
    animator->SetSpeed(0);
    w.Step(10);
    EXPECT_NEAR(bone->LocalPosition().x, 0.0f, 1e-5f);
    // Without a fade, Run has full weight at once and the frozen Idle adds nothing to the
    // position.
    animator->SetFadeDuration(0);
    animator->PlayAnimation("Run");
    // Has to follow PlayAnimation: speed goes to the clip played last, so setting it earlier would
    // unfreeze Idle.
    animator->SetSpeed(1);
    w.Step(5);
    EXPECT_NEAR(bone->LocalPosition().x, 4 * 0.25f, 1e-4f);
    // The frozen clip kept its own speed.
    EXPECT_EQ(player->GetState(idle.get())->Speed(), 0.0f);
}

TEST_F(AnimatorTest, PlaysCrossFadeInTheFadeTime) {
    animator->PlayAnimation("Idle");
    EXPECT_EQ(animator->FadeDuration(), 0.1f);
    // Set after Idle has started, so it is Run's fade that takes 0.5 s.
    animator->SetFadeDuration(0.5f);
    w.Step(2);
    animator->PlayAnimation("Run");
    w.Step(5);
    // Five frames are 0.25 s, half of the 0.5 s fade, hence a weight of one half.
    EXPECT_NEAR(animator->CurrentState()->Weight(), 0.5f, 1e-4f);
    animator->ResetFadeDuration();
    EXPECT_EQ(animator->FadeDuration(), 0.1f);
}

TEST_F(AnimatorTest, MixersTakeTheirSpeedAndParameter) {
    animator->SetMixerParameter(3);  // no mixer yet: nothing happens
    EXPECT_EQ(animator->MixerState(), nullptr);
    LinearMixerTransition t;
    t.clips = {idle.get(), run.get()};
    t.thresholds = {0, 1};
    animator->SetFadeDuration(0);
    animator->PlayMixer(t, 0);
    ASSERT_NE(animator->MixerState(), nullptr);
    EXPECT_EQ(animator->CurrentState(), animator->MixerState());
    // Exactly on Run's threshold, so Run takes the whole weight.
    animator->SetMixerParameter(1);
    EXPECT_EQ(animator->MixerState()->Parameter(), 1.0f);
    EXPECT_EQ(animator->MixerState()->ChildWeight(1), 1.0f);
    animator->SetSpeed(1);
    w.Step(5);
    // Run alone gives 4 * 0.25 = 1; an even mix with Idle would give 0.625.
    EXPECT_NEAR(bone->LocalPosition().x, 1.0f, 1e-3f);
}

TEST_F(AnimatorTest, AStateThatIsGoneReadsAsAbsentAndIsLeftAlone) {
    animator->PlayAnimation("Idle");
    player->RemoveState(animator->CurrentState());
    // The animator must notice that the player dropped the state and return null, not a stale
    // pointer.
    EXPECT_EQ(animator->CurrentState(), nullptr);
    animator->SetSpeed(3);  // nothing to set
    animator->PlayAnimation("Idle");
    ASSERT_NE(animator->CurrentState(), nullptr);
    // The speed of 3 was dropped, not saved up for the next play.
    EXPECT_EQ(animator->CurrentState()->Speed(), 1.0f);
    // Without a player, nothing plays and nothing breaks.
    Destroy(player);
    // Destroy takes effect at the end of the frame, so a step is needed before the player is gone.
    w.Step();
    animator->PlayAnimation("Run");
    EXPECT_EQ(animator->CurrentState(), nullptr);
    EXPECT_EQ(animator->GetAnimatorTransform(), nullptr);
}

TEST(AnimatorDefaultTest, TheFirstClipPlaysOnTheFirstFrameAndNoClipsIsNothing) {
    AnimationTesting::AnimationTestWorld w;
    auto idle = Slide("Idle", 1);
    GameObject* model = GameObject::Create("Model");
    GameObject::Create("Bone", model->GetTransform());
    auto* player = model->AddComponent<AnimationPlayer>();
    auto* withClips = model->AddComponent<SimpleClipAnimator>();
    withClips->SetPlayer(player);
    withClips->SetClips({idle.get()});
    withClips->SetPlayDefault(true);
    // Shares the player with the first animator, so its null state below shows that CurrentState
    // reports what this animator played, not whatever the player is playing.
    auto* without = model->AddComponent<SimpleClipAnimator>();
    without->SetPlayer(player);
    without->SetPlayDefault(true);
    // The default clip starts on the first frame, so player, clips and flag must all be set before
    // this step.
    w.Step();
    ASSERT_NE(withClips->CurrentState(), nullptr);
    EXPECT_EQ(dynamic_cast<ClipState*>(withClips->CurrentState())->Clip(), idle.get());
    EXPECT_EQ(without->CurrentState(), nullptr);
    EXPECT_EQ(withClips->GetAnimatorTransform(), model->GetTransform());
}

}  // namespace
