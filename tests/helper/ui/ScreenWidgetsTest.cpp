// The gradient background and the blinking UI light on the headless world.

#include <gtest/gtest.h>

#include <string>

#include "helper/ui/GradientRawImage.h"
#include "helper/ui/RandomBlinkFadeLightUI.h"
#include "helper/ui/UITestWorld.h"
#include "platform/core/Ref.h"
#include "platform/data/SceneFiles.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

namespace {

using Bramble::Helper::UI::GradientRawImage;
using Bramble::Helper::UI::RandomBlinkFadeLightUI;
using Engine::Color;
using Engine::GameObject;
using HelperUITesting::UITestWorld;

// Compares channel by channel with a tolerance of 0.01. The checks are non-fatal, so a wrong
// colour reports each channel that is off, and the label tells which case of a table failed.
void ExpectColor(Color actual, Color expected, const std::string& where) {
    EXPECT_NEAR(actual.r, expected.r, 0.01f) << where;
    EXPECT_NEAR(actual.g, expected.g, 0.01f) << where;
    EXPECT_NEAR(actual.b, expected.b, 0.01f) << where;
    EXPECT_NEAR(actual.a, expected.a, 0.01f) << where;
}

// Each test gets a freshly loaded scene with a red top and a blue bottom. The two pointers are
// borrowed from that scene and last only as long as its objects do.
class GradientRawImageTest : public ::testing::Test {
protected:
    // The world is a member, so it is built before this runs and has already registered the UI
    // types that the scene text names. Loading without it would leave GradientRawImage
    // unregistered.
    void SetUp() override {
        Engine::SceneFiles::LoadText(R"({"objects": [{"name": "Canvas", "components": [
            {"type": "RectTransform"}, {"type": "Canvas"}], "children": [{"name": "Background",
            "components": [{"type": "RectTransform"}, {"type": "RawImage"}, {"type": "GradientRawImage",
            "_topColor": [1, 0, 0, 1], "_bottomColor": [0, 0, 1, 1]}]}]}]})",
                                     "scenes/gradient.json");
        gradient = GameObject::Find("Canvas/Background")->GetComponent<GradientRawImage>();
        raw = gradient->GetComponent<Engine::RawImage>();
    }
    UITestWorld world;
    GradientRawImage* gradient = nullptr;
    Engine::RawImage* raw = nullptr;
};

TEST_F(GradientRawImageTest, TheEditorColoursShowFromTheStart) {
    // Fatal, because the lines below read pixels through this pointer. No frame has been stepped,
    // so the texture has to exist as soon as the scene is loaded.
    ASSERT_NE(gradient->BackgroundTexture(), nullptr);
    EXPECT_EQ(raw->GetTexture(), gradient->BackgroundTexture());
    ExpectColor(gradient->GetTopColor(), {1, 0, 0, 1}, "top");
    // Row 0 is the bottom of the texture and row 1 the top, so the top colour belongs in row 1.
    ExpectColor(gradient->BackgroundTexture()->GetPixel(0, 1), {1, 0, 0, 1}, "row 1");
    ExpectColor(gradient->BackgroundTexture()->GetPixel(0, 0), {0, 0, 1, 1}, "row 0");
}

TEST_F(GradientRawImageTest, TwoColoursStretchIntoAVerticalGradient) {
    gradient->SetColors(Color::white(), Color::black());
    const Engine::Texture2D* t = gradient->BackgroundTexture();
    EXPECT_EQ(t->Width(), 1);
    EXPECT_EQ(t->Height(), 2);
    EXPECT_EQ(t->WrapMode(), Engine::TextureWrapMode::Clamp);
    EXPECT_EQ(t->GetFilterMode(), Engine::FilterMode::Bilinear);
    struct Case {
        float v;
        Color expected;
    };
    // With two rows, the texel centres lie at v 0.25 and 0.75, and the blend runs only between
    // them. At v 0.625 it is (0.625 - 0.25) / 0.5 = 0.75 of the way to white. 0.2 and 0.8 lie
    // outside the centres, where clamping keeps the plain end colours.
    const Case cases[] = {{0.0f, Color::black()},        {0.2f, Color::black()},
                          {0.5f, {0.5f, 0.5f, 0.5f, 1}}, {0.625f, {0.75f, 0.75f, 0.75f, 1}},
                          {0.8f, Color::white()},        {1.0f, Color::white()}};
    for (const Case& c : cases)
        ExpectColor(t->GetPixelBilinear(0.5f, c.v), c.expected, "v " + std::to_string(c.v));
}

