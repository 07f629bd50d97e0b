// UI graphics and interaction headless: image fills, labels (wrapping, alignment), pointer rays
// against rectangles, button clicks, and the immediate-mode overlay.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/TestWorld.h"
#include "platform/input/InputManager.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/system/Screen.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GUI.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// Sums half the absolute cross product of each triangle, so winding does not matter and
// overlapping triangles count twice. Comparing the sum with a rectangle's area can therefore
// reveal gaps and overlaps alike. The index count must be a multiple of three; an empty mesh gives
// 0.
float Area(const UIMesh& m) {
    float a = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        Vector2 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                r = m.vertices[m.indices[i + 2]].position;
        // Corners (0,0), (200,0) and (0,100) give |200 * 100 - 0| * 0.5 = 10000, half of a 200 x
        // 100 rectangle.
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * 0.5f;
    }
    return a;
}

// Tests the point against each triangle in turn. A point is inside when it lies on the same side
// of all three edges, whichever way the triangle winds. Edges count as covered, so a point meant
// to be outside must be clear of the shape's border.
bool Covers(const UIMesh& m, Vector2 point) {
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        Vector2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                c = m.vertices[m.indices[i + 2]].position;
        // The sign of this cross product tells the side: positive to the left of the line from u
        // to v, negative to the right, zero on it.
        auto side = [&](Vector2 u, Vector2 v) {
            return (v.x - u.x) * (point.y - u.y) - (v.y - u.y) * (point.x - u.x);
        };
        float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
    }
    return false;
}

// Gives each test a world with a render module and a scaled canvas that takes rays. Input is
// simulated by assigning the pointer list and then stepping the world; output is read from a
// graphic's mesh, the ray results or the module's last frame.
class UIGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        // The world takes ownership of the module; the fixture keeps a plain pointer to it for
        // setting the pointer source and reading frames.
        module = static_cast<RenderModule*>(w.world().AddModule(std::make_unique<RenderModule>()));
        // The lambda reads the member afresh at each call, so a test changes the input just by
        // assigning the list before a step.
        module->SetPointerSource([this] { return pointers; });
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<GraphicRaycaster>();
    }
    // The screen size is static state that would outlive the test's world and leak into later
    // tests.
    void TearDown() override { Screen::Reset(); }

    // Builds a graphic centred at an offset from its parent's centre, with the canvas as the
    // default parent. Call order matters: later siblings are drawn, and hit by rays, on top of
    // earlier ones.
    template <class G>
    G* Add(const char* name, Vector2 at, Vector2 size, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, (parent ? parent : canvas)->GetTransform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        return o->AddComponent<G>();
    }
    // Asks the graphic for its geometry directly, so no step is needed and positions are in the
    // graphic's own space, with its centre at the origin.
    UIMesh MeshOf(Graphic* g) {
        UIMesh m;
        g->PopulateMesh(m, {});
        return m;
    }
    // Presses at a canvas-centre-relative point for one frame, then releases at another.
    void Tap(Vector2 down, Vector2 up) {
        // Both points are in screen pixels, so {540, 960} is the middle of the canvas. Press and
        // release each get a step of their own, because one pointer state describes one frame.
        pointers = {{0, down, true, true, false}};
        w.Step();
        pointers = {{0, up, false, false, true}};
        w.Step();
        // Without this the release state would be reported again in the next step.
        pointers.clear();
    }

    TestWorld w;
    RenderModule* module = nullptr;
    GameObject* canvas = nullptr;
    std::vector<PointerState> pointers;
};

