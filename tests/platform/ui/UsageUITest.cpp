// The UI as the kit's widgets drive it: a hand that swipes over a paused game, icons built in code
// that fly across the canvas, a camera snapshot shown at the screen's proportions, a fader that
// blocks taps while it is clear, and the canvas conversions of world points.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/TestWorld.h"
#include "platform/data/Instantiate.h"
#include "platform/data/ObjectDump.h"
#include "platform/data/SceneFiles.h"
#include "platform/render/Camera.h"
#include "platform/render/Gradient.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/Texture2D.h"
#include "platform/routine/Routine.h"
#include "platform/system/Resources.h"
#include "platform/system/Screen.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// Runs the routines a test hands it.
class Driver : public Component {};

class UsageUITest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        w.world().AddModule(std::make_unique<RenderModule>());
        canvasObject = GameObject::Create("Canvas");
        canvasRect = canvasObject->AddComponent<RectTransform>();
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();  // 1080 x 1920 canvas units on a 540 x 960 screen
        driver = GameObject::Create("driver")->AddComponent<Driver>();
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        Screen::Reset();
    }

    RectTransform* Element(const char* name, Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent ? parent : canvasObject->GetTransform());
        return o->AddComponent<RectTransform>();
    }

    TestWorld w;
    GameObject* canvasObject = nullptr;
    RectTransform* canvasRect = nullptr;
    Canvas* canvas = nullptr;
    Driver* driver = nullptr;
};

// The hand's horizontal hint while the game is paused: its moves run on real time, speed-based and
// relative to where the hand is; its pause before hiding is real time too, its hidden wait game time.
TEST_F(UsageUITest, SwipeHintPlaysOnRealTimeWhileTheGameIsPaused) {
    RectTransform* hand = Element("Hand");
    Image* image = hand->GetGameObject()->AddComponent<Image>();
    int cycles = 0;
    auto swipe = [](RectTransform* r, Image* img, int* cycles) -> Routine {
        for (;;) {
            r->SetAnchoredPosition({300, 200});
            img->SetEnabled(true);
            co_await UITweens::AnchorPosX(r, -100, 600).SetRelative().SetSpeedBased().SetUnscaled();
            for (int i = 0; i < 3; ++i) {
                co_await UITweens::AnchorPosX(r, 200, 600).SetRelative().SetSpeedBased().SetUnscaled();
                co_await UITweens::AnchorPosX(r, -200, 600).SetRelative().SetSpeedBased().SetUnscaled();
            }
            co_await WaitForSecondsRealtime(0.2f);
            img->SetEnabled(false);
            ++*cycles;
            co_await WaitForSeconds(1);
        }
    };
    Time::SetTimeScale(0);
    driver->StartRoutine(swipe(hand, image, &cycles));
    w.StepSeconds(0.1);
    EXPECT_LT(hand->AnchoredPosition().x, 300);  // moving although the game is frozen
    EXPECT_GT(hand->AnchoredPosition().x, 200);
    w.StepSeconds(1.0);  // 1.1 s: left, then right and half-way back
    EXPECT_TRUE(image->Enabled());
    EXPECT_GT(hand->AnchoredPosition().x, 200);
    w.StepSeconds(1.15);  // 2.25 s: the moves (2.17 s) are over, the real-time pause runs
    EXPECT_TRUE(image->Enabled());
    EXPECT_FLOAT_EQ(hand->AnchoredPosition().x, 200);
    w.StepSeconds(0.2);
    EXPECT_FALSE(image->Enabled());
    w.StepSeconds(5);  // the hidden wait is game time: nothing more while paused
    EXPECT_EQ(cycles, 1);
    EXPECT_FALSE(image->Enabled());
    Time::SetTimeScale(1);
    w.StepSeconds(1.1);
    EXPECT_TRUE(image->Enabled());
}

