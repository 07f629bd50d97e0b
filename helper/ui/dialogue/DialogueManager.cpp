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
    DialogueBase* current = _currentDialogue.Get();
    if (!current) co_return;
    const int shows = _shows;
    co_await current->Hide();
    if (shows != _shows) co_return;  // shown again meanwhile: leave the new dialogue up
    if ((current = _currentDialogue.Get())) current->DialogueReset();
    DisableAllPanels();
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