TEST_F(UIGraphicsTest, FillAmountsCoverTheirShareOfTheRectangle) {
    auto* img = Add<Image>("bar", {0, 0}, {200, 100});
    img->SetType(ImageType::Filled);
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 inside, outside;  // in the image's own space (rect -100..100 x -50..50)
    };
    // With origin 0 a horizontal 0.25 fills x from -100 to -50, so -60 is covered and 0 is not.
    // With origin 1 a vertical 0.3 fills y from 20 to 50, so 40 is covered and -10 is not.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.25f, {-60, 0}, {0, 0}},
        {FillMethod::Horizontal, 1, true, 0.25f, {60, 0}, {0, 0}},
        {FillMethod::Vertical, 0, true, 0.5f, {0, -25}, {0, 25}},
        {FillMethod::Vertical, 1, true, 0.3f, {0, 40}, {0, -10}},
        {FillMethod::Radial360, 0, true, 0.25f, {-50, -20}, {50, -20}},  // from the bottom, clockwise: to the
                                                                         // left
        {FillMethod::Radial360, 0, false, 0.25f, {50, -20}, {-50, -20}},
        {FillMethod::Radial360, 2, true, 0.5f, {60, 10}, {-60, 10}},  // from the top: the right half
        {FillMethod::Radial180, 0, true, 0.5f, {-60, 10}, {60, 10}},
        {FillMethod::Radial90, 0, true, 0.5f, {-90, 40}, {90, -40}},
    };
    // One image serves all the rows, so each row sets all four fill properties and inherits
    // nothing from the one before.
    for (const Case& k : cases) {
        img->SetFillMethod(k.method);
        img->SetFillOrigin(k.origin);
        img->SetFillClockwise(k.clockwise);
        img->SetFillAmount(k.amount);
        UIMesh m = MeshOf(img);
        std::string what =
            std::to_string(int(k.method)) + "/" + std::to_string(k.origin) + " " + std::to_string(k.amount);
        EXPECT_TRUE(Covers(m, k.inside)) << what;
        EXPECT_FALSE(Covers(m, k.outside)) << what;
        // For straight fills the area is exactly the amount's share of 200 * 100 = 20000. A share
        // of the angle need not be the same share of the area in a rectangle that is not square,
        // so radial rows check points alone.
        if (k.method == FillMethod::Horizontal || k.method == FillMethod::Vertical) {
            EXPECT_NEAR(Area(m), 20000 * k.amount, 1e-2f) << what;
        }
    }
    img->SetFillMethod(FillMethod::Radial360);
    img->SetFillAmount(1);
    EXPECT_NEAR(Area(MeshOf(img)), 20000, 1e-2f);
    // An empty fill must produce no triangles at all, not merely triangles without area.
    img->SetFillAmount(0);
    EXPECT_TRUE(MeshOf(img).indices.empty());
    img->SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(img->FillAmount(), 1);
}

TEST_F(UIGraphicsTest, SlicedImagesKeepTheirCornersAndRawImagesTheirUvRect) {
    Texture2D tex(64, 64);
    auto sprite = Sprite::Create(&tex, {0.5f, 0.5f}, 100, {16, 16, 16, 16});
    auto* img = Add<Image>("panel", {0, 0}, {400, 200});
    img->SetSprite(sprite.get());
    img->SetType(ImageType::Sliced);
    UIMesh m = MeshOf(img);
    // The borders cut the image into 3 x 3 pieces, each a quad of two triangles, or six indices.
    EXPECT_EQ(m.indices.size(), 9u * 6u);
    EXPECT_EQ(m.texture, &tex);
    EXPECT_NEAR(Area(m), 400 * 200, 1e-2f);
    // The lower-left corner piece is the sprite's 16-pixel corner, unstretched.
    EXPECT_EQ(m.vertices[2].position, Vector2(-200 + 16, -100 + 16));
    // The 16-pixel border on a 64-pixel texture ends at 16 / 64 = 0.25.
    EXPECT_NEAR(m.vertices[2].uv.x, 0.25f, 1e-6f);
}

TEST_F(UIGraphicsTest, ACaptionTooLongForItsLineIsGivenASizeAtWhichItFits) {
    auto* t = Add<Text>("caption", {0, 0}, {600, 100});
    t->SetFontSize(60);
    t->SetText("one two three four five six seven");
    const float wide = t->PreferredWidth();
    EXPECT_EQ(t->FontSizeToFit(wide + 1, 60), 60) << "room enough: the size it has";
    EXPECT_EQ(t->FontSizeToFit(wide * 2, 40), 40) << "never above the largest asked for";
    const int fitted = t->FontSizeToFit(600, 60);
    EXPECT_LT(fitted, 60);
    // Width grows roughly in proportion to font size, so the fit should be near 60 * 600 / wide.
    // If wide were 900 the estimate would be 40, and anything above 37 passes; the slack allows
    // for whole sizes and rounding. This keeps a needlessly small answer from passing.
    EXPECT_GT(fitted, 60 * 600 / wide - 3);
    t->SetFontSize(fitted);
    EXPECT_LE(t->PreferredWidth(), 600.0f);
    EXPECT_EQ(t->LineCount(), 1);
    EXPECT_EQ(t->FontSizeToFit(0, 60), 1) << "no room at all: the smallest size";
}

