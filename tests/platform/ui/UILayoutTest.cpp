// The UI canvas headless: scaling from the 1080 x 1920 reference, rectangle layout (anchors,
// pivot, anchored position, size), world corners in screen pixels, and the link between a
// rectangle's anchored position and its Transform.

#include <gtest/gtest.h>

#include "platform/TestWorld.h"
#include "platform/data/SceneFiles.h"
#include "platform/scene/Transform.h"
#include "platform/system/Screen.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

class UILayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        canvasObject = GameObject::Create("Canvas");
        canvasRect = canvasObject->AddComponent<RectTransform>();
        canvas = canvasObject->AddComponent<Canvas>();
        scaler = canvasObject->AddComponent<CanvasScaler>();
    }
    void TearDown() override { Screen::Reset(); }

    RectTransform* Element(const char* name, Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent ? parent : canvasObject->GetTransform());
        return o->AddComponent<RectTransform>();
    }

    TestWorld w;
    GameObject* canvasObject = nullptr;
    RectTransform* canvasRect = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

TEST_F(UILayoutTest, ScaleFactorBlendsWidthAndHeightRatios) {
    struct Case {
        int w, h;
        float match;
        float scale;
    };
    const Case cases[] = {
        {1080, 1920, 0.5f, 1.0f},       {540, 960, 0.5f, 0.5f},    {540, 960, 0.0f, 0.5f},
        {1080, 2400, 0.0f, 1.0f},       {1080, 2400, 1.0f, 1.25f}, {1440, 1920, 1.0f, 1.0f},
        {1440, 1920, 0.5f, 1.1547005f},
    };
    for (const Case& k : cases) {
        scaler->SetMatchWidthOrHeight(k.match);
        EXPECT_NEAR(scaler->ComputeScaleFactor(k.w, k.h), k.scale, 1e-5f)
            << k.w << "x" << k.h << " " << k.match;
    }
    scaler->SetMatchWidthOrHeight(0.5f);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_EQ(canvasRect->Size(), Vector2(1080, 1920));
    scaler->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    EXPECT_EQ(canvasRect->Size(), Vector2(540, 960));
}

TEST_F(UILayoutTest, AnchorsPivotAndSizeGiveTheRectangleOnScreen) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Vector2 screenMin, screenMax;  // in pixels on the 540 x 960 screen (canvas scale 0.5)
    };
    const Case cases[] = {
        // Centred 200 x 100 at the canvas centre.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {220, 455}, {320, 505}},
        // Lower-left corner, pivot at its own corner, 20 units in.
        {{0, 0}, {0, 0}, {0, 0}, {200, 200}, {20, 20}, {10, 10}, {110, 110}},
        // Top-right corner, hanging down-left from it.
        {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {485, 930}, {535, 955}},
        // Stretched across the top, 200 high, 40 in from each side.
        {{0, 1}, {1, 1}, {0.5f, 1}, {-80, 200}, {0, 0}, {20, 860}, {520, 960}},
        // Stretched over the whole canvas.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {540, 960}},
    };
    for (const Case& k : cases) {
        RectTransform* r = Element("e");
        r->SetAnchors(k.anchorMin, k.anchorMax);
        r->SetPivot(k.pivot);
        r->SetSizeDelta(k.sizeDelta);
        r->SetAnchoredPosition(k.anchored);
        Vector3 c[4];
        r->GetWorldCorners(c);
        EXPECT_NEAR(c[0].x, k.screenMin.x, 1e-3f);
        EXPECT_NEAR(c[0].y, k.screenMin.y, 1e-3f);
        EXPECT_NEAR(c[2].x, k.screenMax.x, 1e-3f);
        EXPECT_NEAR(c[2].y, k.screenMax.y, 1e-3f);
        EXPECT_TRUE(r->ContainsScreenPoint({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2}));
        EXPECT_FALSE(r->ContainsScreenPoint({c[2].x + 1, c[2].y + 1}));
    }
}