// A world point's place on the canvas, relative to its centre: the main camera's viewport point
// times the canvas rectangle's size.
TEST_F(UsageUITest, WorldPointsMapToCanvasPositionsAroundTheCentre) {
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    Camera* cam = camObject->AddComponent<Camera>();
    camObject->GetTransform()->SetPosition({0, 0, -10});
    w.Step();
    Vector2 size = canvasRect->Size();
    EXPECT_EQ(size, Vector2(1080, 1920));
    auto canvasPos = [&](Vector3 world) {
        Vector3 v = Camera::Main()->WorldToViewportPoint(world);
        return Vector2(v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f);
    };
    EXPECT_EQ(canvasPos({0, 0, 5}), Vector2(0, 0));
    Vector3 lowerLeft = cam->ViewportToWorldPoint({0, 0, 15});
    Vector2 p = canvasPos(lowerLeft);
    EXPECT_NEAR(p.x, -540, 0.01f);
    EXPECT_NEAR(p.y, -960, 0.01f);

    // An element placed there sits on that spot of the screen.
    RectTransform* marker = Element("Marker");
    marker->SetAnchoredPosition(canvasPos(cam->ViewportToWorldPoint({0.25f, 0.75f, 15})));
    Vector3 corners[4];
    marker->GetWorldCorners(corners);
    Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    EXPECT_NEAR(centre.x, 540 * 0.25f, 0.01f);
    EXPECT_NEAR(centre.y, 960 * 0.75f, 0.01f);
}

// A camera snapshot into a new texture, shown in a raw image whose width follows the snapshot's
// proportions while its height stays.
TEST_F(UsageUITest, SnapshotShownAtTheScreensProportions) {
    Screen::SetSize(1080, 1920);
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    Camera* cam = camObject->AddComponent<Camera>();
    cam->SetBackgroundColor({0, 1, 0, 1});
    w.Step();

    int width = Screen::Width(), height = Screen::Height();
    auto target = std::make_unique<RenderTexture>(width, height, 24);
    cam->SetTargetTexture(target.get());
    auto texture = std::make_unique<Texture2D>(width, height, TextureFormat::RGB24, false);
    cam->Render();
    RenderTexture::SetActive(target.get());
    texture->ReadPixels(Rect(0, 0, float(width), float(height)), 0, 0);
    texture->Apply();
    cam->SetTargetTexture(nullptr);
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(texture->GetPixel(width / 2, height / 2), Color(0, 1, 0, 1));

    RectTransform* picture = Element("Picture");
    picture->SetSizeDelta({400, 500});
    auto* raw = picture->GetGameObject()->AddComponent<RawImage>();
    raw->SetTexture(texture.get());
    float h = picture->Size().y;
    picture->SetSizeWithCurrentAnchors(RectAxis::Horizontal,
                                       h * float(texture->Width()) / float(texture->Height()));
    EXPECT_FLOAT_EQ(picture->Size().x, 281.25f);
    EXPECT_FLOAT_EQ(picture->Size().y, 500);
    w.Step();
    // The caller owns the texture: freeing it leaves the image showing nothing, not a dangling one.
    texture.reset();
    EXPECT_EQ(raw->GetTexture(), nullptr);
    w.Step();
}

// Icons made in code beside a panel: a rectangle parented to the panel's parent, sized like the
// icon, an image that lets taps through, flown by anchored-position tweens to a corner of the
// canvas.
TEST_F(UsageUITest, IconsBuiltInCodeFlyToTheCanvasCorner) {
    RectTransform* group = Element("Group");
    group->SetAnchors({0, 0}, {1, 1});
    group->SetSizeDelta({0, 0});
    RectTransform* panel = Element("Panel", group->GetTransform());
    panel->SetSizeDelta({300, 120});
    panel->SetAnchoredPosition({200, 700});
    RectTransform* iconRect = Element("Icon", panel->GetTransform());
    iconRect->SetSizeDelta({64, 64});
    iconRect->GetGameObject()->AddComponent<Image>();

    GameObject* o = GameObject::Create("currencyParticle");
    auto* rt = o->AddComponent<RectTransform>();
    o->GetTransform()->SetParent(panel->GetTransform()->Parent());
    rt->SetSizeDelta(iconRect->Size());
    o->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
    auto* img = o->AddComponent<Image>();
    img->SetRaycastTarget(false);
    img->SetEnabled(false);
    o->GetTransform()->SetLocalRotation(Quaternion::identity());
    Vector3 a3 = rt->AnchoredPosition3D();
    rt->SetAnchoredPosition3D({a3.x, a3.y, 0});

    Vector2 canvasSize = canvasObject->GetComponent<Canvas>()->CanvasSize();
    Vector2 target{canvasSize.x * 0.5f - 50, canvasSize.y * 0.5f - 80};
    bool arrived = false;
    auto fly = [](RectTransform* r, Image* image, Vector2 from, Vector2 to, bool* done) -> Routine {
        image->SetEnabled(true);
        r->SetAnchoredPosition(from);
        co_await UITweens::AnchorPos(r, from + Vector2(60, -40), 0.4f);
        co_await UITweens::AnchorPos(r, to, 0.5f).SetEase(Ease::InSine);
        image->SetEnabled(false);
        *done = true;
    };
    driver->StartRoutine(fly(rt, img, {-100, -300}, target, &arrived));
    w.StepSeconds(0.2);
    EXPECT_FALSE(CanvasSystem::IsPointerOverUI({270, 330}));  // taps go through a flying icon
    w.StepSeconds(0.8);
    ASSERT_TRUE(arrived);
    EXPECT_EQ(rt->AnchoredPosition(), target);
    EXPECT_FLOAT_EQ(o->GetTransform()->LocalPosition().z, 0);
    // On screen: the canvas centre plus the anchored position, in pixels (half a canvas unit each).
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    EXPECT_NEAR(centre.x, 270 + target.x * 0.5f, 0.01f);
    EXPECT_NEAR(centre.y, 480 + target.y * 0.5f, 0.01f);
    EXPECT_NEAR(corners[2].x - corners[0].x, 64 * 0.5f * 0.5f, 0.01f);
}