TEST_F(UIGraphicsTest, LabelsWrapAtTheirWidthAndAlign) {
    auto* t = Add<Text>("label", {0, 0}, {600, 400});
    t->SetFontSize(60);
    t->SetText("one two three four five six seven");
    int wrapped = t->LineCount();
    EXPECT_GT(wrapped, 1);
    TextLayout layout = t->Layout();
    for (const auto& line : layout.Lines())
        EXPECT_LE(line.width, 600.0f + 1e-3f);
    t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(t->LineCount(), 1);
    EXPECT_GT(t->PreferredWidth(), 600.0f);
    // Line breaks in the text still count while wrapping is off.
    t->SetText("a\nb\nc");
    EXPECT_EQ(t->LineCount(), 3);
    // A long word alone is cut between letters rather than spilling.
    t->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    t->SetText(std::string(40, 'W'));
    EXPECT_GT(t->LineCount(), 1);
    // Only the lines that fit the height stay, unless overflowing is allowed.
    t->SetText("1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
    int kept = t->LineCount();
    EXPECT_LT(kept, 10);
    t->SetVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(t->LineCount(), 10);

    t->SetText("Hi");
    t->SetAlignment(TextAnchor::UpperLeft);
    UIMesh left = MeshOf(t);
    t->SetAlignment(TextAnchor::LowerRight);
    UIMesh right = MeshOf(t);
    ASSERT_FALSE(left.vertices.empty());
    // The label spans x -300..300 and y -200..200, so the first glyph must start within 50 units
    // of the left edge. The right-aligned bound below is looser, since its first glyph has the
    // rest of the text to its right.
    EXPECT_LT(left.vertices[0].position.x, -250);
    EXPECT_GT(left.vertices[0].position.y, 100);
    EXPECT_GT(right.vertices[0].position.x, 150);
    EXPECT_LT(right.vertices[0].position.y, -100);
    EXPECT_NE(left.texture, nullptr);
}

TEST_F(UIGraphicsTest, RaycastsFindTheTopmostTargetsUnderThePoint) {
    auto* back = Add<Image>("back", {0, 0}, {400, 400});
    back->GetGameObject()->SetTag("Panel");
    auto* front = Add<Image>("front", {100, 0}, {200, 200});
    auto* ghost = Add<Image>("ghost", {0, 0}, {1000, 1000});
    ghost->SetRaycastTarget(false);
    // Canvas centre is the screen centre (540, 960) at scale 1.
    std::vector<RaycastResult> hits = GraphicRaycaster::RaycastAll({640, 960});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].graphic, front);
    EXPECT_EQ(hits[1].graphic, back);
    // The front image is hit first but lacks the tag, so the search must go on to the one behind
    // it.
    EXPECT_EQ(GraphicRaycaster::FirstWithTag({640, 960}, "Panel"), back->GetGameObject());
    EXPECT_EQ(GraphicRaycaster::FirstWithName({640, 960}, "front"), front->GetGameObject());
    EXPECT_EQ(GraphicRaycaster::FirstWithName({640, 960}, "ghost"), nullptr);
    // This point is 140 units left of the centre: inside the back image (-200..200), outside the
    // front one (0..200).
    EXPECT_EQ(GraphicRaycaster::RaycastAll({400, 960}).size(), 1u);
    front->SetColor({1, 1, 1, 0});  // transparent still catches rays
    EXPECT_EQ(GraphicRaycaster::RaycastAll({640, 960}).size(), 2u);
    front->GetGameObject()->SetActive(false);
    EXPECT_EQ(GraphicRaycaster::RaycastAll({640, 960}).size(), 1u);
    back->SetEnabled(false);
    EXPECT_TRUE(GraphicRaycaster::RaycastAll({640, 960}).empty());
}

TEST_F(UIGraphicsTest, ButtonsClickOnPressAndReleaseOverThem) {
    auto* img = Add<Image>("button", {0, 0}, {300, 100});
    auto* button = img->GetGameObject()->AddComponent<Button>();
    auto* caption = Add<Text>("caption", {0, 0}, {300, 100}, img->GetGameObject());
    caption->SetText("Go");
    int clicks = 0;
    button->OnClick().Add([&] { ++clicks; });

    Tap({540, 960}, {560, 970});  // on the caption: it belongs to the button
    EXPECT_EQ(clicks, 1);
    Tap({540, 960}, {100, 100});  // released elsewhere
    EXPECT_EQ(clicks, 1);
    Tap({100, 100}, {540, 960});  // pressed elsewhere
    EXPECT_EQ(clicks, 1);

    // Pressed look while held, without touching the graphic's own colour.
    pointers = {{0, {540, 960}, true, true, false}};
    w.Step();
    EXPECT_TRUE(button->IsPressed());
    // The pressed look goes through the tint, so releasing can restore it while the colour set on
    // the image stays as it was.
    EXPECT_EQ(img->Tint(), button->PressedColor());
    EXPECT_EQ(img->GetColor(), Color::white());
    pointers = {{0, {540, 960}, false, false, true}};
    w.Step();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(img->Tint(), Color::white());

    button->SetInteractable(false);
    Tap({540, 960}, {540, 960});
    EXPECT_EQ(clicks, 2);
    button->SetInteractable(true);

    // An image on top blocks it (a fader catching taps).
    auto* cover = Add<Image>("fader", {0, 0}, {1080, 1920});
    cover->SetColor({0, 0, 0, 0});
    Tap({540, 960}, {540, 960});
    EXPECT_EQ(clicks, 2);
    cover->SetRaycastTarget(false);
    Tap({540, 960}, {540, 960});
    EXPECT_EQ(clicks, 3);
}

