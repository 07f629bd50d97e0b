// DialogueRaw: the plain message panel: a message and a pulsing "continue" arrow; a tap on the arrow
// is the player's reaction. The panel's and the arrow's scales as the scene made them are their
// resting scales, taken once: every show grows the panel to them and every hide gives them back,
// however often the dialogue is shown.
#pragma once

#include "helper/ui/dialogue/DialogueBase.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace Bramble::Helper::UI::Dialogue {

class DialogueRaw : public DialogueBase {
public:
    // The base's fields, "_dialoguePanel", "_arrowButton".
    void Fields(Engine::Reflector& r) override;
    // Takes the resting scales and listens to the arrow's clicks.
    void Awake() override;
    void OnDestroy() override;
    // The editor fields, for panels built in code (inside a World::ConstructionScope, so that the
    // panel takes its resting scales and the arrow's clicks when it wakes).
    void SetParts(Engine::RectTransform* dialoguePanel, Engine::Button* arrowButton) {
        _dialoguePanel = dialoguePanel;
        _arrowButton = arrowButton;
    }

    // Starts the arrow's pulse and grows the panel from a fifth of its size over _showDuration.
    Engine::Routine Show() override;
    // Stops the pulse (the arrow back at rest) and shrinks the panel to 0.3 of its size over half
    // _showDuration, then deactivates it at its resting scale.
    Engine::Routine Hide() override;

    // The player's tap on the arrow (also what a scene file wires to the button).
    void OnArrowClick() { _interacted = true; }

private:
    void TakeRestingScales();

    Engine::Ref<Engine::RectTransform> _dialoguePanel;
    Engine::Ref<Engine::Button> _arrowButton;
    Engine::Vector3 _panelScale{1, 1, 1};
    Engine::Vector3 _arrowScale{1, 1, 1};
    bool _restingScalesTaken = false;
};

}  // namespace Bramble::Helper::UI::Dialogue
