// The face animators on a skinned face: blend shapes tweened by name (one tween per shape) and by
// index (one tween in all), the blinker's rhythm and depth on every eyelid it names, and what they
// must leave alone: unknown names and indices, calls before the first frame, a missing renderer, no
// eye names; their tweens end with them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AnimationTestWorld.h"
#include "animation/BSFaceAnimator.h"
#include "animation/BlendShapeAnimator.h"
#include "animation/BlinkEyeAnimationBlendShape.h"
#include "platform/data/SceneFiles.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Lifetime.h"
#include "platform/tween/Tweens.h"

using namespace Engine;
using Bramble::Helper::BlendShapeAnimator;
using Bramble::Helper::World::BlinkEyeAnimationBlendShape;
using Bramble::Helper::World::BSFaceAnimator;

namespace {

enum Shape { kEyeLeft, kEyeRight, kSmile, kMouthOpen, kBrowUp, kCheek };

// A face of one vertex with six blend shapes, on the simulated clock (frames of 0.05 s).
class FaceTest : public ::testing::Test {
protected:
    FaceTest() {
        mesh.SetVertices({{0, 0, 0}});
        for (const char* name : {"EyeClosedLeft", "EyeClosedRight", "Smile", "MouthOpen", "BrowUp", "Cheek"})
            mesh.AddBlendShape(name, {{0, 0.01f, 0}});
        face = GameObject::Create("Face");
        smr = face->AddComponent<SkinnedMeshRenderer>();
        smr->SetSharedMesh(&mesh);
    }
    ~FaceTest() override { smr = nullptr; }
    float Weight(Shape s) const { return smr->GetBlendShapeWeight(s); }
    float Seconds(float s) {
        w.Step(int(s / 0.05f + 0.5f));
        return s;
    }

