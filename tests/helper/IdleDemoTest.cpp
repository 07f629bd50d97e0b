// The idle demo in a headless scene read from a scene file: production once a second, the labels,
// and the buy button's click wired to SimpleIdleButton.OnClick.

#include <gtest/gtest.h>

#include <string>

#include "HelperTestWorld.h"
#include "helper/idle/IdleExample.h"
#include "helper/idle/SimpleIdleButton.h"
#include "platform/data/SceneFiles.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using HelperTesting::HelperTestWorld;

// Income 3 a second, rising by 2 (linear) per upgrade; the upgrade costs 10, rising by 5.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Value", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Upgrade", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Income", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Buy", "components": [
      {"type": "RectTransform"}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "Canvas/Buy", "component": "SimpleIdleButton", "method": "OnClick"}]},
      {"type": "SimpleIdleButton", "_valueText": "Canvas/Value", "_upgradeText": "Canvas/Upgrade",
       "_incomeText": "Canvas/Income"}]}]},
  {"name": "Idle", "components": [{"type": "IdleExample", "_idleButton": "Canvas/Buy", "_gold": {
    "initialAmount": 1, "currencyType": 1, "productionIncome": {
      "initialValue": 3, "valueFactor": 2, "valueFactorType": 0,
      "initialUpgradeCost": 10, "upgradeCostFactor": 5, "upgradeCostFactorType": 0}}}]}
]})";

// Fixture for the idle demo. SetUp loads kScene before each test and looks up the two components
// the tests drive, so a test starts from amount 1, cost 10 and income 3. The world is a member and
// is therefore built before SetUp runs. The two pointers borrow components found in the scene; the
// fixture does not delete them.
class IdleDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneFiles::LoadText(kScene, "scenes/idle.json");
        // The object names must match those in kScene, since the lookup result is dereferenced
        // directly.
        idle = Engine::GameObject::Find("Idle")->GetComponent<IdleExample>();
        button = Engine::GameObject::Find("Canvas/Buy")->GetComponent<Engine::Button>();
    }
    std::string Label(const char* name) {
        return Engine::GameObject::Find(std::string("Canvas/") + name)
            ->GetComponent<Engine::Text>()
            ->GetText();
    }
    // Joins amount, upgrade cost and income in a fixed order, so one comparison covers all three,
    // as in "1 | 10 | 3/sec".
    std::string Labels() { return Label("Value") + " | " + Label("Upgrade") + " | " + Label("Income"); }

    HelperTestWorld world;
    IdleExample* idle = nullptr;
    Engine::Button* button = nullptr;
};

}  // namespace

TEST_F(IdleDemoTest, TheSceneFileSetsTheCurrencyUp) {
    // The labels are refreshed by the frame, so one has to run before they are compared.
    world.Step();
    const auto& gold = idle->Gold();
    // The scene writes the enumeration as the integer 1, which must read as CASH.
    EXPECT_EQ(gold.currencyType, Bramble::Helper::Idle::CurrencyType::CASH);
    EXPECT_TRUE(gold.GetAmount().IsEqual(Bramble::Helper::Idle::HugeNumber(1)));
    EXPECT_EQ(Labels(), "1 | 10 | 3/sec");
}

// One production per whole second of game time; what is left of the frame is dropped.
TEST_F(IdleDemoTest, ItProducesOneSecondsIncomeEverySecond) {
    // 59 frames of 1/60 are about 0.98 seconds, so nothing has been produced yet and the initial 1
    // stands.
    world.Step(59);
    EXPECT_TRUE(idle->Gold().GetAmount().IsEqual(Bramble::Helper::Idle::HugeNumber(1)));
    world.Step(2);  // the timer reaches a second in frame 60 or 61, with float steps of 1/60
    EXPECT_TRUE(idle->Gold().GetAmount().IsEqual(Bramble::Helper::Idle::HugeNumber(4)));
    // Frame 116 is 55 or 56 frames after the first production, still short of the second one.
    world.Step(55);
    EXPECT_TRUE(idle->Gold().GetAmount().IsEqual(Bramble::Helper::Idle::HugeNumber(4)));
    // Frame 126 is past the second production, due between frames 120 and 122, and well before a
    // third: 4 + 3 = 7.
    world.Step(10);
    EXPECT_TRUE(idle->Gold().GetAmount().IsEqual(Bramble::Helper::Idle::HugeNumber(7)));
    world.Step();
    EXPECT_EQ(Label("Value"), "7");
}

