// Bars, cursors and timers on the simulated clock: fills and their colours, the empty check, a bar
// hung over a world object, cursor placement and sweeps, the percentage label, the countdown timer
// and the start counter.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WidgetTest.h"
#include "helper/ui/BarCursorUI.h"
#include "helper/ui/BarUI.h"
#include "helper/ui/CountdownText.h"
#include "helper/ui/CursorLoopUI.h"
#include "helper/ui/RatioBarVertical.h"
#include "helper/ui/RatioPlacerUI.h"
#include "helper/ui/TimerUI.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Gradient.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using namespace Bramble::Helper::UI;
using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::RectTransform;
using Engine::Text;
using Engine::Vector2;
using HelperUITesting::UITestWorld;

class BarsAndTimersTest : public HelperUITesting::WidgetTest {
protected:
    // A bar on a background image, red when empty, green when full.
    BarUI* MakeBar(bool hideWhileEmpty, Image** background = nullptr, Image** fill = nullptr) {
        Engine::World::ConstructionScope scope(w.World());
        GameObject* o = Element("Bar");
        Image* back = o->AddComponent<Image>();
        Image* bar = Element("Fill", o->GetTransform())->AddComponent<Image>();
        bar->SetType(Engine::ImageType::Filled);
        bar->SetFillAmount(0);
        auto* ui = o->AddComponent<BarUI>();
        ui->SetBarImage(bar);
        ui->SetGradient(Engine::Gradient::TwoColors({1, 0, 0, 1}, {0, 1, 0, 1}));
        ui->SetHideWhileEmpty(hideWhileEmpty);
        if (background) *background = back;
        if (fill) *fill = bar;
        return ui;
    }
};

TEST_F(BarsAndTimersTest, AnEmptyBarHidesWithItsBackgroundAndShowsAgainWhenFilled) {
    Image* back = nullptr;
    Image* fill = nullptr;
    BarUI* bar = MakeBar(true, &back, &fill);
    EXPECT_EQ(back->GetColor().a, 0);  // empty from the start: hidden when it wakes
    EXPECT_EQ(fill->GetColor().a, 0);
    bar->SetRatio(0.3f);
    EXPECT_EQ(back->GetColor().a, 1);
    EXPECT_EQ(fill->GetColor().a, 1);
    EXPECT_FLOAT_EQ(bar->GetRatio(), 0.3f);
    bar->SetRatio(0);
    EXPECT_EQ(back->GetColor().a, 0);
    EXPECT_EQ(fill->GetColor().a, 0);

    // An animated fill shows the bar as soon as it holds anything, and hides it again at empty.
    bar->SetRatio(1, 2);
    w.Step(2);
    EXPECT_GT(bar->GetRatio(), 0);
    EXPECT_EQ(fill->GetColor().a, 1);
    bar->SetRatio(0, 10);
    w.Step(30);
    EXPECT_EQ(bar->GetRatio(), 0);
    EXPECT_EQ(back->GetColor().a, 0);
}

TEST_F(BarsAndTimersTest, AnAnimatedFillTakesItsSpeedAndPassesThroughTheGradient) {
    Image* fill = nullptr;
    BarUI* bar = MakeBar(false, nullptr, &fill);
    bar->SetRatio(1, 0.5f);  // one whole fill at half a fill per second: 2 s
    w.Step(60);
    EXPECT_GT(bar->GetRatio(), 0.2f);
    EXPECT_LT(bar->GetRatio(), 0.95f);
    const Color mid = fill->GetColor();
    EXPECT_NEAR(mid.r, 1 - bar->GetRatio(), 1e-4f);
    EXPECT_NEAR(mid.g, bar->GetRatio(), 1e-4f);
    w.Step(62);
    EXPECT_FLOAT_EQ(bar->GetRatio(), 1);
    EXPECT_NEAR(fill->GetColor().g, 1, 1e-5f);

    // A new target replaces the running fill where it stands.
    bar->SetRatio(0, 1);
    w.Step(15);
    const float reached = bar->GetRatio();
    bar->SetRatio(0.5f);
    w.Step(30);
    EXPECT_FLOAT_EQ(bar->GetRatio(), 0.5f);
    EXPECT_LT(reached, 1);
}