// A fader over a button: while it catches rays it blocks the button even when fully clear; once it
// lets rays through, the button clicks again.
TEST_F(UsageUITest, ClearFaderBlocksTapsUntilItLetsRaysThrough) {
    RectTransform* buttonRect = Element("Next");
    buttonRect->SetSizeDelta({400, 200});
    buttonRect->GetGameObject()->AddComponent<Image>();
    Button* button = buttonRect->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    button->OnClick().Add([&clicks] { ++clicks; });
    RectTransform* fader = Element("Fader");
    fader->SetAnchors({0, 0}, {1, 1});
    fader->SetSizeDelta({0, 0});
    Image* faderImage = fader->GetGameObject()->AddComponent<Image>();
    faderImage->SetColor({0, 0, 0, 0});

    auto tap = [&] {
        CanvasSystem::ProcessPointers({{0, {270, 480}, true, true, false}});
        CanvasSystem::ProcessPointers({{0, {270, 480}, false, false, true}});
    };
    tap();
    EXPECT_EQ(clicks, 0);
    faderImage->SetRaycastTarget(false);
    tap();
    EXPECT_EQ(clicks, 1);
}

// Speed-based UI tweens: a bar fills at its rate, recoloured from its gradient after every step,
// and a cursor sweeps back and forth endlessly, each leg at the same speed.
TEST_F(UsageUITest, FillAndSweepRunAtTheirSpeeds) {
    RectTransform* barRect = Element("Bar");
    Image* bar = barRect->GetGameObject()->AddComponent<Image>();
    bar->SetType(ImageType::Filled);
    bar->SetFillAmount(0);
    Gradient gradient = Gradient::TwoColors({1, 0, 0, 1}, {0, 1, 0, 1});
    UITweens::FillAmount(bar, 1, 0.5f).SetSpeedBased().OnUpdate([bar, &gradient] {
        bar->SetColor(gradient.Evaluate(bar->FillAmount()));
    });
    RectTransform* cursor = Element("Cursor");
    cursor->SetAnchoredPosition({0, 40});
    UITweens::AnchorPos(cursor, {200, 40}, 100)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
    auto ratioX = [cursor] { return (cursor->AnchoredPosition().x - 0) / (200 - 0); };

    w.StepSeconds(1.0);
    EXPECT_GT(bar->FillAmount(), 0.2f);
    EXPECT_LT(bar->FillAmount(), 0.8f);
    EXPECT_EQ(bar->GetColor(), gradient.Evaluate(bar->FillAmount()));
    EXPECT_NEAR(ratioX(), 0.5f, 0.02f);
    w.StepSeconds(1.0);
    EXPECT_NEAR(ratioX(), 1.0f, 0.02f);
    EXPECT_FLOAT_EQ(cursor->AnchoredPosition().y, 40);
    w.StepSeconds(0.1);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1);
    EXPECT_EQ(bar->GetColor(), Color(0, 1, 0, 1));
    w.StepSeconds(0.9);
    EXPECT_NEAR(ratioX(), 0.5f, 0.02f);  // on its way back
    w.StepSeconds(1.0);
    EXPECT_NEAR(ratioX(), 0.0f, 0.02f);
}