TEST_F(IdleDemoTest, AClickBuysTheUpgradeOnlyWhenItCanBePaid) {
    world.Step();
    button->Click();  // 1 of 10: nothing changes
    world.Step();
    EXPECT_EQ(Labels(), "1 | 10 | 3/sec");
    // Three productions: 1 + 3 * 3 = 10, exactly the cost.
    const Bramble::Helper::Idle::HugeNumber cost(10);
    // Three productions take a little over 180 frames. Stopping at the first frame that reaches
    // the cost keeps a fourth from adding 3, and the limit of 200 ends the loop if production
    // stalls, which the assertion below then reports.
    for (int frame = 0; frame < 200 && !idle->Gold().GetAmount().IsGreaterThanOrEqueal(cost); ++frame)
        world.Step();
    ASSERT_TRUE(idle->Gold().GetAmount().IsEqual(cost));
    world.Step();
    EXPECT_EQ(Label("Value"), "10");
    // An amount equal to the cost is enough: 10 - 10 leaves zero.
    button->Click();
    EXPECT_TRUE(idle->Gold().GetAmount().IsZero());
    EXPECT_EQ(Label("Income"), "3/sec");  // the labels follow on the next frame
    world.Step();
    // Both factors are linear: the cost goes 10 + 5 = 15 and the income 3 + 2 = 5.
    EXPECT_EQ(Labels(), "0 | 15 | 5/sec");
}

// Covers a button without a currency twice: first with no labels at all, then with a value label
// wired but no IdleExample in its scene to supply a currency. Frames, UpdateView and OnClick must
// all pass without effect.
TEST_F(IdleDemoTest, TheButtonShowsNothingBeforeItHasACurrency) {
    Engine::GameObject* o = Engine::GameObject::Create("Loose");
    auto* loose = o->AddComponent<SimpleIdleButton>();
    world.Step(3);
    loose->UpdateView();
    loose->OnClick();
    // The scene's labels belong to the wired button; the loose one has none and does nothing.
    EXPECT_EQ(Label("Value"), "1");

    const std::string bare = R"({"objects": [
      {"name": "L", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "untouched"}]},
      {"name": "B", "components": [{"type": "SimpleIdleButton", "_valueText": "L"}]}]})";
    Engine::SceneFiles::LoadText(bare, "scenes/bare.json");
    world.Step(2);
    Engine::GameObject::Find("B")->GetComponent<SimpleIdleButton>()->OnClick();
    EXPECT_EQ(Engine::GameObject::Find("L")->GetComponent<Engine::Text>()->GetText(), "untouched");
}

TEST_F(IdleDemoTest, TheIncomeReadsInTheWordsTheSceneGives) {
    SimpleIdleButton* buy = button->GetComponent<SimpleIdleButton>();
    struct Case {
        const char* format;
        const char* shown;
    };
    // The first {0} is replaced by the income and later ones stay as written. A format without {0}
    // is appended to the number, so " a second" gives "3 a second".
    for (const Case& c : {Case{"{0}/sn", "3/sn"}, Case{"saniyede {0}", "saniyede 3"},
                          Case{" a second", "3 a second"}, Case{"", "3"}, Case{"{0} ({0})", "3 ({0})"}}) {
        buy->SetIncomeFormat(c.format);
        world.Step();
        EXPECT_EQ(Label("Income"), c.shown) << c.format;
    }

    // ... and from the scene file itself.
    const std::string scene = R"({"objects": [
      {"name": "Rate", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
      {"name": "Shop", "components": [{"type": "SimpleIdleButton", "_incomeText": "Rate",
                                       "_incomeFormat": "{0} per second"}]}]})";
    Engine::SceneFiles::LoadText(scene, "scenes/shop.json");
    auto* shop = Engine::GameObject::Find("Shop")->GetComponent<SimpleIdleButton>();
    EXPECT_EQ(shop->IncomeFormat(), "{0} per second");
    // This scene has no IdleExample, so the test hands the button a currency itself. make_shared
    // copies the record, which gives the shop a currency separate from the demo's.
    shop->SetGCD(std::make_shared<Bramble::Helper::Idle::GrowingCurrencyData>(idle->Gold()));
    world.Step();
    EXPECT_EQ(Engine::GameObject::Find("Rate")->GetComponent<Engine::Text>()->GetText(), "3 per second");
}
