/*
 * Runs the question panel through its show and hide routines and records the player's answer. Show
 * grows the panel and then the answers; Hide takes the answers away first and then shrinks the
 * panel. Both take a number from BeginTransition and check it with IsLatest after their tween, so
 * the one begun last decides how the panel ends up. SetChoicesTexts must come before Show, because
 * it fixes how many answers ShowChoices grows.
 */
#include "helper/ui/dialogue/DialogueQuestion.h"

#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"

namespace Bramble::Helper::UI::Dialogue {

void DialogueQuestion::Fields(Engine::Reflector& r) {
    DialogueBase::Fields(r);
    r.Field("_questionPanel", _questionPanel);
    r.Field("_choices", _choices);
}

void DialogueQuestion::Awake() {
    TakeRestingScale();
    // Until SetChoicesTexts is called, every answer counts as used.
    _usedChoices = _choices.size();
    for (const Engine::Ref<DialogueChoice>& c : _choices)
        if (DialogueChoice* choice = c.Get()) choice->OnClick().Add(this, &DialogueQuestion::OnAnswer);
}

void DialogueQuestion::OnDestroy() {
    for (const Engine::Ref<DialogueChoice>& c : _choices)
        if (DialogueChoice* choice = c.Get()) choice->OnClick().Remove(this, &DialogueQuestion::OnAnswer);
}

// Awake and Show both call this and the first call wins: a later reading could catch the panel in
// mid-tween and make a shrunken scale the resting one.
void DialogueQuestion::TakeRestingScale() {
    if (_restingScaleTaken) return;
    _restingScaleTaken = true;
    if (Engine::RectTransform* panel = _questionPanel.Get())
        _panelScale = panel->GetTransform()->LocalScale();
}

// A tap on another answer overwrites the earlier one: with correct index 0, taps reporting 0 and
// then 1 leave index 1 and false.
void DialogueQuestion::OnAnswer(int choiceIndex) {
    _interacted = true;
    _choicedIndex = choiceIndex;
    _answeredCorrect = choiceIndex == _correctAnswerIndex;
}

void DialogueQuestion::SetChoicesTexts(const std::vector<std::string>& texts) {
    // Three texts for four choices give 3, so the fourth stays hidden; five texts for four choices
    // give 4, which keeps i inside both lists.
    _usedChoices = std::min(texts.size(), _choices.size());
    for (size_t i = 0; i < _usedChoices; ++i)
        if (DialogueChoice* choice = _choices[i].Get()) choice->SetText(texts[i]);
}

void DialogueQuestion::ShowChoices() {
    for (size_t i = 0; i < _choices.size(); ++i)
        if (DialogueChoice* choice = _choices[i].Get()) {
            if (i < _usedChoices)
                choice->Show(_showDuration);
            else
                choice->Hide();
        }
}

void DialogueQuestion::HideChoices() {
    for (const Engine::Ref<DialogueChoice>& c : _choices)
        if (DialogueChoice* choice = c.Get()) choice->Hide();
}

void DialogueQuestion::DialogueReset() {
    DialogueBase::DialogueReset();
    // A tapped answer ignores further taps until its Reset, so without this loop it would stay
    // dead in the next question.
    for (const Engine::Ref<DialogueChoice>& c : _choices)
        if (DialogueChoice* choice = c.Get()) choice->Reset();
}

Engine::Routine DialogueQuestion::Show() {
    TakeRestingScale();
    const int show = BeginTransition();
    Engine::RectTransform* panel = _questionPanel.Get();
    if (!panel) co_return;
    // Answers left showing (by the scene, or by a hide that a show cut short) wait for the panel.
    HideChoices();
    panel->GetGameObject()->SetActive(true);
    // A tween still running would go on writing the scale against the new one, so it is finished
    // before the start scale is set.
    Engine::UITweens::Complete(panel);
    panel->GetTransform()->SetLocalScale(_panelScale * 0.2f);
    co_await Engine::Tweens::Scale(panel->GetTransform(), _panelScale, _showDuration);
    // A Hide, or a newer Show, during the grow-in has the say about the answers now.
    if (!IsLatest(show) || !_questionPanel) co_return;
    ShowChoices();
}

Engine::Routine DialogueQuestion::Hide() {
    Engine::RectTransform* panel = _questionPanel.Get();
    if (!panel) co_return;
    const int hide = BeginTransition();
    Engine::UITweens::Complete(panel);
    HideChoices();
    co_await Engine::Tweens::Scale(panel->GetTransform(), _panelScale * 0.3f, _showDuration * 0.5f);
    // The panel may have been destroyed during the wait, so its pointer is read again from the Ref
    // before use.
    if (!IsLatest(hide) || !(panel = _questionPanel.Get())) co_return;  // a Show came meanwhile: it wins
    panel->GetGameObject()->SetActive(false);
    panel->GetTransform()->SetLocalScale(_panelScale);
}

}  // namespace Bramble::Helper::UI::Dialogue