// A fade that begins after a delay keeps the screen covered for the delay, then clears it.
TEST_F(UsageUITest, DelayedFadeHoldsThenClears) {
    RectTransform* fader = Element("Fader");
    Image* image = fader->GetGameObject()->AddComponent<Image>();
    image->SetColor({0, 0, 0, 1});
    UITweens::Fade(image, 0, 0.5f).SetDelay(1).SetEase(Ease::Linear);
    w.StepSeconds(0.95);
    EXPECT_FLOAT_EQ(image->GetColor().a, 1);
    w.StepSeconds(0.3);
    EXPECT_GT(image->GetColor().a, 0.3f);
    EXPECT_LT(image->GetColor().a, 0.8f);
    w.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0);
}

// Stopping a UI element stops all of it: its scale and punch tweens (on its Transform) and its
// anchored moves (on its RectTransform), either where they stand or at their ends.
TEST_F(UsageUITest, KillingAnElementEndsItsScaleAndAnchorTweensAlike) {
    RectTransform* hand = Element("Hand");
    Transform* t = hand->GetTransform();
    Vector3 firstScale = t->LocalScale();
    auto start = [&] {
        Tweens::Scale(t, firstScale * 0.8f, 0.3f);
        UITweens::AnchorPos(hand, {400, 0}, 1.0f);
    };
    start();
    w.StepSeconds(0.1);
    EXPECT_TRUE(UITweens::IsTweening(hand));
    EXPECT_EQ(UITweens::Kill(hand), 2);
    EXPECT_FALSE(UITweens::IsTweening(hand));
    Vector2 stoppedAt = hand->AnchoredPosition();
    Vector3 stoppedScale = t->LocalScale();
    w.StepSeconds(0.5);
    EXPECT_EQ(hand->AnchoredPosition(), stoppedAt);
    EXPECT_EQ(t->LocalScale(), stoppedScale);
    EXPECT_LT(stoppedScale.x, firstScale.x);  // stopped mid-press

    t->SetLocalScale(firstScale);
    start();
    w.Step();
    EXPECT_EQ(UITweens::Complete(hand), 2);
    EXPECT_EQ(hand->AnchoredPosition(), Vector2(400, 0));
    EXPECT_EQ(t->LocalScale(), firstScale * 0.8f);
    EXPECT_EQ(UITweens::Kill(nullptr), 0);
}

// The canvas size a panel reads is the screen's over the scale for the screen canvas, and the
// canvas's own rectangle for a world-space one.
TEST_F(UsageUITest, CanvasSizeIsTheScreenOrTheCanvasRectangle) {
    EXPECT_EQ(canvas->CanvasSize(), Vector2(1080, 1920));
    GameObject* worldObject = GameObject::Create("World Canvas");
    auto* worldRect = worldObject->AddComponent<RectTransform>();
    worldRect->SetSizeDelta({4, 3});
    auto* worldCanvas = worldObject->AddComponent<Canvas>();
    worldCanvas->SetRenderMode(CanvasRenderMode::WorldSpace);
    EXPECT_EQ(worldCanvas->CanvasSize(), Vector2(4, 3));
}

// Rows made from a template under a list: the list's layout stacks them in sibling order inside
// its padding, so moving a row's sibling index moves its place; inactive rows take no place.
TEST_F(UsageUITest, ListRowsTakeTheirPlacesInSiblingOrder) {
    RectTransform* board = Element("Leaderboard");
    board->SetSizeDelta({600, 500});
    auto* list = board->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    list->SetPadding({10, 10, 20, 0});
    list->SetSpacing(10);
    list->SetChildAlignment(TextAnchor::UpperCenter);
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(Element("Row", board->GetTransform()));
        rows.back()->SetSizeDelta({400, 100});
    }
    auto centreY = [](RectTransform* r) { return r->GetTransform()->LocalPosition().y; };
    w.Step();  // laid out as the canvas draws
    EXPECT_FLOAT_EQ(centreY(rows[0]), 250 - 20 - 50);
    EXPECT_FLOAT_EQ(centreY(rows[1]), 250 - 20 - 50 - 110);
    EXPECT_FLOAT_EQ(centreY(rows[2]), 250 - 20 - 50 - 220);
    EXPECT_FLOAT_EQ(rows[0]->AnchoredPosition().x, 0);

    rows[2]->GetTransform()->SetSiblingIndex(0);
    list->Layout();  // at once, for code that reads the places in the same frame
    EXPECT_FLOAT_EQ(centreY(rows[2]), 180);
    EXPECT_FLOAT_EQ(centreY(rows[0]), 70);
    EXPECT_FLOAT_EQ(centreY(rows[1]), -40);

    rows[0]->GetGameObject()->SetActive(false);
    w.Step();
    EXPECT_FLOAT_EQ(centreY(rows[1]), 70);

    // A row hung by its top-left corner from the top-left of the list, aligned right, still lands
    // in its slot.
    RectTransform* odd = rows[1];
    odd->SetAnchors({0, 1}, {0, 1});
    odd->SetPivot({0, 1});
    odd->SetSizeDelta({200, 100});
    list->SetChildAlignment(TextAnchor::UpperRight);
    list->Layout();
    Vector3 corners[4];
    odd->GetWorldCorners(corners);
    Vector3 boardCorners[4];
    board->GetWorldCorners(boardCorners);
    float unit = 0.5f;                                                 // pixels per canvas unit
    EXPECT_NEAR(corners[2].x, boardCorners[2].x - 10 * unit, 1e-3f);   // right padding
    EXPECT_NEAR(corners[2].y, boardCorners[2].y - 130 * unit, 1e-3f);  // below row 2
}