TEST_F(GradientRawImageTest, ANewTextureFreesTheOneItReplaces) {
    // A Ref tests false once its object is destroyed, which a raw pointer could not show.
    Engine::Ref<Engine::Texture2D> first = gradient->BackgroundTexture();
    // Counted while one texture is live. Two updates follow, so an unchanged count means that
    // neither of them leaves an extra object behind.
    const size_t live = Engine::Object::LiveCount();
    gradient->SetColors(Color::green(), Color::red());
    gradient->UpdateImage();
    EXPECT_FALSE(first);
    EXPECT_EQ(Engine::Object::LiveCount(), live);
    EXPECT_EQ(raw->GetTexture(), gradient->BackgroundTexture());
    ExpectColor(gradient->GetBottomColor(), Color::red(), "bottom");
}

// A light under a canvas, its settings as a scene file gives them.
class BlinkTest : public ::testing::Test {
protected:
    // The name becomes both the canvas name and part of the scene path, so one test can hold
    // several lights and still find each by its own path. No frame is stepped here; the caller
    // does that.
    RandomBlinkFadeLightUI* MakeLight(const std::string& name, bool instant, bool randomized) {
        // The scene text needs the bare words true and false, which a bool does not give when
        // joined to a string.
        auto flag = [](bool b) { return b ? "true" : "false"; };
        Engine::SceneFiles::LoadText(R"({"objects": [{"name": ")" + name +
                                         R"(", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
            "children": [{"name": "light", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "RandomBlinkFadeLightUI", "_instantChange": )" +
                                         flag(instant) + R"(, "_randomized": )" + flag(randomized) +
                                         R"(, "_fadeDuration": 0.3, "_waitDuration": 1}]}]}]})",
                                     "scenes/" + name + ".json");
        return GameObject::Find(name + "/light")->GetComponent<RandomBlinkFadeLightUI>();
    }
    static float Alpha(const RandomBlinkFadeLightUI* light) {
        return light->GetComponent<Engine::Image>()->GetColor().a;
    }
    // Steps to `seconds` of game time after the light's first frame.
    void At(double seconds) { world.StepSeconds(start + seconds - Engine::Time::SinceStartAsDouble()); }

    UITestWorld world;
    // Set by each test after its first frame, and again whenever the light restarts. At()
    // subtracts the time already passed, so its arguments count from here and must rise: At(0.98)
    // then At(1.15) steps 0.17 s.
    double start = 0;
};

TEST_F(BlinkTest, AnInstantLightIsDarkForItsWaitThenLitForItsFadeDuration) {
    RandomBlinkFadeLightUI* light = MakeLight("light", true, false);
    world.Step();
    start = Engine::Time::SinceStartAsDouble();
    EXPECT_FLOAT_EQ(Alpha(light), 0);
    struct Case {
        double at;
        float alpha;
    };
    // One cycle is 1 s dark and 0.3 s lit, so the light changes at 1.0, 1.3, 2.3 and 2.6. The
    // samples around the changes sit 0.02 s away, a little more than one frame at 60 frames a
    // second.
    const Case cases[] = {{0.5, 0},  {0.98, 0}, {1.02, 1}, {1.28, 1},
                          {1.32, 0}, {2.28, 0}, {2.32, 1}, {2.62, 0}};
    for (const Case& c : cases) {
        At(c.at);
        EXPECT_FLOAT_EQ(Alpha(light), c.alpha) << "at " << c.at;
    }
}

