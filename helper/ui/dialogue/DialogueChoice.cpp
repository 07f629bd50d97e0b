/*
 * Runs one answer of a dialogue: it grows in, pulses while it waits, and reports its index when
 * clicked. Show starts the grow-and-pulse routine; a click or Hide stops it. These paths all
 * return the panel to one resting scale, which must be read before Show changes it.
 */
#include "helper/ui/dialogue/DialogueChoice.h"

#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/UITweens.h"

namespace Bramble::Helper::UI::Dialogue {

void DialogueChoice::Fields(Engine::Reflector& r) {
    r.Field("_choicePanel", _choicePanel);
    r.Field("_choiceText", _choiceText);
    r.Field("_choiceIndex", _choiceIndex);
}

void DialogueChoice::Awake() {
    TakeRestingScale();
    if (Engine::RectTransform* panel = _choicePanel.Get())
        if (Engine::Button* button = panel->GetComponent<Engine::Button>()) {
            Engine::Ref<DialogueChoice> self(this);
            button->OnClick().Add([self] {
                if (DialogueChoice* c = self.Get()) c->OnChoiceClick();
            });
        }
}

// Called from Awake and Show, whichever comes first. Reading once matters, because a later read
// could catch the panel halved by Show or in the middle of a punch.
void DialogueChoice::TakeRestingScale() {
    if (_restingScaleTaken) return;
    _restingScaleTaken = true;
    if (Engine::RectTransform* panel = _choicePanel.Get()) _panelScale = panel->GetTransform()->LocalScale();
}

bool DialogueChoice::IsShown() const {
    const Engine::RectTransform* panel = _choicePanel.Get();
    return panel && panel->GetGameObject()->ActiveInHierarchy();
}

void DialogueChoice::OnChoiceClick() {
    // While the flag is set, further clicks neither bounce nor raise the event, so a double click
    // reports one choice.
    if (_alreadyChoiced) return;
    _alreadyChoiced = true;
    Bounce();
    _onClick.Invoke(_choiceIndex);
}

void DialogueChoice::Bounce() {
    // Ends the pulse loop too, so no pulse lands on top of the bounce; the next Show starts it
    // again.
    StopAllRoutines();
    Engine::RectTransform* panel = _choicePanel.Get();
    if (!panel) return;
    Engine::UITweens::Complete(panel);
    // Puts the panel at rest before the punch, even if the click came while it was still growing.
    panel->GetTransform()->SetLocalScale(_panelScale);
    Engine::Tweens::PunchScale(panel->GetTransform(), {0.2f, 0.2f, 0.2f}, 0.2f, 6, 1);
}

void DialogueChoice::SetText(std::string text) {
    if (Engine::Text* label = _choiceText.Get()) label->SetText(std::move(text));
}

void DialogueChoice::Show(float duration) {
    TakeRestingScale();
    Engine::RectTransform* panel = _choicePanel.Get();
    if (!panel) return;
    StopAllRoutines();
    panel->GetGameObject()->SetActive(true);
    // An older tween would fight the new growth over the scale, so it goes before the panel is set
    // to half size.
    Engine::UITweens::Kill(panel);
    panel->GetTransform()->SetLocalScale(_panelScale * 0.5f);
    StartRoutine(GrowAndPulse(duration));
}

Engine::Routine DialogueChoice::GrowAndPulse(float duration) {
    Engine::RectTransform* panel = _choicePanel.Get();
    if (!panel) co_return;
    co_await Engine::Tweens::Scale(panel->GetTransform(), _panelScale, duration);
    // Answers pulse in turn: the first a second after they have grown, each next one a second later.
    co_await Engine::WaitForSeconds(1);
    // With index 2 the first pulse comes 1 + 2 = 3 s after the growth ends, then one every 2 s.
    co_await Engine::WaitForSeconds(_choiceIndex);
    for (;;) {
        if (!(panel = _choicePanel.Get())) co_return;
        Engine::Tweens::PunchScale(panel->GetTransform(), {0.1f, 0.1f, 0.1f}, 0.4f, 6, 1);
        co_await Engine::WaitForSeconds(2);
    }
}

void DialogueChoice::Hide() {
    StopAllRoutines();
    Engine::RectTransform* panel = _choicePanel.Get();
    if (!panel) return;
    Engine::UITweens::Kill(panel);
    // Hiding may interrupt a growth or a pulse, so the scale is reset for whoever activates the
    // panel next.
    panel->GetTransform()->SetLocalScale(_panelScale);
    panel->GetGameObject()->SetActive(false);
}

}  // namespace Bramble::Helper::UI::Dialogue