TEST_F(UIGraphicsTest, ClicksComeFromTheInputLayerByDefault) {
    // With no source of its own, the module takes pointers from the input manager, where queued
    // events take effect at the next step.
    module->SetPointerSource(nullptr);
    auto* img = Add<Image>("button", {0, 0}, {300, 100});
    auto* button = img->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    button->OnClick().Add([&] { ++clicks; });
    InputManager& in = InputManager::Of(w.world());
    in.Queue(InputEvent::ButtonDown(0, {540, 960}));
    w.Step();
    in.Queue(InputEvent::ButtonUp(0, {545, 962}));
    w.Step();
    EXPECT_EQ(clicks, 1);
    // The first touch drives pointer button 0 too.
    in.Queue(InputEvent::TouchDown(0, {540, 960}));
    w.Step();
    in.Queue(InputEvent::TouchUp(0, {540, 960}));
    w.Step();
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIGraphicsTest, TheCanvasDrawsInHierarchyOrderBatchedByTexture) {
    Add<Image>("a", {0, 0}, {100, 100});
    Add<Image>("b", {0, 0}, {100, 100});
    auto* label = Add<Text>("label", {0, 0}, {400, 100});
    label->SetText("text");
    // Fully transparent, so it must add no draw; otherwise the last draw would hold 12 indices
    // instead of 6. The label between b and c keeps c out of the first batch though both lack a
    // texture, since merging them would change the drawing order.
    auto* hidden = Add<Image>("hidden", {0, 0}, {100, 100});
    hidden->SetColor({1, 1, 1, 0});
    Add<Image>("c", {0, 0}, {100, 100});
    w.Step();
    const FrameData& f = module->LastFrame();
    ASSERT_EQ(f.uiDraws.size(), 3u);  // a+b, the label, c
    EXPECT_EQ(f.uiDraws[0].texture, nullptr);
    EXPECT_EQ(f.uiDraws[0].indexCount, 12u);
    EXPECT_NE(f.uiDraws[1].texture, nullptr);
    EXPECT_EQ(f.uiDraws[2].indexCount, 6u);
    // In screen pixels: the 100-unit square about the centre of a 1080 x 1920 screen.
    EXPECT_EQ(f.uiVertices[0].position, Vector2(490, 910));
}

class FrameTimeLabel : public Component {
public:
    float deltaTime = 0;
    // Moves a tenth of the way to the latest frame time, starting from 0. After three seconds at
    // 60 frames a second the remaining error is 0.9^180, far too small to show in the text.
    void Update() override { deltaTime += (Time::UnscaledDeltaTime() - deltaTime) * 0.1f; }
    void OnGUI() override {
        int wpx = Screen::Width(), h = Screen::Height();
        GUIStyle style;
        style.alignment = TextAnchor::UpperLeft;
        // Integer arithmetic: 1920 * 4 / 100 gives 76, and the height below, 1920 * 2 / 100, gives
        // 38. The test relies on both truncated values.
        style.fontSize = h * 4 / 100;
        style.normal.textColor = Color(0, 0, 0.5f, 1);
        char text[64];
        std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", deltaTime * 1000.0f, 1.0f / deltaTime);
        GUI::Label(Rect(0, 0, float(wpx), float(h * 2 / 100)), text, style);
    }
};

TEST_F(UIGraphicsTest, OverlayLabelsComeFromOnGuiEveryFrame) {
    auto* fps = GameObject::Create("fps")->AddComponent<FrameTimeLabel>();
    w.StepSeconds(3);
    // One label after many frames shows that the list is rebuilt each frame rather than added to.
    ASSERT_EQ(GUI::Labels().size(), 1u);
    EXPECT_EQ(GUI::Labels()[0].text, "16.7 ms (60 fps)");
    EXPECT_EQ(GUI::Labels()[0].style.fontSize, 76);
    EXPECT_EQ(GUI::Labels()[0].position.height, 38);
    const FrameData& f = module->LastFrame();
    ASSERT_FALSE(f.uiVertices.empty());
    // Upper-left: the glyphs sit against the top of the screen.
    float top = 0;
    // Screen y grows upwards, so the largest y is the top of the text; it must lie within one font
    // size, 76 pixels, of the upper edge.
    for (const UIVertex& v : f.uiVertices)
        top = std::max(top, v.position.y);
    EXPECT_GT(top, 1920 - 76);
    fps->SetEnabled(false);
    w.Step();
    EXPECT_TRUE(GUI::Labels().empty());
}

}  // namespace
