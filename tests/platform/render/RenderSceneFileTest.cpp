// The drawing and UI components in scene files, and the tweens of what is drawn.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/TestWorld.h"
#include "platform/data/SceneFiles.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/Sprite.h"
#include "platform/system/Screen.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// Tests that scene text builds working cameras, renderers, particles and UI, that a field it
// cannot accept stops the load, and that tweens drive materials and UI parts to their end values.
// Each test gets a fresh world from the fixture below, with the component types registered before
// anything is loaded. Scenes come from a fixture file on disk or from inline JSON, and the checks
// then reach objects by name or path. Time moves only when a test steps the world.
std::string Fixture(const char* name) {
    std::ifstream in((std::filesystem::path(BR_TESTS_DIR) / "fixtures" / "render" / name).string());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class RenderSceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sets the 960 pixel height that the label's corner check counts down from.
        Screen::SetSize(540, 960);
        RegisterRenderComponents();
        SceneFiles::Install(w.world());
        w.world().AddModule(std::make_unique<RenderModule>());
    }
    // The screen size is static and outlives the world, so it is put back for whichever test runs
    // next.
    void TearDown() override { Screen::Reset(); }
    TestWorld w;
};

TEST_F(RenderSceneFileTest, LoadsCamerasRenderersParticlesAndWiredButtons) {
    SceneFiles::LoadText(Fixture("ui_scene.json"), "ui_scene.json");
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->FieldOfView(), 50);
    EXPECT_EQ(cam->BackgroundColor(), Color(0.2f, 0.3f, 0.5f, 1));
    auto* ball = GameObject::Find("Ball")->GetComponent<MeshRenderer>();
    // Compares pointers: the ball must use the one shared sphere mesh, not an equal copy.
    EXPECT_EQ(ball->GetMesh(), Primitives::Shared(PrimitiveType::Sphere));

    auto* fx = GameObject::Find("Sparkles")->GetComponent<ParticleSystem>();
    // The idle state is checked first so that the click below is what proves the effect was
    // started.
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_FLOAT_EQ(fx->Main().startLifetime.max, 1);
    EXPECT_EQ(fx->Shape().shape, ParticleShape::Sphere);

    auto* label = GameObject::Find("Canvas/Level Text")->GetComponent<Text>();
    EXPECT_EQ(label->GetText(), "Level 1");
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleCenter);
    auto* image = GameObject::Find("Canvas/Next")->GetComponent<Image>();
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite()->Border(), Vector4(26, 26, 26, 26));
    EXPECT_EQ(image->Type(), ImageType::Sliced);
    auto* bar = GameObject::Find("Canvas/Bar")->GetComponent<Image>();
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.25f);
    EXPECT_EQ(bar->GetFillMethod(), FillMethod::Horizontal);
    // The top label hangs 40 units below the top edge: in pixels (scale 0.5) 20 below 960.
    Vector3 c[4];
    label->GetRectTransform()->GetWorldCorners(c);
    EXPECT_NEAR(c[1].y, 940, 1e-3f);

    // The button's wired actions run on click.
    GameObject::Find("Canvas/Next")->GetComponent<Button>()->Click();
    // No step comes between the click and this check, so the wired actions must run inside Click()
    // itself.
    EXPECT_EQ(label->GetText(), "Level 2");
    EXPECT_TRUE(fx->IsPlaying());
    w.Step();
    EXPECT_EQ(fx->ParticleCount(), 12);

    std::string saved = SceneFiles::SaveScene(w.world().Scenes().GetActiveScene());
    EXPECT_NE(saved.find("\"fillAmount\""), std::string::npos);
    EXPECT_NE(saved.find("sprites/panel"), std::string::npos);
}

TEST_F(RenderSceneFileTest, BadFieldsAreRefusedWithTheirPlace) {
    const char* bad =
        R"({"objects": [{"name": "Bar", "components": [{"type": "Image", "fillMethod": "Diagonal"}]}]})";
    try {
        SceneFiles::LoadText(bad, "bad.json");
        // FAIL() records the failure and returns from the test without throwing, so the catch
        // below cannot swallow it.
        FAIL() << "loaded";
    } catch (const std::exception& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("bad.json"), std::string::npos) << m;
        EXPECT_NE(m.find("fillMethod"), std::string::npos) << m;
    }
    // A refused scene must leave no object behind, even though the name was read before the bad
    // field.
    EXPECT_EQ(GameObject::Find("Bar"), nullptr);
    const char* missing =
        R"({"objects": [{"name": "I", "components": [{"type": "Image", "sprite": "sprites/nope"}]}]})";
    EXPECT_ANY_THROW(SceneFiles::LoadText(missing, "missing.json"));
}

TEST_F(RenderSceneFileTest, TweensFadeColoursMoveAnchorsAndFill) {
    GameObject* o = Primitives::Create(PrimitiveType::Box);
    Material* m = o->GetComponent<MeshRenderer>()->GetMaterial();
    m->SetColor({1, 0, 0, 1});
    // Linear easing makes the halfway value easy to predict: alpha going from 1 to 0 over 1 second
    // is about 0.5 after 0.5 seconds.
    RenderTweens::Fade(m, 0.0f, 1.0f).SetEase(Ease::Linear);
    GameObject* ui = GameObject::Create("ui");
    auto* rt = ui->AddComponent<RectTransform>();
    auto* img = ui->AddComponent<Image>();
    img->SetType(ImageType::Filled);
    img->SetFillAmount(0);
    UITweens::AnchorPos(rt, {100, -50}, 1.0f).SetEase(Ease::Linear);
    UITweens::FillAmount(img, 1.0f, 0.5f).SetEase(Ease::Linear);
    UITweens::Color(img, {0, 1, 0, 0.5f}, 1.0f).SetEase(Ease::Linear);
    w.StepSeconds(0.5);
    EXPECT_NEAR(m->GetColor().a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(m->GetColor().r, 1.0f);  // a fade changes the alpha only
    // Half of the way to 100, give or take 5, which allows for 0.05 seconds of stepping error.
    EXPECT_NEAR(rt->AnchoredPosition().x, 50, 5);
    // Brings the total to 1.1 seconds, past the longest tween, so the end values can be compared
    // without a tolerance.
    w.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(m->GetColor().a, 0.0f);
    EXPECT_EQ(rt->AnchoredPosition(), Vector2(100, -50));
    EXPECT_FLOAT_EQ(img->FillAmount(), 1.0f);
    EXPECT_EQ(img->GetColor(), Color(0, 1, 0, 0.5f));

    // Killed by their target; a destroyed target ends its tween quietly.
    UITweens::Fade(img, 0.0f, 1.0f);
    // The fill and colour tweens on this image have already finished, so only the new fade is
    // counted.
    EXPECT_EQ(Tweens::Kill(img), 1);
    UITweens::AnchorPosY(rt, 500, 1.0f);
    Destroy(ui);
    // Only 0.3 of the tween's 1 second passes, so a count of zero means the destroyed target ended
    // it, not the clock.
    w.StepSeconds(0.3);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