TEST_F(BlinkTest, AFadingLightRisesAndFallsOverItsFadeDuration) {
    RandomBlinkFadeLightUI* light = MakeLight("light", false, false);
    world.Step();
    start = Engine::Time::SinceStartAsDouble();
    At(0.98);
    EXPECT_FLOAT_EQ(Alpha(light), 0);
    // The wait ends at 1.0, so this is halfway through the 0.3 s rise. Only a range is checked,
    // which leaves the easing curve free.
    At(1.15);
    EXPECT_GT(Alpha(light), 0.3f);
    EXPECT_LT(Alpha(light), 1.0f);
    // 0.25 / 0.3 is 83 % of the rise, yet alpha must already be above 0.95, so a linear fade would
    // fail here.
    At(1.25);
    EXPECT_GT(Alpha(light), 0.95f);
    // The fall takes another 0.3 s, from 1.3 to 1.6, and the next wait lasts until 2.6. The sample
    // at 2.75 is therefore 0.15 s into the second rise.
    At(1.62);
    EXPECT_LT(Alpha(light), 0.05f);
    At(2.55);
    EXPECT_FLOAT_EQ(Alpha(light), 0);
    At(2.75);
    EXPECT_GT(Alpha(light), 0.3f);
}

TEST_F(BlinkTest, RandomLightsDrawTheirOwnRhythmOnce) {
    RandomBlinkFadeLightUI* a = MakeLight("a", false, true);
    RandomBlinkFadeLightUI* b = MakeLight("b", false, true);
    world.Step();
    for (const RandomBlinkFadeLightUI* light : {a, b}) {
        EXPECT_GE(light->FadeDuration(), 0.3f);
        EXPECT_LE(light->FadeDuration(), 1.0f);
        EXPECT_GE(light->WaitDuration(), 0.3f);
        EXPECT_LE(light->WaitDuration(), 1.0f);
    }
    // Equal durations would mean that both lights share one draw and blink in step.
    EXPECT_NE(a->FadeDuration(), b->FadeDuration());
    // Copied before the object is switched off and on, since a restart must keep the rhythm
    // already drawn instead of drawing again.
    const float fade = a->FadeDuration(), wait = a->WaitDuration();
    a->GetGameObject()->SetActive(false);
    a->GetGameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(a->FadeDuration(), fade);
    EXPECT_FLOAT_EQ(a->WaitDuration(), wait);
}

TEST_F(BlinkTest, SwitchedOffAndOnAgainTheLightStartsOverFromDark) {
    RandomBlinkFadeLightUI* light = MakeLight("light", true, false);
    world.Step();
    start = Engine::Time::SinceStartAsDouble();
    At(1.1);
    EXPECT_FLOAT_EQ(Alpha(light), 1);
    light->SetEnabled(false);
    light->SetEnabled(true);
    // No frame runs between the switch and this check, so the light must go dark within the calls
    // themselves.
    EXPECT_FLOAT_EQ(Alpha(light), 0);
    // The cycle begins anew at the switch, so the times below count from this moment.
    start = Engine::Time::SinceStartAsDouble();
    At(0.5);
    EXPECT_FLOAT_EQ(Alpha(light), 0);  // no second routine left running from before
    At(1.1);
    EXPECT_FLOAT_EQ(Alpha(light), 1);
    light->GetGameObject()->SetActive(false);
    // Time spent inactive must not count towards the wait. After 3 s off, the light still has its
    // full second of darkness ahead, as the checks at 0.9 and 1.1 show.
    world.StepSeconds(3.0);
    light->GetGameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(Alpha(light), 0);
    start = Engine::Time::SinceStartAsDouble();
    At(0.9);
    EXPECT_FLOAT_EQ(Alpha(light), 0);
    At(1.1);
    EXPECT_FLOAT_EQ(Alpha(light), 1);
}

}  // namespace
