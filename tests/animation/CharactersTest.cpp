// The game's characters as shipped: both templates load with every clip their callers name, and
// each clip does what its name says (a run moves the legs, a fall ends lying down, a cheer raises
// the arms), at a natural pace.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AnimationTestWorld.h"
#include "animation/SimpleClipAnimator.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/animation/ClipState.h"
#include "platform/data/Instantiate.h"
#include "platform/data/SceneFiles.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Lifetime.h"

using namespace Engine;
using Bramble::Helper::TPS::SimpleClipAnimator;

namespace {

class CharactersTest : public ::testing::TestWithParam<const char*> {
protected:
    GameObject* Make() {
        GameObject* c = Instantiate(SceneFiles::LoadTemplate(GetParam()));
        w.Step();
        return c;
    }
    Transform* Bone(GameObject* c, const char* path) {
        return c->GetTransform()->Find(std::string("Model/Hips/") + path);
    }
    AnimationTesting::AnimationTestWorld w{1.0 / 60.0};
};

TEST_P(CharactersTest, CarriesTheClipsItsCallersNameAndAFaceWithBlendShapes) {
    GameObject* c = Make();
    auto* animator = c->GetComponent<SimpleClipAnimator>();
    ASSERT_NE(animator, nullptr);
    for (const char* name : {"Idle", "Running", "Fall", "Excited", "Run"}) {
        SCOPED_TRACE(name);
        animator->PlayAnimation(name);
        auto* s = dynamic_cast<ClipState*>(animator->CurrentState());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Clip()->Name(), name);
    }
    // Every curve of every clip finds its bone on this rig.
    for (const auto& clip : animator->Clips())
        for (const BoneCurve& curve : clip->Curves())
            EXPECT_NE(c->GetTransform()->Find("Model/" + curve.path), nullptr)
                << clip->Name() << " " << curve.path;
    Transform* neck = Bone(c, "Spine/Chest/Neck");
    ASSERT_NE(neck, nullptr);
    auto* face = c->GetTransform()
                     ->Find("Model/Hips/Spine/Chest/Neck/Head/Face")
                     ->GetGameObject()
                     ->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(face, nullptr);
    for (const char* shape : {"EyeClosedLeft", "EyeClosedRight", "Smile", "MouthOpen"})
        EXPECT_GE(face->SharedMesh()->GetBlendShapeIndex(shape), 0) << shape;
    EXPECT_EQ(w.Log().Count(LogLevel::Error), 0u);
}

TEST_P(CharactersTest, EachClipLooksLikeItsName) {
    GameObject* c = Make();
    auto* animator = c->GetComponent<SimpleClipAnimator>();
    animator->SetFadeDuration(0);
    Transform* hips = Bone(c, "");
    Transform* leftLeg = Bone(c, "LeftUpperLeg");
    Transform* leftHand = Bone(c, "Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand");
    Transform* head = Bone(c, "Spine/Chest/Neck/Head");
    ASSERT_TRUE(hips && leftLeg && leftHand && head);

    // A run swings the thigh well forward and back, about three strides in two seconds.
    animator->PlayAnimation("Running");
    float lo = 1e9f, hi = -1e9f;
    int swings = 0;
    float last = 0;
    for (int i = 0; i < 120; ++i) {
        w.Step();
        float z = (leftLeg->Rotation() * Vector3::down()).z;
        lo = std::min(lo, z);
        hi = std::max(hi, z);
        if (i > 0 && (last < 0) != (z < 0)) ++swings;
        last = z;
    }
    EXPECT_GT(hi, 0.5f);
    EXPECT_LT(lo, -0.3f);
    EXPECT_GE(swings, 4);  // forward and back at least twice a second: a run, not a stroll
    EXPECT_LE(swings, 8);

    // A cheer raises both hands above the head.
    animator->PlayAnimation("Excited");
    w.Step(15);
    EXPECT_GT(leftHand->Position().y, head->Position().y);

    // A fall ends face down near the ground and stays there.
    animator->PlayAnimation("Fall");
    w.Step(90);
    EXPECT_LT(hips->Position().y, 0.3f);
    EXPECT_LT(head->Position().y, 0.4f);
    EXPECT_GT(head->Position().z, hips->Position().z);  // fell forward
    Vector3 lying = hips->Position();
    w.Step(60);
    EXPECT_EQ(hips->Position(), lying);

    // Standing idle: upright, the head over the hips.
    animator->PlayAnimation("Idle");
    w.Step(30);
    EXPECT_GT(head->Position().y, 1.4f);  // the head bone sits on the neck
    EXPECT_NEAR(head->Position().x, hips->Position().x, 0.1f);
}

// A character moved at a gait's ground speed times the clip's speed must not slide its feet: the
// foot on the ground moves back under the body at that speed and stays at one height, and the
// swinging foot clears the ground.
TEST_P(CharactersTest, TheWalkAndTheJogPlantTheirFeetAtTheirGroundSpeed) {
    GameObject* c = Make();
    auto* animator = c->GetComponent<SimpleClipAnimator>();
    animator->SetFadeDuration(0);
    Transform* feet[2] = {Bone(c, "LeftUpperLeg/LeftLowerLeg/LeftFoot"),
                          Bone(c, "RightUpperLeg/RightLowerLeg/RightFoot")};
    ASSERT_TRUE(feet[0] && feet[1]);
    for (const char* name : {"Walk", "Run"}) {
        SCOPED_TRACE(name);
        animator->PlayAnimation(name);
        animator->SetSpeed(1);
        auto* state = dynamic_cast<ClipState*>(animator->CurrentState());
        ASSERT_NE(state, nullptr);
        const float speed = state->Clip()->GroundSpeed();
        EXPECT_GT(speed, 0.5f);
        const int frames = int(state->Clip()->Length() * 60.0f + 0.5f);
        w.Step(frames);  // into the cycle
        std::vector<Vector3> at[2];
        for (int i = 0; i <= frames; ++i) {
            for (int f = 0; f < 2; ++f)
                at[f].push_back(feet[f]->Position());
            w.Step();
        }
        float ground = 1e9f;
        for (const auto& foot : at)
            for (const Vector3& p : foot)
                ground = std::min(ground, p.y);
        // Moved at the ground speed, a planted foot would slide over the ground by how far it moves
        // under the body otherwise: a centimetre or two in a cycle, at its strike and lift, does
        // not show.
        int plantedSteps = 0;
        float slide = 0, clearance = 0;
        for (int f = 0; f < 2; ++f)
            for (int i = 1; i <= frames; ++i) {
                const Vector3 a = at[f][i - 1], b = at[f][i];
                if (a.y < ground + 0.005f && b.y < ground + 0.005f) {
                    ++plantedSteps;
                    slide += std::fabs(b.z - a.z + speed / 60.0f) + std::fabs(b.x - a.x);
                } else {
                    clearance = std::max(clearance, b.y - ground);
                }
            }
        EXPECT_LT(slide, 0.03f);
        // The feet are down for a good part of the cycle, and lifted well clear in their swing.
        EXPECT_GT(plantedSteps, frames / 4);
        EXPECT_GT(clearance, 0.07f);
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, CharactersTest,
                         ::testing::Values("characters/Runner", "characters/NecklaceCharacter"),
                         [](const auto& info) {
                             return std::string(info.param).find("Runner") != std::string::npos ? "Runner"
                                                                                                : "Necklace";
                         });

}  // namespace
