// DialogueManager: the scene's entry to the dialogue system (one per scene,
// DialogueManager::Instance()). A game's routine shows a message or a question, waits for the
// player, reads the answer and hides the panel, waiting for each step:
//
//   Routine Quiz::Run() {
//       auto* dialogue = DialogueManager::Instance();
//       co_await dialogue->ShowQuestion("Which colour is the sky?", 0, {"Blue", "Green", "Red"});
//       co_await dialogue->WaitForInteract();
//       bool right = dialogue->IsQuestionAnswerCorrect();
//       co_await dialogue->HideCurrentDialogue();
//   }
//
// Steps that need a dialogue do nothing while none has been shown (or its panel is gone); a show
// that comes while a hide runs wins, and the hide then leaves both panels alone. Either way the
// reaction to the dialogue hidden is forgotten, so the next one waits for a reaction of its own.
#pragma once

#include <string>
#include <vector>

#include "helper/LocalSingleton.h"
#include "helper/ui/dialogue/DialogueBase.h"
#include "helper/ui/dialogue/DialogueQuestion.h"
#include "helper/ui/dialogue/DialogueRaw.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace Bramble::Helper::UI::Dialogue {

class DialogueManager : public LocalSingleton<DialogueManager> {
public:
    // "_questionDialogue", "_rawDialogue".
    void Fields(Engine::Reflector& r) override;
    // The editor fields, for scenes built in code.
    void SetDialogues(DialogueQuestion* questionDialogue, DialogueRaw* rawDialogue) {
        _questionDialogue = questionDialogue;
        _rawDialogue = rawDialogue;
    }

    // Shows the plain panel with the message; ends when it has grown in.
    Engine::Routine ShowRaw(std::string content);
    // Shows the question panel with its answers; ends when the panel has grown in.
    Engine::Routine ShowQuestion(std::string question, int correctChoiceIndex,
                                 std::vector<std::string> choices);
    // Ends one frame after the player has reacted to the current dialogue.
    Engine::Routine WaitForInteract();
    // Hides the current dialogue, resets its reaction and deactivates both panels.
    Engine::Routine HideCurrentDialogue();
    void DisableAllPanels();

    void SetContentFontSize(int fontSize);
    bool IsQuestionAnswerCorrect() const;
    // The index of the answer tapped; -1 before any tap or without a question panel.
    int GetChoiceIndex() const;

    DialogueBase* CurrentDialogue() const { return _currentDialogue.Get(); }
    DialogueRaw* RawDialogue() const { return _rawDialogue.Get(); }
    DialogueQuestion* QuestionDialogue() const { return _questionDialogue.Get(); }

private:
    void ResetIfHiding(DialogueBase* dialogue);

    Engine::Ref<DialogueQuestion> _questionDialogue;
    Engine::Ref<DialogueRaw> _rawDialogue;
    Engine::Ref<DialogueBase> _currentDialogue;
    int _shows = 0;
    // The dialogue a HideCurrentDialogue is shrinking, until it ends or a show takes the dialogue up.
    Engine::Ref<DialogueBase> _hiding;
};

}  // namespace Bramble::Helper::UI::Dialogue
