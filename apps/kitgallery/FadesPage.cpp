/*
 * Fills the page with a card of gradient, blinking lights and a fader button, and with three 3D
 * shapes for a hand image to point at. The gesture buttons all drive the same TutorialHandUI, and
 * the page opens with a drag from one sphere to the other. Freezing sets the global time scale,
 * which Stage puts back to 1 for the next page. Callbacks hold Refs and copies, since they run
 * after the builders have returned.
 */
#include "apps/kitgallery/FadesPage.h"

#include "apps/kitgallery/GalleryScript.h"
#include "apps/kitgallery/GalleryUI.h"
#include "helper/ui/FaderUI.h"
#include "helper/ui/GradientRawImage.h"
#include "helper/ui/RandomBlinkFadeLightUI.h"
#include "helper/ui/TutorialHandUI.h"
#include "platform/core/Ref.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RawImage.h"

namespace KitGallery {

namespace {

using Bramble::Helper::UI::TutorialHandUI;
using Engine::Ref;
using Engine::Vector3;

// Meant for primitives that carry a MeshRenderer, since its material takes the colour.
Engine::GameObject* Shape(Engine::PrimitiveType type, const char* name, Vector3 at, Engine::Color color) {
    Engine::GameObject* o = Engine::Primitives::Create(type, name);
    o->GetTransform()->SetPosition(at);
    o->GetTransform()->SetLocalScale({0.8f, 0.8f, 0.8f});
    o->GetComponent<Engine::MeshRenderer>()->GetMaterial()->SetColor(color);
    return o;
}

void Hand() {
    // Three things to point at, in the upper half of the view.
    const Vector3 left{-1.8f, 3.4f, 0}, middle{0, 2.3f, 0}, right{1.8f, 3.4f, 0};
    Shape(Engine::PrimitiveType::Sphere, "Start", left, GalleryUI::kAccent);
    Engine::GameObject* box = Shape(Engine::PrimitiveType::Box, "Target", middle, GalleryUI::kWarn);
    Shape(Engine::PrimitiveType::Sphere, "End", right, GalleryUI::kGood);
    // Each loop adds 120 degrees to where the last one ended, so the box turns on without a jump:
    // three loops of 2 s make a full turn in 6 s.
    Engine::Tweens::Rotate(box->GetTransform(), Vector3{0, 120, 0}, 2.0f)
        .SetRelative()
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Incremental);

    Engine::GameObject* holder = Engine::GameObject::Create("Tutorial Hand");
    Engine::Image* image = GalleryUI::Place(GalleryUI::Canvas(), {0, 0}, {170, 210}, "Hand")
                               ->GetGameObject()
                               ->AddComponent<Engine::Image>();
    // If the sprite can't be loaded, the image goes without one and the gestures are still set up.
    if (Engine::Sprite* sprite = Engine::AssetDatabase::Load<Engine::Sprite>("sprites/hand")) {
        image->SetSprite(sprite);
        image->SetPreserveAspect(true);
    }
    // The hand moves over the page and must not catch taps meant for the buttons under it.
    image->SetRaycastTarget(false);
    // The hand swipes from the canvas centre, so it hangs there (not from the top).
    image->GetRectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto* hand = holder->AddComponent<TutorialHandUI>();
    hand->Setup(GalleryUI::Canvas()->GetGameObject()->GetComponent<Engine::RectTransform>(), image);