TEST_F(BarsAndTimersTest, ABarOverAWorldObjectStandsWhereTheCameraSeesIt) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Engine::Camera>();
    cam->GetTransform()->SetPosition({0, 0, -10});
    GameObject* hero = GameObject::Create("Hero");
    hero->GetTransform()->SetPosition({2, 1, 5});
    BarUI* bar = MakeBar(false);
    bar->SetTarget(hero->GetTransform());
    w.Step();
    const Engine::Vector3 screen = camera->WorldToScreenPoint({2, 1, 5});
    EXPECT_NEAR(bar->GetTransform()->Position().x, screen.x, 0.01f);
    EXPECT_NEAR(bar->GetTransform()->Position().y, screen.y, 0.01f);
    // ... and follows it.
    hero->GetTransform()->SetPosition({-3, -2, 5});
    w.Step();
    EXPECT_NEAR(bar->GetTransform()->Position().x, camera->WorldToScreenPoint({-3, -2, 5}).x, 0.01f);
    EXPECT_LT(bar->GetTransform()->Position().x, screen.x);
}

TEST_F(BarsAndTimersTest, ABarCursorGoesToItsRatiosPlaceAndReportsTheTarget) {
    GameObject* o = Element("Cursor");
    auto* cursor = o->AddComponent<BarCursorUI>();
    cursor->SetRange(-100, 100);
    auto* rect = o->GetComponent<RectTransform>();
    rect->SetAnchoredPosition({7, 42});
    cursor->SetRatio(0.5f);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(0, 42));
    cursor->SetRatio(1, 100);  // 100 units at 100 per second
    w.Step(30);
    EXPECT_FLOAT_EQ(cursor->GetRatio(), 1);
    EXPECT_GT(rect->AnchoredPosition().x, 0);
    EXPECT_LT(rect->AnchoredPosition().x, 100);
    w.Step(32);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 100);

    cursor->SetRange(0, 300, false);
    cursor->SetRatio(1.0f / 3);
    EXPECT_NEAR(rect->AnchoredPosition().y, 100, 1e-3f);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 100);
}

TEST_F(BarsAndTimersTest, ASweepingCursorGoesBackAndForthAndReadsItsProgress) {
    GameObject* o = Element("Sweep");
    auto* sweep = o->AddComponent<CursorLoopUI>();
    sweep->SetSweep({0, 0}, {200, 0}, 100, Engine::Ease::Linear);
    EXPECT_FLOAT_EQ(sweep->GetRatioX(), 0);
    w.Step(60);
    EXPECT_NEAR(sweep->GetRatioX(), 0.5f, 0.02f);
    w.Step(60);
    EXPECT_NEAR(sweep->GetRatioX(), 1, 0.02f);
    w.Step(60);
    EXPECT_NEAR(sweep->GetRatioX(), 0.5f, 0.02f);
    w.Step(60);
    EXPECT_NEAR(sweep->GetRatioX(), 0, 0.02f);

    // Re-enabling starts over from the start.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_FLOAT_EQ(sweep->GetRatioX(), 0);

    // A vertical sweep has no progress along x to tell.
    sweep->SetSweep({50, 0}, {50, 300}, 100, Engine::Ease::Linear);
    w.Step(30);
    EXPECT_EQ(sweep->GetRatioX(), 0);
    EXPECT_FALSE(std::isnan(sweep->GetRatioX()));
}

