/*
 * Builds the page in code, section by section: each one lays out a card or canvas area, adds the
 * widget components to its images and labels, and wires buttons to them. After that the page runs
 * on the widgets' own updates, the button callbacks, two tweens and two small scripts. The
 * callbacks outlive the functions that make them, so they capture Refs by value and test them
 * before use; once a widget is gone, a press does nothing to it.
 */
#include "apps/kitgallery/BarsPage.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "apps/kitgallery/GalleryScript.h"
#include "apps/kitgallery/GalleryUI.h"
#include "helper/ui/BarCursorUI.h"
#include "helper/ui/BarUI.h"
#include "helper/ui/CountdownText.h"
#include "helper/ui/CursorLoopUI.h"
#include "helper/ui/RatioBarVertical.h"
#include "helper/ui/RatioPlacerUI.h"
#include "helper/ui/TimerUI.h"
#include "platform/core/Ref.h"
#include "platform/render/Gradient.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace KitGallery {

namespace {

using namespace Bramble::Helper::UI;
using Engine::Color;
using Engine::Ref;
using Engine::Vector2;

// The alpha keys are 1 at both ends, so the bar stays opaque and only its colour changes with the
// ratio.
Engine::Gradient RedToGreen() {
    Engine::Gradient g;
    g.SetKeys({{GalleryUI::kBad, 0}, {GalleryUI::kWarn, 0.5f}, {GalleryUI::kGood, 1}}, {{1, 0}, {1, 1}});
    return g;
}

// A bar on a rounded track: the BarUI sits on the track (its background), the fill is a child.
BarUI* MakeBar(Engine::Transform* parent, Vector2 at, Vector2 size, float start) {
    Engine::Image* track = GalleryUI::Panel(parent, at, size, GalleryUI::kTrack, false, "Bar");
    // Half the track's height puts the fill's centre on the track's own, 28 for a bar 56 high;
    // both have the same size, so a full fill covers the track exactly.
    Engine::Image* fill = GalleryUI::Fill(track->GetTransform(), {0, size.y * 0.5f}, size, GalleryUI::kGood,
                                          Engine::FillMethod::Horizontal, start);
    auto* bar = track->GetGameObject()->AddComponent<BarUI>();
    bar->SetBarImage(fill);
    bar->SetGradient(RedToGreen());
    return bar;
}

void GradientBar() {
    Engine::Transform* card =
        GalleryUI::Card({0, 360}, {1000, 300}, "BAR_GRADIENT", "Gradient bar and its target");
    BarUI* bar = MakeBar(card, {0, 150}, {900, 56}, 0.3f);
    // The target mark stands just above the bar.
    Engine::Image* marker = GalleryUI::Panel(card, {0, 100}, {14, 40}, GalleryUI::kInk, false, "Target");
    auto* cursor = marker->GetGameObject()->AddComponent<BarCursorUI>();
    // These are the ends of the 900-wide bar measured from its middle, so that mark and fill
    // agree: a ratio of 0.3 belongs at -450 + 0.3 * 900 = -180. A change of the bar's width has to
    // be made here too.
    cursor->SetRange(-450, 450);
    Ref<BarUI> b(bar);
    Ref<BarCursorUI> c(cursor);
    // Both widgets get the same ratio but at their own speeds, so the mark shows where the bar is
    // heading. From 0.3 to full the bar needs 0.7 / 0.5 = 1.4 s.
    auto aim = [b, c](float ratio) {
        if (!b || !c) return;
        c->SetRatio(ratio, 900);   // the target mark jumps ahead
        b->SetRatio(ratio, 0.5f);  // the bar follows at half a bar a second
    };
    GalleryUI::Button(card, {-300, 240}, {260, 84}, "BAR_EMPTY", "Empty", [aim] { aim(0); });
    GalleryUI::Button(card, {0, 240}, {260, 84}, "BAR_HALF", "Half", [aim] { aim(0.5f); });
    GalleryUI::Button(card, {300, 240}, {260, 84}, "BAR_FILL", "Fill", [aim] { aim(1); });
    // Gives both widgets the same opening ratio, without a speed. It matches the 0.3 the fill was
    // created with, so the bar doesn't jump when the page starts.
    GalleryScript::Make()->OnStart([b, c] {
        if (b) b->SetRatio(0.3f);
        if (c) c->SetRatio(0.3f);
    });
}

void TimingSweep() {
    Engine::Transform* card =
        GalleryUI::Card({0, 680}, {1000, 300}, "TIMING", "Stop the cursor in the green");
    GalleryUI::Panel(card, {0, 140}, {900, 40}, GalleryUI::kTrack, false, "Track");
    GalleryUI::Panel(card, {0, 140}, {180, 40}, GalleryUI::kGood, false, "Sweet Spot");
    Engine::Image* knob = GalleryUI::Circle(card, {-450, 140}, 56, GalleryUI::kAccent, "Sweep");
    auto* sweep = knob->GetGameObject()->AddComponent<CursorLoopUI>();
    // Read back from the placed knob instead of repeating -450, so the sweep starts where the knob
    // stands; adding the track's width of 900 ends it at the right edge.
    const Engine::Vector2 start = knob->GetRectTransform()->AnchoredPosition();
    sweep->SetSweep(start, start + Vector2(900, 0), 700, Engine::Ease::InOutSine);
    Engine::Text* result = GalleryUI::Label(card, {250, 240}, {420, 80}, "", 40, GalleryUI::kInk);
    Ref<CursorLoopUI> s(sweep);
    Ref<Engine::Text> r(result);
    GalleryUI::Button(card, {-250, 240}, {300, 84}, "STOP", "Stop!", [s, r] {
        if (!s || !r) return;
        const float ratio = s->GetRatioX();
        // The tolerance comes from the green panel: 180 of 900 is 0.2 of the track, or 0.1 on each
        // side of the middle. A ratio of 0.58 is a hit, 0.63 a miss. Resizing the panel means
        // changing this number as well.
        const bool hit = std::fabs(ratio - 0.5f) <= 0.1f;
        char text[64];
        // The size limit cuts a long translated word to fit the buffer instead of writing past it.
        std::snprintf(text, sizeof text, "%s %.2f",
                      GalleryUI::Text(hit ? "GREAT" : "MISS", hit ? "Great!" : "Miss").c_str(), ratio);
        r->SetText(text);
        r->SetColor(hit ? GalleryUI::kGood : GalleryUI::kBad);
    });
}

void PercentTimerCountdown() {
    Engine::Transform* card =
        GalleryUI::Card({0, 1085}, {1000, 480}, "METERS", "Percent, timer and start counter");
    // A vertical percentage bar with a marker riding its top.
    Engine::Image* track =
        GalleryUI::Panel(card, {-400, 250}, {90, 300}, GalleryUI::kTrack, false, "Percent Track");
    Engine::Image* fill = GalleryUI::Fill(track->GetTransform(), {0, 150}, {90, 300}, GalleryUI::kAccent,
                                          Engine::FillMethod::Vertical, 0.45f);
    Engine::Text* percent = GalleryUI::Label(card, {-400, 440}, {200, 60}, "", 40, GalleryUI::kInk);
    auto* ratioBar = fill->GetGameObject()->AddComponent<RatioBarVertical>();
    ratioBar->SetPercentText(percent);
    Engine::Image* rider = GalleryUI::Circle(track->GetTransform(), {0, 150}, 40, GalleryUI::kGold, "Rider");
    // Anchored to the middle of the track's bottom edge, so that heights count up from where the
    // fill begins. The 300 given to the placer is the track's height: at 0.45 the rider belongs
    // 135 above the bottom.
    rider->GetRectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
    rider->GetGameObject()->AddComponent<RatioPlacerUI>()->SetTarget(fill, 300, 0);
    Ref<RatioBarVertical> rb(ratioBar);
    Ref<Engine::Image> f(fill);
    // Steps from the amount the fill shows now, so no separate value has to be kept in line with
    // it. The clamp holds the ends: 0.95 plus 0.1 gives 1, not 1.05.
    auto nudge = [rb, f](float by) {
        if (rb && f) rb->SetRatio(std::clamp(f->FillAmount() + by, 0.0f, 1.0f));
    };
    GalleryUI::Button(card, {-270, 190}, {100, 84}, "PLUS", "+", [nudge] { nudge(0.1f); });
    GalleryUI::Button(card, {-270, 300}, {100, 84}, "MINUS", "-", [nudge] { nudge(-0.1f); });

    // A ten-second timer on a radial fill.
    GalleryUI::Circle(card, {10, 220}, 230, GalleryUI::kTrack, "Timer Back");
    Engine::Image* dial = GalleryUI::Circle(card, {10, 220}, 230, GalleryUI::kWarn, "Timer Fill");
    dial->SetType(Engine::ImageType::Filled);
    dial->SetFillMethod(Engine::FillMethod::Radial360);
    dial->SetFillOrigin(2);
    // Created after the dial and smaller than it, the face covers its middle and leaves a ring
    // (230 - 170) / 2 = 30 wide.
    GalleryUI::Circle(card, {10, 220}, 170, GalleryUI::kCard, "Timer Face");
    Engine::Text* seconds = GalleryUI::Label(card, {10, 220}, {170, 100}, "10", 56, GalleryUI::kInk);
    auto* timer = dial->GetGameObject()->AddComponent<TimerUI>();
    timer->SetLabels(seconds, dial);
    Engine::Text* done = GalleryUI::Label(card, {10, 370}, {300, 50}, "", 34, GalleryUI::kGood);
    Ref<TimerUI> t(timer);
    Ref<Engine::Text> d(done);
    timer->OnTimerReached().Add([d] {
        if (d) d->SetText(GalleryUI::Text("TIME_UP", "Time is up!"));
    });
    GalleryUI::Button(card, {10, 430}, {290, 80}, "TIMER_START", "Start timer", [t, d] {
        if (!t) return;
        // Each press sets the ten seconds again before starting, and the message of an earlier run
        // is cleared below.
        t->SetTimer(10);
        t->StartTimer();
        if (d) d->SetText("");
    });

    // The start counter: 3, 2, 1, GO!
    Engine::Text* big = GalleryUI::Label(card, {330, 220}, {300, 200}, "", 96, GalleryUI::kAccent);
    // Switches off the text component alone, so the object that carries the countdown stays
    // active.
    big->SetEnabled(false);
    auto* countdown = big->GetGameObject()->AddComponent<CountdownText>();
    Ref<CountdownText> cd(countdown);
    GalleryUI::Button(card, {330, 430}, {290, 80}, "COUNTDOWN_START", "Count down", [cd] {
        if (!cd) return;
        // Looked up at the press and not while the page is built, so the word is the one in use at
        // that moment.
        cd->SetGoText(GalleryUI::Text("GO", "GO!"));
        cd->StartCountdown();
    });
}

void HealthOverObject() {
    GalleryUI::Localized(GalleryUI::Canvas(), {0, 1345}, {1000, 60}, "BAR_WORLD",
                         "A health bar over a 3D object", 34, GalleryUI::kMutedInk);
    Engine::GameObject* crate = Engine::Primitives::Create(Engine::PrimitiveType::Box, "Crate");
    crate->GetTransform()->SetPosition({-1.6f, -3.45f, 0});
    crate->GetTransform()->SetLocalScale({0.9f, 0.9f, 0.9f});
    crate->GetComponent<Engine::MeshRenderer>()->GetMaterial()->SetColor({0.95f, 0.55f, 0.3f, 1});
    // Runs from -1.6 to 1.6 in 2.2 s and back in the same time, without end.
    Engine::Tweens::MoveX(crate->GetTransform(), 1.6f, 2.2f)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo);
    // Each loop adds another 120 degrees to where the last one ended, a full turn in 6 s. Linear
    // easing keeps the speed even across the seams between loops.
    Engine::Tweens::Rotate(crate->GetTransform(), Engine::Vector3{0, 120, 0}, 2.0f)
        .SetRelative()
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Incremental);
    // The bar follows this separate object and not the crate, because the offset above the crate
    // must stay upright in world space while the crate turns.
    Engine::GameObject* anchor = Engine::GameObject::Create("Bar Anchor");
    BarUI* health = MakeBar(GalleryUI::Canvas(), {0, 0}, {200, 26}, 1);
    Ref<Engine::Transform> crateRef(crate->GetTransform());
    Ref<Engine::Transform> anchorRef(anchor->GetTransform());
    GalleryScript* follow = GalleryScript::Make("Anchor Follower");
    follow->OnUpdate([crateRef, anchorRef] {
        if (crateRef && anchorRef)
            anchorRef->SetPosition(crateRef->Position() + Engine::Vector3(0, 0.85f, 0));
    });
    health->SetTarget(anchor->GetTransform());
    Ref<BarUI> h(health);
    GalleryUI::Button(
        GalleryUI::Canvas(), {0, 1718}, {300, 90}, "HIT", "Hit",
        [h] {
            if (!h) return;
            // From a full bar at rest, three hits give 0.75, 0.5 and 0.25. The fourth would reach
            // 0, so it refills the bar instead; comparing with 0.01 also catches a remainder left
            // by rounding.
            const float next = h->GetRatio() - 0.25f;
            h->SetRatio(next < 0.01f ? 1.0f : next, next < 0.01f ? 2.0f : 1.5f);
        },
        GalleryUI::kBad);
}

}  // namespace

void BarsPage::Build() {
    GalleryUI::Stage();
    GradientBar();
    TimingSweep();
    PercentTimerCountdown();
    HealthOverObject();
    GalleryUI::Frame("bars", "PAGE_BARS", "Bars and timers");
}

}  // namespace KitGallery
