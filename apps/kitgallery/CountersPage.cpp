/*
 * Lays out three cards whose buttons change numbers on screen: a counting label, a wallet fed by a
 * burst of coins, and a set of reused score texts. Build runs the three builders between Stage,
 * which makes the canvas they place on, and Frame. The builders return at once, so what must
 * outlive them is held by the callbacks: Refs to components, checked before use, and shared
 * counts. In the wallet a tap books coins as pending, and the arrivals then move them into the
 * amount.
 */
#include "apps/kitgallery/CountersPage.h"

#include <memory>

#include "apps/kitgallery/GalleryScript.h"
#include "apps/kitgallery/GalleryUI.h"
#include "helper/ui/CurrencyPanel.h"
#include "helper/ui/SmoothNumberText.h"
#include "helper/ui/TextPoint.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"

namespace KitGallery {

namespace {

using namespace Bramble::Helper::UI;
using Engine::Ref;
using Engine::Vector2;

// The canvas is 1080 x 1920 with its anchored positions around the centre; GalleryUI places from
// the top centre.
Vector2 CentreOf(Vector2 fromTop) {
    // Turns y counted down from the top into y counted up from the centre, 960 being half the
    // canvas height: {155, 760} becomes {155, 200}.
    return {fromTop.x, 960 - fromTop.y};
}

void Counter() {
    Engine::Transform* card = GalleryUI::Card({0, 370}, {1000, 320}, "COUNTER", "A counter that counts");
    Engine::Text* label = GalleryUI::Label(card, {0, 140}, {900, 130}, "0", 96, GalleryUI::kInk);
    auto* counter = label->GetGameObject()->AddComponent<SmoothNumberText>();
    counter->SetSpeed(0.8f, false);
    Ref<SmoothNumberText> c(counter);
    // The step is added to TargetPoints, not to the number on the label, so quick taps during a
    // count add up.
    GalleryUI::Button(card, {-310, 260}, {280, 84}, "ADD_100", "+100", [c] {
        if (c) c->SetPoints(c->TargetPoints() + 100);
    });
    GalleryUI::Button(card, {0, 260}, {280, 84}, "ADD_MILLION", "+1,000,000", [c] {
        if (c) c->SetPoints(c->TargetPoints() + 1000000);
    });
    GalleryUI::Button(
        card, {310, 260}, {280, 84}, "RESET", "Reset",
        [c] {
            if (c) c->SetPointsInstantly(0);
        },
        GalleryUI::kMutedInk);
}

void Currency() {
    Engine::Transform* card = GalleryUI::Card({0, 790}, {1000, 480}, "CURRENCY", "Coins fly to the wallet");
    GalleryUI::Localized(card, {-200, 210}, {520, 200}, "CURRENCY_HINT",
                         "Coins burst from the button you tap and fly to the wallet.", 34,
                         GalleryUI::kMutedInk);

    // The wallet sits on the canvas itself, so that the coins' destination is the canvas's upper
    // right corner moved by the offset.
    const Vector2 walletAt{270, 760};
    Engine::Image* wallet =
        GalleryUI::Panel(GalleryUI::Canvas(), walletAt, {340, 100}, GalleryUI::kCard, true, "Wallet");
    Engine::Image* coin = GalleryUI::Circle(wallet->GetTransform(), {-115, 50}, 76, GalleryUI::kGold, "Coin");
    GalleryUI::Label(coin->GetTransform(), {0, 38}, {76, 76}, "$", 40, {0.6f, 0.42f, 0.05f, 1});
    Engine::Text* amount = GalleryUI::Label(wallet->GetTransform(), {40, 50}, {220, 90}, "0", 48,
                                            GalleryUI::kInk, Engine::TextAnchor::MiddleLeft);
    auto* counter = amount->GetGameObject()->AddComponent<SmoothNumberText>();
    counter->SetSpeed(0.4f, false);
    auto* panel = wallet->GetGameObject()->AddComponent<CurrencyPanel>();
    panel->SetParts(counter, coin);
    // The coin hangs 115 left of the wallet's centre, so the burst aims at the coin, {155, 200}
    // from the canvas centre, and not at the panel's middle.
    const Vector2 destination = CentreOf({walletAt.x - 115, walletAt.y});
    // Seen from the centre, the upper right corner is {540, 960}, so the offset passed is {-385,
    // -760}. The 24 must agree with the 24 in the two sums below.
    panel->SetParticles(true, 24, {1, 1, 1}, destination - Vector2(540, 960));

    // Both counts are shared by callbacks that run after this function has returned. coins is the
    // amount owned; pending is what taps have booked and arrivals have yet to deliver.
    auto coins = std::make_shared<int>(250);
    auto pending = std::make_shared<int>(0);
    Ref<CurrencyPanel> p(panel);
    GalleryScript::Make("Wallet Script")->OnStart([p, coins] {
        if (p) p->SetCurrencyAmount(*coins, true);
    });
    // Each coin that arrives adds its share of the burst.
    panel->OnParticleArrived().Add([p, coins, pending] {
        // An arrival with nothing pending adds nothing.
        if (!p || *pending <= 0) return;
        // Integer division gives 62 a coin, so from 250 a full burst of 24 leads to 1738.
        const int share = 1500 / 24;
        *coins += share;
        *pending -= share;
        p->SetCurrencyAmount(*coins, false);
    });
    const Vector2 addAt{-240, 950}, spendAt{240, 950};
    GalleryUI::Button(
        GalleryUI::Canvas(), addAt, {420, 96}, "ADD_COINS", "Add 1,500 coins",
        [p, pending, addAt] {
            // Booking comes before the burst, so the first arrival finds pending above 0. The sum
            // is 62 * 24 = 1488, which 24 arrivals bring back to exactly 0; a plain 1500 would
            // leave 12 behind.
            if (!p) return;
            *pending += 1500 / 24 * 24;
            p->GenerateCurrencyParticles(CentreOf(addAt));
        },
        GalleryUI::kGood);
    GalleryUI::Button(
        GalleryUI::Canvas(), spendAt, {420, 96}, "SPEND_COINS", "Spend coins",
        [p, coins] {
            // Takes 500 but stops at 0: 1738 becomes 1238, while the opening 250 becomes 0.
            // pending is untouched, so coins in flight still count.
            if (!p) return;
            *coins = *coins >= 500 ? *coins - 500 : 0;
            p->SetCurrencyAmount(*coins, false);
        },
        GalleryUI::kWarn);
}

void Points() {
    Engine::Transform* card = GalleryUI::Card({0, 1405}, {1000, 700}, "TEXT_POINTS", "Text points");
    Engine::Image* field =
        GalleryUI::Panel(card, {0, 330}, {900, 440}, GalleryUI::kAccentSoft, true, "Field");
    // A few points, reused: each tap lifts one from a random spot and fades it out.
    std::vector<Ref<TextPoint>> points;
    // The labels start empty and hidden; the tap handler fills and shows them.
    for (int i = 0; i < 6; ++i) {
        Engine::Text* label =
            GalleryUI::Label(field->GetTransform(), {0, 220}, {240, 80}, "", 56, GalleryUI::kGood);
        auto* point = label->GetGameObject()->AddComponent<TextPoint>();
        point->SetLabel(label);
        point->SetTextActive(false);
        points.emplace_back(point);
    }
    auto next = std::make_shared<size_t>(0);
    // The handler keeps its own copy of the list. With six points, the seventh tap takes the first
    // one again, even if it is still rising.
    GalleryUI::Button(card, {0, 620}, {360, 84}, "POP_POINT", "Score +10", [points, next] {
        TextPoint* point = points[(*next)++ % points.size()].Get();
        if (!point) return;
        auto* rect = point->GetComponent<Engine::RectTransform>();
        auto* label = point->GetComponent<Engine::Text>();
        // A reused point may still have its last move and fade running, which would drag the new
        // text along and fade it early.
        Engine::UITweens::Kill(rect);
        Engine::Tweens::Kill(label);
        // The label is 240 wide in a 900 wide field, so x up to 330 keeps it inside: 330 + 120 =
        // 450. y is negative because it counts up from the field's top edge.
        rect->SetAnchoredPosition(
            {Engine::Random::Range(-330.0f, 330.0f), Engine::Random::Range(-300.0f, -120.0f)});
        // Also undoes the alpha of 0 that the last fade left on the label.
        label->SetColor(GalleryUI::kGood);
        point->SetText("+10");
        point->SetTextActive(true);
        // Relative, so the 110 units count from the random start.
        Engine::UITweens::AnchorPosY(rect, 110, 0.9f).SetRelative().SetEase(Engine::Ease::OutCubic);
        // The text stays solid for 0.5 s and is gone at 1 s, just after the 0.9 s rise ends.
        Engine::UITweens::Fade(label, 0, 0.5f).SetDelay(0.5f);
    });
}

}  // namespace

void CountersPage::Build() {
    GalleryUI::Stage();
    Counter();
    Currency();
    Points();
    GalleryUI::Frame("counters", "PAGE_COUNTERS", "Counters and currency");
}

}  // namespace KitGallery