TEST_F(BarsAndTimersTest, APercentBarWorksWithoutInitAndShowsWholePercent) {
    GameObject* o = Element("Percent");
    Image* image = o->AddComponent<Image>();
    Text* label = Element("Label")->AddComponent<Text>();
    auto* bar = o->AddComponent<RatioBarVertical>();
    bar->SetPercentText(label);
    struct Case {
        float fill;
        const char* shown;
    };
    for (const Case& c :
         {Case{0.457f, "%45"}, Case{0.29f, "%29"}, Case{1, "%100"}, Case{0, "%0"}, Case{0.999f, "%99"}}) {
        bar->SetRatio(c.fill);
        w.Step();
        EXPECT_EQ(label->GetText(), c.shown) << c.fill;
    }
    bar->SetColor({0, 0, 1, 1});
    EXPECT_EQ(image->GetColor(), Color(0, 0, 1, 1));

    // A placer rides the fill's height.
    GameObject* marker = Element("Marker");
    marker->AddComponent<Image>();
    auto* placer = marker->AddComponent<RatioPlacerUI>();
    placer->SetTarget(image, 400, -200);
    bar->SetRatio(0.25f);
    w.Step();
    EXPECT_FLOAT_EQ(marker->GetComponent<RectTransform>()->AnchoredPosition().y, -100);
    placer->SetImageActive(false);
    EXPECT_EQ(marker->GetComponent<Image>()->GetColor().a, 0);
}

TEST_F(BarsAndTimersTest, ATimerCountsDownWholeSecondsAndEndsOnce) {
    GameObject* o = Element("Timer");
    Text* label = Element("Seconds", o->GetTransform())->AddComponent<Text>();
    Image* fill = Element("Fill", o->GetTransform())->AddComponent<Image>();
    auto* timer = o->AddComponent<TimerUI>();
    timer->SetLabels(label, fill);
    int reached = 0;
    timer->OnTimerReached().Add([&] { ++reached; });
    timer->SetTimer(3);
    timer->StartTimer();
    w.Step();
    EXPECT_EQ(label->GetText(), "2");
    EXPECT_NEAR(fill->FillAmount(), 1 - 1.0f / 180, 1e-4f);
    w.Step(60);
    EXPECT_EQ(label->GetText(), "1");
    w.Step(60);
    EXPECT_EQ(label->GetText(), "0");
    EXPECT_EQ(reached, 0);
    w.Step(60);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(label->GetText(), "0");
    EXPECT_FALSE(timer->IsStarted());
    w.Step(60);
    EXPECT_EQ(reached, 1);

    // Started without a length: it ends on its first frame, with an empty fill.
    auto* bare = Element("Bare")->AddComponent<TimerUI>();
    bare->SetLabels(nullptr, fill);
    int bareReached = 0;
    bare->OnTimerReached().Add([&] { ++bareReached; });
    bare->StartTimer();
    w.Step();
    EXPECT_EQ(bareReached, 1);
    EXPECT_EQ(fill->FillAmount(), 0);
}

TEST_F(BarsAndTimersTest, TheStartCounterShowsEachNumberASecondThenGo) {
    GameObject* o = Element("Countdown");
    Text* label = o->AddComponent<Text>();
    auto* countdown = o->AddComponent<CountdownText>();
    int reached = 0;
    countdown->OnCountdownReached().Add([&] { ++reached; });
    countdown->StartCountdown();
    countdown->StartCountdown();  // one countdown only
    std::vector<std::string> shown;
    for (int second = 0; second < 4; ++second) {
        shown.push_back(label->GetText());
        EXPECT_TRUE(label->Enabled());
        w.Step(60);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "GO!"}));
    w.Step();
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(label->Enabled());
    EXPECT_FALSE(countdown->IsRunning());

    // From 0: "GO!" only, a second later the end.
    countdown->SetStartNumber(0);
    countdown->StartCountdown();
    EXPECT_EQ(label->GetText(), "GO!");
    w.Step(61);
    EXPECT_EQ(reached, 2);

    // One asked for while the counter is hidden cannot run (its routine has no active object) and
    // leaves nothing behind that would refuse the next one.
    o->SetActive(false);
    countdown->StartCountdown();
    EXPECT_FALSE(countdown->IsRunning());
    o->SetActive(true);
    countdown->StartCountdown();
    EXPECT_TRUE(countdown->IsRunning());
    EXPECT_EQ(label->GetText(), "GO!");
    w.Step(61);
    EXPECT_EQ(reached, 3);

    // A countdown cut off by deactivation does not block the next one.
    countdown->SetStartNumber(3);
    countdown->StartCountdown();
    o->SetActive(false);
    o->SetActive(true);
    countdown->StartCountdown();
    EXPECT_TRUE(countdown->IsRunning());
    EXPECT_EQ(label->GetText(), "3");
}

}  // namespace
