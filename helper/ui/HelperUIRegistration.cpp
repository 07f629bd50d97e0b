/*
 * Fills the component registry in one pass, tying each widget type to the string that scene files
 * use for it and, where given, to methods that can be called by name. The strings are separate
 * from the C++ identifiers: renaming a class or method in code leaves files readable as long as
 * its string stays, while changing a string cuts off the files that use the old one. A new widget
 * needs its own line here before a file can name it.
 */
#include "helper/ui/HelperUIRegistration.h"

#include "helper/ui/BarCursorUI.h"
#include "helper/ui/BarUI.h"
#include "helper/ui/CountdownText.h"
#include "helper/ui/CurrencyPanel.h"
#include "helper/ui/CurrencyParticle.h"
#include "helper/ui/CursorLoopUI.h"
#include "helper/ui/FaderUI.h"
#include "helper/ui/GradientRawImage.h"
#include "helper/ui/InstagramPost.h"
#include "helper/ui/LeaderboardInstanceUI.h"
#include "helper/ui/LeaderboardUI.h"
#include "helper/ui/RandomBlinkFadeLightUI.h"
#include "helper/ui/RatioBarVertical.h"
#include "helper/ui/RatioPlacerUI.h"
#include "helper/ui/SmoothNumberText.h"
#include "helper/ui/TextPoint.h"
#include "helper/ui/TimerUI.h"
#include "helper/ui/TutorialHandUI.h"
#include "helper/ui/dialogue/DialogueChoice.h"
#include "helper/ui/dialogue/DialogueManager.h"
#include "helper/ui/dialogue/DialogueQuestion.h"
#include "helper/ui/dialogue/DialogueRaw.h"
#include "platform/data/ComponentRegistry.h"

namespace Bramble::Helper::UI {

void RegisterHelperUIComponents() {
    // Each widget registers here under its class name, with the methods scene files may wire.
    using Engine::ComponentRegistry;

    // Fades, lights and the tutorial hand.
    ComponentRegistry::Register<FaderUI>("FaderUI");
    // Only the rebuild is wired, not SetColors: a click can refresh the gradient from the stored
    // colours but cannot pass new ones.
    ComponentRegistry::Register<GradientRawImage>("GradientRawImage")
        .Method("UpdateImage", &GradientRawImage::UpdateImage);
    // Registered without methods: a scene file can place this component, but has no call on it to
    // wire.
    ComponentRegistry::Register<RandomBlinkFadeLightUI>("RandomBlinkFadeLightUI");
    ComponentRegistry::Register<TutorialHandUI>("TutorialHandUI")
        .Method("StopTutorial", &TutorialHandUI::StopTutorial);

    // Bars, cursors and timers.
    ComponentRegistry::Register<BarUI>("BarUI").Method("SetRatio",
                                                       static_cast<void (BarUI::*)(float)>(&BarUI::SetRatio));
    // The cast fixes the signature to void(float), so the address names exactly one function even
    // where SetRatio has several overloads.
    ComponentRegistry::Register<BarCursorUI>("BarCursorUI")
        .Method("SetRatio", static_cast<void (BarCursorUI::*)(float)>(&BarCursorUI::SetRatio));
    ComponentRegistry::Register<CursorLoopUI>("CursorLoopUI");
    // The plain address is enough while SetRatio has a single signature here; adding an overload
    // would call for a cast like the ones above.
    ComponentRegistry::Register<RatioBarVertical>("RatioBarVertical")
        .Method("SetRatio", &RatioBarVertical::SetRatio);
    ComponentRegistry::Register<RatioPlacerUI>("RatioPlacerUI")
        .Method("SetImageActive", &RatioPlacerUI::SetImageActive);
    // Method calls chain, so several names can hang on one registration.
    ComponentRegistry::Register<TimerUI>("TimerUI")
        .Method("SetTimer", &TimerUI::SetTimer)
        .Method("StartTimer", &TimerUI::StartTimer);
    ComponentRegistry::Register<CountdownText>("CountdownText")
        .Method("StartCountdown", &CountdownText::StartCountdown);

    // Numbers and currencies.
    ComponentRegistry::Register<SmoothNumberText>("SmoothNumberText")
        .Method("SetPoints", &SmoothNumberText::SetPoints)
        .Method("SetPointsInstantly", &SmoothNumberText::SetPointsInstantly);
    ComponentRegistry::Register<CurrencyPanel>("CurrencyPanel");
    ComponentRegistry::Register<CurrencyParticle>("CurrencyParticle");
    ComponentRegistry::Register<TextPoint>("TextPoint")
        .Method("SetText", &TextPoint::SetText)
        .Method("SetTextActive", &TextPoint::SetTextActive);

    // Social screens.
    ComponentRegistry::Register<InstagramPost>("InstagramPost")
        .Method("Show", &InstagramPost::Show)
        .Method("Hide", &InstagramPost::Hide)
        .Method("Sipsak", &InstagramPost::Sipsak)
        .Method("UpdateInstagramImage", &InstagramPost::UpdateInstagramImage);
    // The board and its row are registered separately because the board finds the row component on
    // each copy of its template: a template read from a file must be able to name the row type
    // too.
    ComponentRegistry::Register<LeaderboardUI>("LeaderboardUI");
    ComponentRegistry::Register<LeaderboardInstanceUI>("LeaderboardInstanceUI");

    // Dialogue.
    using namespace Dialogue;
    // The directive above lets the dialogue types go unqualified; their registered names carry no
    // namespace either, so they must not clash with the other widgets' names.
    ComponentRegistry::Register<DialogueManager>("DialogueManager");
    ComponentRegistry::Register<DialogueRaw>("DialogueRaw")
        .Method("OnArrowClick", &DialogueRaw::OnArrowClick);
    ComponentRegistry::Register<DialogueQuestion>("DialogueQuestion");
    ComponentRegistry::Register<DialogueChoice>("DialogueChoice")
        .Method("OnChoiceClick", &DialogueChoice::OnChoiceClick);
}

}  // namespace Bramble::Helper::UI