    // Gestures in three rows, then stop and freeze, then the note shown while frozen: all on the card.
    Engine::Transform* card = GalleryUI::Card({0, 1450}, {1000, 640}, "HAND", "The tutorial hand");
    Ref<TutorialHandUI> h(hand);
    // The opening gesture waits for the first frame, when the hand has woken. The two points are
    // copied, as they are locals of this function.
    GalleryScript::Make("Hand Script")->OnStart([h, left, right] {
        if (h) h->ShowDragDrop(left, right, 700);
    });
    // A gesture is its caption and the call that plays it. show receives the hand as an argument,
    // so the check that the hand still exists stays in one place, the button's handler.
    struct Gesture {
        const char* code;
        const char* fallback;
        std::function<void(TutorialHandUI&)> show;
    };
    const Gesture gestures[] = {
        {"HAND_SWIPE", "Swipe",
         [](TutorialHandUI& t) {
             t.ShowSwipe({-250, 250}, {500, 0}, 700);
         }},
        {"HAND_DRAG", "Drag and drop",
         [left, right](TutorialHandUI& t) { t.ShowDragDrop(left, right, 700); }},
        {"HAND_TAP", "Tap", [middle](TutorialHandUI& t) { t.ShowClick(middle, 1.5f); }},
        {"HAND_WAVE", "Wave", [left](TutorialHandUI& t) { t.ShowSineDraw(left, 600); }},
        {"HAND_LEFT_RIGHT", "Left and right",
         [middle](TutorialHandUI& t) { t.ShowHorizontalSwipe(middle, 600); }},
        {"HAND_UP_DOWN", "Up and down", [middle](TutorialHandUI& t) { t.ShowVerticalSwipe(middle, 600); }},
    };
    // Two columns and three rows: i = 3 gives x 240 and y 265. The last row lies at 380, and the
    // next step of 115 gives the 495 used for Stop and Freeze. The 6 must match the table's
    // length.
    for (int i = 0; i < 6; ++i) {
        const Gesture& g = gestures[i];
        // Copied because the table is a local, gone by the time the button is tapped.
        auto show = g.show;
        GalleryUI::Button(card, {i % 2 == 0 ? -240.0f : 240.0f, 150.0f + 115.0f * float(i / 2)}, {440, 96},
                          g.code, g.fallback, [h, show] {
                              if (h) show(*h);
                          });
    }
    GalleryUI::Button(
        card, {-240, 495}, {440, 96}, "HAND_STOP", "Stop",
        [h] {
            if (h) h->StopTutorial();
        },
        GalleryUI::kMutedInk);
    // The back-and-forth swipes run on real time: they still play while the game is frozen.
    Engine::Text* pauseState = nullptr;
    // Made without a handler, since the handler needs the note that is created next.
    Engine::Button* pause =
        GalleryUI::Button(card, {240, 495}, {440, 96}, "PAUSE_GAME", "Freeze the game", {}, GalleryUI::kWarn);
    pauseState =
        GalleryUI::Localized(card, {0, 590}, {900, 60}, "PAUSE_HINT",
                             "Frozen: only the back-and-forth swipes move", 34, GalleryUI::kMutedInk);
    // Hides the text component alone; its object stays active.
    pauseState->SetEnabled(false);
    Ref<Engine::Text> state(pauseState);
    pause->OnClick().Add([state] {
        // The time scale itself is the state: above 0 a tap freezes the game, at 0 it sets 1
        // again. With no separate flag, nothing can fall out of step when Stage resets the scale.
        const bool freeze = Engine::Time::TimeScale() > 0;
        Engine::Time::SetTimeScale(freeze ? 0.0f : 1.0f);
        if (state) state->SetEnabled(freeze);
    });
}

// A strip of gradient sky with lights that blink and fade each in a rhythm of its own, and the
// screen fader closing and opening.
void FadesAndLights() {
    Engine::Transform* card =
        GalleryUI::Card({0, 930}, {1000, 360}, "FADES", "Gradient, lights and the fader");
    Engine::RectTransform* sky = GalleryUI::Place(card, {0, 160}, {900, 150}, "Gradient");
    // The RawImage is on the object before the gradient component joins it.
    auto* raw = sky->GetGameObject()->AddComponent<Engine::RawImage>();
    raw->SetRaycastTarget(false);
    auto* gradient = sky->GetGameObject()->AddComponent<Bramble::Helper::UI::GradientRawImage>();
    Ref<Bramble::Helper::UI::GradientRawImage> g(gradient);
    // The colours are set on the first frame, after the gradient component has woken.
    GalleryScript::Make("Gradient Script")->OnStart([g] {
        if (g) g->SetColors({0.08f, 0.1f, 0.3f, 1}, {0.55f, 0.3f, 0.65f, 1});
    });
    // x runs from -400 to 400 in steps of 100, and lights 0, 3 and 6 are gold.
    for (int i = 0; i < 9; ++i) {
        Engine::Image* light =
            GalleryUI::Circle(sky->GetTransform(), {-400.0f + 100.0f * float(i), 75}, 46,
                              i % 3 == 0 ? GalleryUI::kGold : Engine::Color{0.85f, 0.95f, 1, 1}, "Light");
        light->GetGameObject()->AddComponent<Bramble::Helper::UI::RandomBlinkFadeLightUI>();
    }
    GalleryUI::Button(card, {0, 300}, {520, 90}, "FADE_OUT_IN", "Fade out and in", [] {
        // Looked up at the tap, because the fader in use may be one made by an earlier page.
        auto* fader = Bramble::Helper::UI::FaderUI::Instance();
        if (!fader) return;
        // The fader is a parameter and not a capture: a coroutine copies its parameters into its
        // frame but reads captures from the lambda object, which is gone once this handler
        // returns.
        auto closeAndOpen = [](Bramble::Helper::UI::FaderUI* f) -> Engine::Routine {
            co_await f->CloseTheater(0.4f);
            co_await f->OpenTheater(0.4f, 0.4f);
        };
        // The routine runs on the fader it drives, so it does not hang on an object of the page.
        fader->StartRoutine(closeAndOpen(fader));
    });
}

}  // namespace

void FadesPage::Build() {
    GalleryUI::Stage();
    // Comes before Hand so that the hand image draws over this card, which spans 750 to 1110 and
    // so lies across the canvas centre at 960, where the hand swipes.
    FadesAndLights();
    Hand();
    GalleryUI::Frame("fades", "PAGE_FADES", "Fades and lights");
}

}  // namespace KitGallery