    Mesh mesh;
    AnimationTesting::AnimationTestWorld w;
    GameObject* face;
    SkinnedMeshRenderer* smr;
};

TEST_F(FaceTest, ShapesByNameRunSideBySideAndANewRequestForOneReplacesItsTween) {
    auto* animator = face->AddComponent<BSFaceAnimator>();
    animator->MoveBSValueTo("Smile", 100, 0.1f);  // before the first frame: nothing to move yet
    Seconds(0.5f);
    EXPECT_EQ(Weight(kSmile), 0.0f);

    animator->MoveBSValueTo("Smile", 100, 1);
    animator->MoveBSValueTo("MouthOpen", 40, 0.5f);
    EXPECT_TRUE(Tweens::IsTweening(face));  // the tweens belong to the animator's object
    Seconds(0.5f);
    EXPECT_EQ(Weight(kMouthOpen), 40.0f);
    const float halfWay = Weight(kSmile);
    EXPECT_GT(halfWay, 20.0f);
    EXPECT_LT(halfWay, 100.0f);

    // A name the mesh does not have changes nothing, not even the running tween.
    const Tween smiling = animator->TweenOf(kSmile);
    animator->MoveBSValueTo("Frown", 100, 0.1f);
    EXPECT_TRUE(animator->TweenOf(kSmile) == smiling);
    EXPECT_TRUE(smiling.IsActive());

    // The second request for Smile stops the first where it is and goes down from there.
    animator->MoveBSValueTo("Smile", 0, 1);
    EXPECT_FALSE(smiling.IsActive());
    float last = halfWay;
    for (int i = 0; i < 20; ++i) {
        w.Step();
        EXPECT_LE(Weight(kSmile), last) << "frame " << i;
        last = Weight(kSmile);
    }
    Seconds(0.1f);
    EXPECT_EQ(Weight(kSmile), 0.0f);
    EXPECT_EQ(Weight(kEyeLeft), 0.0f);
}

TEST_F(FaceTest, AFaceAnimatorsTweensEndWithItAndWithoutARendererItDoesNothing) {
    auto* animator = face->AddComponent<BSFaceAnimator>();
    w.Step();
    animator->MoveBSValueTo("Smile", 100, 1);
    Seconds(0.5f);
    Destroy(animator);  // at the end of this frame
    w.Step();
    const float stopped = Weight(kSmile);
    EXPECT_LT(stopped, 100.0f);
    Seconds(1);
    EXPECT_EQ(Weight(kSmile), stopped);

    // On an object without a renderer, and after the renderer is gone, requests do nothing.
    auto* bare = GameObject::Create("NoFace")->AddComponent<BSFaceAnimator>();
    auto* another = face->AddComponent<BSFaceAnimator>();
    w.Step();
    bare->MoveBSValueTo("Smile", 100, 0.2f);
    another->MoveBSValueTo("Cheek", 100, 1);
    Seconds(0.2f);
    Destroy(smr);
    w.Step();
    smr = nullptr;
    another->MoveBSValueTo("Cheek", 0, 1);
    Seconds(1.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(w.Log().Count(LogLevel::Error), 0u);
}

TEST_F(FaceTest, OneIndexTweenInAllAndNothingForAShapeThatIsNotThere) {
    auto* animator = GameObject::Create("Animator")->AddComponent<BlendShapeAnimator>();
    animator->DOBlendShape(kSmile, 100, 1);  // no renderer yet
    EXPECT_FALSE(animator->Running().IsActive());
    animator->SetRenderer(smr);
    animator->DOBlendShape(kSmile, 100, 1);
    Seconds(0.5f);
    const float before = Weight(kSmile);
    EXPECT_GT(before, 0.0f);
    for (int bad : {-1, 6, 99}) {
        animator->DOBlendShape(bad, 100, 1);
        EXPECT_TRUE(animator->Running().IsActive()) << bad;
    }
    Seconds(0.2f);
    const float second = Weight(kSmile);
    EXPECT_GT(second, before);  // the Smile tween ran on through the bad requests
    animator->DOBlendShape(kCheek, 100, 1);
    Seconds(1.1f);
    EXPECT_EQ(Weight(kSmile), second);  // stopped where it stood
    EXPECT_EQ(Weight(kCheek), 100.0f);

    // Destroyed, it ends its tween; and a tween ends with the animator's object.
    animator->DOBlendShape(kCheek, 0, 1);
    Seconds(0.5f);
    Destroy(animator->GetGameObject());
    w.Step();
    const float cheek = Weight(kCheek);
    EXPECT_GT(cheek, 0.0f);
    Seconds(1);
    EXPECT_EQ(Weight(kCheek), cheek);
}

class BlinkTest : public FaceTest {
protected:
    BlinkEyeAnimationBlendShape* Blinker(std::vector<std::string> names) {
        auto* b = face->AddComponent<BlinkEyeAnimationBlendShape>();
        b->SetRenderer(smr);
        b->SetEyeNames(std::move(names));
        return b;
    }
    // Steps `seconds` and returns the times (s from now) at which the eyes began to close, with the
    // deepest weight reached.
    std::vector<float> Watch(float seconds, float& deepest) {
        std::vector<float> closes;
        bool closed = false;
        deepest = 0;
        for (int i = 1; i * 0.05f <= seconds + 1e-4f; ++i) {
            w.Step();
            EXPECT_EQ(Weight(kEyeLeft), Weight(kEyeRight));
            deepest = std::max(deepest, Weight(kEyeLeft));
            if (!closed && Weight(kEyeLeft) > 50) closes.push_back(float(i) * 0.05f);
            closed = Weight(kEyeLeft) > 50;
        }
        return closes;
    }
};

TEST_F(BlinkTest, BlinksEveryOneToThreeSecondsOnEveryEyelidItNames) {
    smr->SetBlendShapeWeight(kEyeLeft, 20);  // the first name's weight is where the blinker starts
    auto* b = Blinker({"EyeClosedLeft", "NoSuchShape", "EyeClosedRight"});
    w.Step();
    EXPECT_EQ(b->CurrentWeight(), 20.0f);
    EXPECT_EQ(Weight(kEyeRight), 20.0f);
    float deepest = 0;
    std::vector<float> closes = Watch(30, deepest);
    ASSERT_GE(closes.size(), 9u);
    ASSERT_LE(closes.size(), 23u);
    for (size_t i = 1; i < closes.size(); ++i) {
        float gap = closes[i] - closes[i - 1];
        EXPECT_GE(gap, 1.3f - 0.11f) << i;
        EXPECT_LE(gap, 3.3f + 0.11f) << i;
    }
    // 0.3 s of easing at 5 per second: about four fifths of the way to closed, never all of it.
    EXPECT_GT(deepest, 70.0f);
    EXPECT_LT(deepest, 90.0f);
    EXPECT_EQ(Weight(kSmile), 0.0f);
}

TEST_F(BlinkTest, WithoutNamesOrRendererItDoesNothingAndItBlinksOnAfterAPause) {
    smr->SetBlendShapeWeight(kEyeLeft, 10);
    Blinker({});
    auto* noRenderer = face->AddComponent<BlinkEyeAnimationBlendShape>();
    noRenderer->SetEyeNames({"EyeClosedLeft"});
    w.Step(100);
    EXPECT_EQ(Weight(kEyeLeft), 10.0f);
    EXPECT_EQ(Weight(kEyeRight), 0.0f);

    // Deactivated with the eyes closing and active again: open eyes, and blinking goes on.
    GameObject* other = GameObject::Create("Other");
    auto* otherFace = other->AddComponent<SkinnedMeshRenderer>();
    otherFace->SetSharedMesh(&mesh);
    auto* b = other->AddComponent<BlinkEyeAnimationBlendShape>();
    b->SetRenderer(otherFace);
    b->SetEyeNames({"EyeClosedLeft"});
    w.Step();
    for (int i = 0; i < 80 && b->Opened(); ++i)
        w.Step();
    ASSERT_FALSE(b->Opened());
    other->SetActive(false);
    w.Step(10);
    other->SetActive(true);
    EXPECT_TRUE(b->Opened());
    int blinks = 0;
    for (int i = 0; i < 80; ++i) {
        bool wasOpen = b->Opened();
        w.Step();
        blinks += wasOpen && !b->Opened() ? 1 : 0;
    }
    EXPECT_GE(blinks, 1);
    EXPECT_LE(blinks, 3);
    otherFace->SetSharedMesh(nullptr);
}

// The three as a scene file writes them, on the characters' face mesh.
TEST(FaceSceneFileTest, TheFaceComponentsLoadWithTheirFields) {
    AnimationTesting::AnimationTestWorld w;
    SceneFiles::LoadText(R"({"objects": [{"name": "Face", "components": [
        {"type": "SkinnedMeshRenderer", "mesh": "characters/meshes/Face"},
        {"type": "BSFaceAnimator"},
        {"type": "BlendShapeAnimator", "_renderer": "."},
        {"type": "BlinkEyeAnimationBlendShape", "_skinnedMeshRenderer": ".",
         "_eyeBSNames": ["EyeClosedLeft", "EyeClosedRight"], "_closeEyeWeight": 60, "_openEyeWeight": 5,
         "_blinkSpeed": 50}]}]})",
                         "scenes/face.json");
    GameObject* face = GameObject::Find("Face");
    auto* smr = face->GetComponent<SkinnedMeshRenderer>();
    const int left = smr->SharedMesh()->GetBlendShapeIndex("EyeClosedLeft");
    const int smile = smr->SharedMesh()->GetBlendShapeIndex("Smile");
    w.Step();
    face->GetComponent<BSFaceAnimator>()->MoveBSValueTo("Smile", 80, 0.2f);
    face->GetComponent<BlendShapeAnimator>()->DOBlendShape(smr->SharedMesh()->GetBlendShapeIndex("MouthOpen"),
                                                           30, 0.2f);
    float deepest = 0;
    for (int i = 0; i < 80; ++i) {
        w.Step();
        deepest = std::max(deepest, smr->GetBlendShapeWeight(left));
    }
    EXPECT_EQ(smr->GetBlendShapeWeight(smile), 80.0f);
    EXPECT_EQ(smr->GetBlendShapeWeight(smr->SharedMesh()->GetBlendShapeIndex("MouthOpen")), 30.0f);
    // Fast easing reaches the closed weight of 60 and comes back to the open one of 5.
    EXPECT_NEAR(deepest, 60.0f, 0.5f);
    EXPECT_GE(smr->GetBlendShapeWeight(left), 5.0f);
    EXPECT_EQ(w.Log().Count(LogLevel::Error), 0u);
}

}  // namespace
