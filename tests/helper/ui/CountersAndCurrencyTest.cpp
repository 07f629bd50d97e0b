// Counters and currency panels: counting through whole numbers from where the last count stood,
// the compact text, punches, bursts of flying icons and their arrivals, and a panel that goes while
// its icons fly.

#include <gtest/gtest.h>

#include <vector>

#include "WidgetTest.h"
#include "helper/ui/CurrencyPanel.h"
#include "helper/ui/CurrencyParticle.h"
#include "helper/ui/SmoothNumberText.h"
#include "helper/ui/TextPoint.h"
#include "platform/engine/World.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"

namespace {

using namespace Bramble::Helper::UI;
using Engine::GameObject;
using Engine::Image;
using Engine::RectTransform;
using Engine::Text;
using Engine::Vector2;
using HelperUITesting::UITestWorld;

class CountersTest : public HelperUITesting::WidgetTest {
protected:
    SmoothNumberText* Counter(Text** label = nullptr) {
        GameObject* o = Element("Amount");
        Text* t = o->AddComponent<Text>();
        if (label) *label = t;
        return o->AddComponent<SmoothNumberText>();
    }
    // A panel under its own holder in the canvas, with an icon and a counter.
    CurrencyPanel* Panel(int particles, bool enabled = true, Text** label = nullptr, Image** icon = nullptr) {
        GameObject* holder = Element("Holder");
        GameObject* o = Element("Panel", holder->GetTransform());
        Image* i = Element("Icon", o->GetTransform())->AddComponent<Image>();
        i->SetColor({1, 0.8f, 0.1f, 1});
        GameObject* amount = Element("Amount", o->GetTransform());
        Text* t = amount->AddComponent<Text>();
        auto* counter = amount->AddComponent<SmoothNumberText>();
        auto* panel = o->AddComponent<CurrencyPanel>();
        panel->SetParts(counter, i);
        panel->SetParticles(enabled, particles, {1, 1, 1}, {-100, -50});
        if (label) *label = t;
        if (icon) *icon = i;
        return panel;
    }
};

TEST_F(CountersTest, ACountPassesThroughWholeNumbersAndShowsTheCompactText) {
    Text* label = nullptr;
    SmoothNumberText* counter = Counter(&label);
    counter->SetPointsInstantly(500);
    EXPECT_EQ(label->GetText(), "500");
    counter->SetPoints(1500);
    w.Step(30);
    EXPECT_GT(counter->Points(), 500);
    EXPECT_LT(counter->Points(), 1500);
    w.Step(31);
    EXPECT_EQ(counter->Points(), 1500);
    EXPECT_EQ(label->GetText(), "1.50K");

    // A second count starts where the first one stands, not from its target.
    counter->SetPoints(3000);
    w.Step(20);
    const int reached = counter->Points();
    counter->SetPoints(0);
    w.Step();
    EXPECT_LE(counter->Points(), reached);
    EXPECT_GT(counter->Points(), 1500);
    w.Step(60);
    EXPECT_EQ(counter->Points(), 0);
    EXPECT_EQ(label->GetText(), "0");

    // At a rate: 100 a second.
    counter->SetSpeed(100, true);
    counter->SetPoints(50);
    w.Step(15);
    EXPECT_NEAR(counter->Points(), 37, 5);
    w.Step(20);
    EXPECT_EQ(counter->Points(), 50);
}

TEST_F(CountersTest, TheCountBelongsToTheCountersObjectNotToItsLabelsTransform) {
    Text* label = nullptr;
    SmoothNumberText* counter = Counter(&label);
    counter->SetPoints(1000);
    w.Step(10);
    // Punching the label (as the panel does) ends the label's transform tweens, not the count.
    Engine::Tweens::Complete(counter->GetTransform());
    EXPECT_TRUE(counter->IsCounting());
    EXPECT_LT(counter->Points(), 1000);
    // Killing the object's tweens ends it.
    EXPECT_EQ(Engine::Tweens::Kill(counter->GetGameObject()), 1);
    EXPECT_FALSE(counter->IsCounting());

    // Without its label it keeps counting silently.
    counter->SetPoints(2000);
    Engine::Destroy(label);
    w.Step(70);
    EXPECT_EQ(counter->Points(), 2000);
}

TEST_F(CountersTest, ThePanelPunchesOnACountedChangeOnly) {
    Text* label = nullptr;
    Image* icon = nullptr;
    CurrencyPanel* panel = Panel(0, false, &label, &icon);
    w.Step();
    panel->SetCurrencyAmount(500, true);
    EXPECT_EQ(label->GetText(), "500");
    EXPECT_FALSE(Engine::Tweens::IsTweening(icon->GetTransform()));
    EXPECT_FALSE(Engine::Tweens::IsTweening(label->GetTransform()));
    panel->SetCurrencyAmount(1500, false);
    EXPECT_TRUE(Engine::Tweens::IsTweening(icon->GetTransform()));
    EXPECT_TRUE(Engine::Tweens::IsTweening(label->GetTransform()));
    // Punches in a row come back to the resting size.
    for (int i = 0; i < 5; ++i) {
        w.Step(3);
        panel->SetCurrencyAmount(1500 + i, false);
    }
    w.Step(61);
    EXPECT_EQ(icon->GetTransform()->LocalScale(), Engine::Vector3(1, 1, 1));
    EXPECT_EQ(label->GetTransform()->LocalScale(), Engine::Vector3(1, 1, 1));
    EXPECT_EQ(label->GetText(), "1.50K");
}

TEST_F(CountersTest, ABurstSendsEveryIconToTheCornerAndReportsEachArrival) {
    CurrencyPanel* panel = Panel(20);
    int arrived = 0;
    panel->OnParticleArrived().Add([&] { ++arrived; });
    // Before the panel's first frame: the icons are made on the spot.
    panel->GenerateCurrencyParticles({-200, -300});
    ASSERT_EQ(panel->Particles().size(), 20u);
    const CurrencyParticle* first = panel->Particles()[0].Get();
    EXPECT_EQ(first->GetGameObject()->Name(), "currencyParticle");
    EXPECT_EQ(first->GetTransform()->Parent(), panel->GetTransform()->Parent());
    EXPECT_FALSE(first->GetComponent<Image>()->RaycastTarget());
    EXPECT_EQ(first->GetComponent<RectTransform>()->Size(), Vector2(100, 100));
    // The canvas is the screen (540 x 960 by default): its upper-right corner moved by the offset.
    const Vector2 size = canvas->GetComponent<RectTransform>()->Size();
    EXPECT_EQ(first->TargetPosition(), Vector2(size.x * 0.5f - 100, size.y * 0.5f - 50));
    w.Step();  // the first frame makes no second set
    EXPECT_EQ(panel->Particles().size(), 20u);

    w.Step(60);
    EXPECT_GT(arrived, 0);
    w.Step(30);
    EXPECT_EQ(arrived, 20);
    for (const auto& p : panel->Particles()) {
        EXPECT_FALSE(p->GetComponent<Image>()->Enabled());
        EXPECT_EQ(p->GetComponent<RectTransform>()->AnchoredPosition(), first->TargetPosition());
    }

    // A burst while one flies restarts every icon; the interrupted flights report nothing.
    arrived = 0;
    panel->GenerateCurrencyParticles({0, 0});
    w.Step(20);
    panel->GenerateCurrencyParticles({100, 100});
    w.Step(120);
    EXPECT_EQ(arrived, 20);
}

TEST_F(CountersTest, WithoutParticlesThereAreNoIconsAndABurstDoesNothing) {
    CurrencyPanel* panel = Panel(20, false);
    w.Step();
    panel->GenerateCurrencyParticles({0, 0});
    EXPECT_TRUE(panel->Particles().empty());
    EXPECT_EQ(Engine::FindObjectsOfType<CurrencyParticle>().size(), 0u);
}

TEST_F(CountersTest, IconsInFlightGoWithTheirPanel) {
    CurrencyPanel* panel = Panel(8);
    int arrived = 0;
    panel->OnParticleArrived().Add([&] { ++arrived; });
    w.Step();
    panel->GenerateCurrencyParticles({0, 0});
    w.Step(20);
    Engine::Destroy(panel->GetGameObject());
    w.Step(120);
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(Engine::FindObjectsOfType<CurrencyParticle>(true).size(), 0u);
}

TEST_F(CountersTest, ATextPointSetsAndHidesItsLabel) {
    GameObject* o = Element("Point");
    Text* label = o->AddComponent<Text>();
    auto* point = o->AddComponent<TextPoint>();
    point->SetLabel(label);
    point->SetText("+10");
    point->SetTextActive(false);
    EXPECT_EQ(label->GetText(), "+10");
    EXPECT_FALSE(label->Enabled());
    point->SetTextActive(true);
    EXPECT_TRUE(label->Enabled());
}

}  // namespace