TEST_F(UILayoutTest, NestedRectanglesAndChildScaleAndRotation) {
    RectTransform* panel = Element("panel");
    panel->SetSizeDelta({400, 400});
    RectTransform* child = Element("child", panel->GetTransform());
    child->SetAnchors({0, 0}, {1, 0.5f});
    child->SetSizeDelta({0, 0});
    EXPECT_EQ(child->Size(), Vector2(400, 200));
    EXPECT_EQ(child->AnchoredPosition(), Vector2(0, 0));
    Vector3 c[4];
    child->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 270 - 100, 1e-3f);  // canvas centre 270, half the panel is 100 pixels
    EXPECT_NEAR(c[1].y, 480, 1e-3f);

    panel->GetTransform()->SetLocalScale({2, 2, 1});
    child->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 270 - 200, 1e-3f);
    panel->GetTransform()->SetLocalScale({1, 1, 1});
    panel->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(panel->ContainsScreenPoint({270 + 99, 480}));
    EXPECT_FALSE(panel->ContainsScreenPoint({270 + 101, 480}));
}

TEST_F(UILayoutTest, AnchoredPositionAndTransformStayInStep) {
    RectTransform* r = Element("e");
    r->SetAnchors({1, 1}, {1, 1});
    r->SetAnchoredPosition({-50, -50});
    // The Transform holds the pivot's place relative to the canvas centre.
    EXPECT_EQ(r->GetTransform()->LocalPosition(), Vector3(490, 910, 0));
    // Moving the Transform directly (a local-position tween) reads back as an anchored position.
    r->GetTransform()->SetLocalPosition({440, 900, 0});
    EXPECT_EQ(r->AnchoredPosition(), Vector2(-100, -60));
    r->SetAnchoredPosition3D({-10, -10, 5});
    EXPECT_EQ(r->GetTransform()->LocalPosition(), Vector3(530, 950, 5));

    // A new screen shape keeps the anchored position: the element stays in its corner.
    Screen::SetSize(1080, 2400);
    scaler->SetMatchWidthOrHeight(0);
    Vector3 c[4];
    r->GetWorldCorners(c);
    EXPECT_NEAR(c[2].x, 1080 - 10 + 50, 1e-3f);  // the pivot sits 10 in, the 100-wide rect centred on it
    EXPECT_EQ(r->AnchoredPosition(), Vector2(-10, -10));
}

TEST_F(UILayoutTest, OffsetsAndSizeWithCurrentAnchors) {
    RectTransform* r = Element("e");
    r->SetAnchors({0, 0}, {1, 1});
    r->SetOffsetMin({10, 20});
    r->SetOffsetMax({-30, -40});
    EXPECT_EQ(r->Size(), Vector2(1080 - 40, 1920 - 60));
    EXPECT_EQ(r->OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(r->OffsetMax(), Vector2(-30, -40));
    r->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 500);
    EXPECT_FLOAT_EQ(r->Size().x, 500);
    EXPECT_FLOAT_EQ(r->SizeDelta().x, 500 - 1080);
}

// An element read from a file is in its place before its first frame: a relative tween of its
// local position started then (a bob started in Start) moves it from there, not from where its
// Transform stood before the first layout.
TEST_F(UILayoutTest, AFileElementIsPlacedBeforeItsFirstFrame) {
    SceneFiles::Install(w.world());
    SceneFiles::LoadText(R"({"objects": [{"name": "Screen", "components": [
        {"type": "RectTransform"}, {"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [1080, 1920]}],
      "children": [{"name": "Full", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
        "children": [{"name": "Hand", "components": [
          {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "sizeDelta": [200, 235],
           "anchoredPosition": [285, 610]}]}]}]}]})",
                         "hand.json");
    GameObject* handObject = GameObject::Find("Screen/Full/Hand");
    ASSERT_NE(handObject, nullptr);
    Transform* hand = handObject->GetTransform();
    // The bottom-anchored element stands 350 units below the middle of the 1920-high canvas.
    EXPECT_EQ(hand->LocalPosition(), Vector3(285, 610 - 960, 0));
    Tweens::LocalMoveY(hand, 40, 0.5f).SetRelative();
    w.StepSeconds(1);
    EXPECT_EQ(handObject->GetComponent<RectTransform>()->AnchoredPosition(), Vector2(285, 650));
}

}  // namespace
