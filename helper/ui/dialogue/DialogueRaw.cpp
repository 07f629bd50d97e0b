/*
 * Animates the message panel and its arrow. Show starts the arrow's endless pulse and grows the
 * panel; Hide stops the pulse and shrinks the panel. Each begins a new transition, which is how a
 * Hide that wakes after its tween learns that a Show has overtaken it. A tap on the arrow sets the
 * reaction flag kept in the base.
 */
#include "helper/ui/dialogue/DialogueRaw.h"

#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"

namespace Bramble::Helper::UI::Dialogue {

void DialogueRaw::Fields(Engine::Reflector& r) {
    DialogueBase::Fields(r);
    r.Field("_dialoguePanel", _dialoguePanel);
    r.Field("_arrowButton", _arrowButton);
}

void DialogueRaw::Awake() {
    TakeRestingScales();
    if (Engine::Button* arrow = _arrowButton.Get()) {
        // The handler is not removed in OnDestroy and the arrow may outlive this dialogue, so it
        // holds a Ref, which reads as null once the dialogue is gone, instead of a bare this.
        Engine::Ref<DialogueRaw> self(this);
        arrow->OnClick().Add([self] {
            if (DialogueRaw* d = self.Get()) d->OnArrowClick();
        });
    }
}

void DialogueRaw::TakeRestingScales() {
    if (_restingScalesTaken) return;
    _restingScalesTaken = true;
    if (Engine::RectTransform* panel = _dialoguePanel.Get())
        _panelScale = panel->GetTransform()->LocalScale();
    if (Engine::Button* arrow = _arrowButton.Get()) _arrowScale = arrow->GetTransform()->LocalScale();
}

void DialogueRaw::OnDestroy() {
    // The pulse has no end of its own, so it would keep running on an arrow that lives on.
    if (Engine::Button* arrow = _arrowButton.Get()) Engine::Tweens::Kill(arrow->GetTransform());
}

Engine::Routine DialogueRaw::Show() {
    TakeRestingScales();
    // The number is not kept, as nothing follows the grow-in; the call only makes a running Hide
    // outdated.
    BeginTransition();
    if (Engine::Button* arrow = _arrowButton.Get()) {
        Engine::Transform* t = arrow->GetTransform();
        // After a Show without a Hide the arrow may stand at 1.1 of its size; a pulse begun there
        // would swing from 1.1 to 1.2 instead of 1 to 1.2, beside the old one.
        Engine::Tweens::Kill(t);
        t->SetLocalScale(_arrowScale);
        Engine::Tweens::Scale(t, _arrowScale * 1.2f, 0.6f).SetLoops(-1, Engine::LoopType::Yoyo);
    }
    Engine::RectTransform* panel = _dialoguePanel.Get();
    if (!panel) co_return;
    panel->GetGameObject()->SetActive(true);
    Engine::UITweens::Complete(panel);
    panel->GetTransform()->SetLocalScale(_panelScale * 0.2f);
    co_await Engine::Tweens::Scale(panel->GetTransform(), _panelScale, _showDuration);
}

Engine::Routine DialogueRaw::Hide() {
    // The arrow comes before the panel check, so its pulse stops even when there is no panel.
    if (Engine::Button* arrow = _arrowButton.Get()) {
        Engine::Tweens::Kill(arrow->GetTransform());
        arrow->GetTransform()->SetLocalScale(_arrowScale);
    }
    Engine::RectTransform* panel = _dialoguePanel.Get();
    if (!panel) co_return;
    const int hide = BeginTransition();
    Engine::UITweens::Complete(panel);  // a grow still running ends at the resting scale
    co_await Engine::Tweens::Scale(panel->GetTransform(), _panelScale * 0.3f, _showDuration * 0.5f);
    if (!IsLatest(hide) || !(panel = _dialoguePanel.Get())) co_return;  // a Show came meanwhile: it wins
    panel->GetGameObject()->SetActive(false);
    panel->GetTransform()->SetLocalScale(_panelScale);
}

}  // namespace Bramble::Helper::UI::Dialogue
