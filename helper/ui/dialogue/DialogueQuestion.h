// DialogueQuestion: the question panel: a message with a row of answer buttons (DialogueChoice).
// The panel grows in first, then the answers; the first tap on an answer is the player's reaction,
// and the last answer tapped is the one reported. Answers beyond the texts given stay hidden.
#pragma once

#include <string>
#include <vector>

#include "helper/ui/dialogue/DialogueBase.h"
#include "helper/ui/dialogue/DialogueChoice.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/ui/RectTransform.h"

namespace Bramble::Helper::UI::Dialogue {

class DialogueQuestion : public DialogueBase {
public:
    // The base's fields, "_questionPanel", "_choices".
    void Fields(Engine::Reflector& r) override;
    // Takes the panel's resting scale and listens to every answer.
    void Awake() override;
    // Stops listening: answers may live on (elsewhere in the scene) after the panel is gone.
    void OnDestroy() override;
    // The editor fields, for panels built in code (inside a World::ConstructionScope, so that the
    // panel listens to its answers when it wakes).
    void SetParts(Engine::RectTransform* questionPanel, const std::vector<DialogueChoice*>& choices) {
        _questionPanel = questionPanel;
        _choices.assign(choices.begin(), choices.end());
    }

    // Choice i shows texts[i]; choices without a text are left out of the next ShowChoices. Texts
    // beyond the choices are ignored.
    void SetChoicesTexts(const std::vector<std::string>& texts);
    void SetCorrectAnswer(int index) { _correctAnswerIndex = index; }
    // The index the tapped answer reported; -1 before any tap.
    int GetChoicedIndex() const { return _choicedIndex; }
    bool IsAnswerCorrect() const { return _answeredCorrect; }

    // Grows in every answer that has a text, over _showDuration; hides the others.
    void ShowChoices();
    void HideChoices();

    void DialogueReset() override;
    // Grows the panel from a fifth of its size, then the answers.
    Engine::Routine Show() override;
    // Hides the answers, shrinks the panel to 0.3 of its size over half _showDuration and
    // deactivates it at its resting scale.
    Engine::Routine Hide() override;

    const std::vector<Engine::Ref<DialogueChoice>>& Choices() const { return _choices; }

private:
    void OnAnswer(int choiceIndex);
    void TakeRestingScale();

    Engine::Ref<Engine::RectTransform> _questionPanel;
    std::vector<Engine::Ref<DialogueChoice>> _choices;
    int _correctAnswerIndex = 0;
    int _choicedIndex = -1;
    bool _answeredCorrect = false;
    size_t _usedChoices = 0;
    Engine::Vector3 _panelScale{1, 1, 1};
    bool _restingScaleTaken = false;
};

}  // namespace Bramble::Helper::UI::Dialogue