// A row of answers, centred on both axes, with the group's fields set from a scene file.
TEST_F(UsageUITest, RowLayoutFromASceneFileCentresItsChildren) {
    RegisterRenderComponents();
    SceneFiles::Install(w.world());
    SceneFiles::LoadText(R"({"objects": [{"name": "Answers", "components": [
        {"type": "RectTransform", "sizeDelta": [900, 200]},
        {"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": "MiddleCenter",
         "padding": {"left": 0, "right": 0, "top": 0, "bottom": 0}}],
      "children": [
        {"name": "A", "components": [{"type": "RectTransform", "sizeDelta": [200, 80]}]},
        {"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [200, 120]}]}]}]})",
                         "answers.json");
    GameObject* answers = GameObject::Find("Answers");
    ASSERT_NE(answers, nullptr);
    answers->GetTransform()->SetParent(canvasObject->GetTransform(), false);
    w.Step();
    auto* a = answers->GetTransform()->Find("A")->GetGameObject()->GetComponent<RectTransform>();
    auto* b = answers->GetTransform()->Find("B")->GetGameObject()->GetComponent<RectTransform>();
    EXPECT_EQ(a->AnchoredPosition(), Vector2(-110, 0));
    EXPECT_EQ(b->AnchoredPosition(), Vector2(110, 0));
}

// A UI template (a list row, a panel) copied under a canvas keeps the anchored position its file
// gives it, as it would if it had been placed in the scene directly.
TEST_F(UsageUITest, TemplateCopiesKeepTheAnchoredPositionOfTheirFile) {
    RegisterRenderComponents();
    SceneFiles::Install(w.world());
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "usage_ui_templates";
    fs::create_directories(dir / "templates");
    std::ofstream(dir / "templates" / "usage_row.json") << R"({"root": {"name": "Row", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 100], "anchoredPosition": [30, -200]},
        {"type": "Image"}]}})";
    std::string oldRoot = Resources::Root();
    Resources::SetRoot(dir.string());
    GameObject* row = SceneFiles::LoadTemplate("templates/usage_row");
    Resources::SetRoot(oldRoot);
    ASSERT_NE(row, nullptr);
    GameObject* a = Instantiate(row, canvasObject->GetTransform());
    GameObject* b = Instantiate(row, canvasObject->GetTransform());
    for (GameObject* copy : {a, b}) {
        auto* rt = copy->GetComponent<RectTransform>();
        EXPECT_EQ(rt->AnchoredPosition(), Vector2(30, -200));
        Vector3 c[4];
        rt->GetWorldCorners(c);
        EXPECT_NEAR((c[0].x + c[2].x) * 0.5f, 270 + 15, 1e-3f);
        EXPECT_NEAR((c[0].y + c[2].y) * 0.5f, 480 - 100, 1e-3f);
    }
    EXPECT_EQ(row->GetComponent<RectTransform>()->AnchoredPosition(), Vector2(30, -200));
    fs::remove_all(dir);

    // Dumping an element while its Transform is being moved does not pull it back.
    auto* rt = a->GetComponent<RectTransform>();
    Tweens::LocalMoveX(a->GetTransform(), a->GetTransform()->LocalPosition().x + 100, 1.0f)
        .SetEase(Ease::Linear);
    w.StepSeconds(0.5);
    float x = a->GetTransform()->LocalPosition().x;
    (void)ObjectDump::Tree(*a);
    w.Step();
    EXPECT_GT(a->GetTransform()->LocalPosition().x, x);
    EXPECT_NEAR(rt->AnchoredPosition().x, a->GetTransform()->LocalPosition().x, 1e-3f);
}

}  // namespace
