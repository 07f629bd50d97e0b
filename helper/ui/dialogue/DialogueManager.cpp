#include "helper/ui/dialogue/DialogueManager.h"

#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"

namespace Bramble::Helper::UI::Dialogue {

void DialogueManager::Fields(Engine::Reflector& r) {
    r.Field("_questionDialogue", _questionDialogue);
    r.Field("_rawDialogue", _rawDialogue);
}

Engine::Routine DialogueManager::ShowRaw(std::string content) {
    DialogueRaw* raw = _rawDialogue.Get();
    if (!raw) co_return;
    ++_shows;
    ResetIfHiding(raw);
    raw->GetGameObject()->SetActive(true);
    raw->SetContentText(std::move(content));
    _currentDialogue = raw;
    co_await raw->Show();
}

Engine::Routine DialogueManager::ShowQuestion(std::string question, int correctChoiceIndex,
                                              std::vector<std::string> choices) {
    DialogueQuestion* panel = _questionDialogue.Get();
    if (!panel) co_return;
    ++_shows;
    ResetIfHiding(panel);
    panel->GetGameObject()->SetActive(true);
    panel->SetContentText(std::move(question));
    panel->SetCorrectAnswer(correctChoiceIndex);
    panel->SetChoicesTexts(choices);
    _currentDialogue = panel;
    co_await panel->Show();
}

Engine::Routine DialogueManager::WaitForInteract() {
    if (DialogueBase* current = _currentDialogue.Get()) co_await current->WaitForInteract();
}

Engine::Routine DialogueManager::HideCurrentDialogue() {
    const Engine::Ref<DialogueBase> hidden = _currentDialogue;
    if (!hidden) co_return;
    const int shows = _shows;
    _hiding = hidden;
    co_await hidden->Hide();
    if (_hiding.Get() == hidden.Get()) _hiding = nullptr;
    DialogueBase* current = hidden.Get();
    if (!current) co_return;  // gone meanwhile
    if (shows != _shows) {
        // Shown again meanwhile: that show has the panels. The dialogue hidden is done with all the
        // same, unless it is the one shown again (whose show has reset it already).
        if (current != _currentDialogue.Get()) current->DialogueReset();
        co_return;
    }
    current->DialogueReset();
    DisableAllPanels();
}

void DialogueManager::ResetIfHiding(DialogueBase* dialogue) {
    // Shown while its hide still runs: that hide will not reset it, so the show does, as a hide that
    // had ended would have before it.
    if (_hiding.Get() != dialogue) return;
    dialogue->DialogueReset();
    _hiding = nullptr;
}

void DialogueManager::DisableAllPanels() {
    if (DialogueQuestion* question = _questionDialogue.Get()) question->GetGameObject()->SetActive(false);
    if (DialogueRaw* raw = _rawDialogue.Get()) raw->GetGameObject()->SetActive(false);
}

void DialogueManager::SetContentFontSize(int fontSize) {
    if (DialogueBase* current = _currentDialogue.Get()) current->SetContentFontSize(fontSize);
}

bool DialogueManager::IsQuestionAnswerCorrect() const {
    const DialogueQuestion* question = _questionDialogue.Get();
    return question && question->IsAnswerCorrect();
}

int DialogueManager::GetChoiceIndex() const {
    const DialogueQuestion* question = _questionDialogue.Get();
    return question ? question->GetChoicedIndex() : -1;
}

}  // namespace Bramble::Helper::UI::Dialogue
