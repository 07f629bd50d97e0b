// DialogueChoice: one answer button of a DialogueQuestion: it grows in, pulses now and then to
// invite a tap (answer n first pulses n seconds after answer 0), and bounces when tapped. The first
// tap raises OnClick with its _choiceIndex; later taps are ignored until Reset.
//
// The panel's scale as the scene made it is its resting scale, taken once: growing, pulsing and
// bouncing all come back to it.
#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Bramble::Helper::UI::Dialogue {

class DialogueChoice : public Engine::Component {
public:
    // "_choicePanel", "_choiceText", "_choiceIndex".
    void Fields(Engine::Reflector& r) override;
    // Takes the resting scale and listens to a button on the panel, when there is one.
    void Awake() override;
    // The editor fields, for answers built in code (inside a World::ConstructionScope).
    void SetParts(Engine::RectTransform* choicePanel, Engine::Text* choiceText, int choiceIndex) {
        _choicePanel = choicePanel;
        _choiceText = choiceText;
        _choiceIndex = choiceIndex;
    }

    // The player's tap (also what a scene file wires to the button).
    void OnChoiceClick();
    // Stops the pulse and punches the panel.
    void Bounce();
    void SetText(std::string text);
    // Activates the panel and grows it from half its size over duration, then starts the pulse.
    void Show(float duration);
    // Stops growing and pulsing and deactivates the panel at its resting scale.
    void Hide();
    // Makes the answer tappable again.
    void Reset() { _alreadyChoiced = false; }

    int ChoiceIndex() const { return _choiceIndex; }
    bool AlreadyChoiced() const { return _alreadyChoiced; }
    bool IsShown() const;
    Engine::RectTransform* Panel() const { return _choicePanel.Get(); }
    Engine::Event<int>& OnClick() { return _onClick; }

private:
    void TakeRestingScale();
    Engine::Routine GrowAndPulse(float duration);

    Engine::Ref<Engine::RectTransform> _choicePanel;
    Engine::Ref<Engine::Text> _choiceText;
    int _choiceIndex = 0;
    Engine::Event<int> _onClick;
    bool _alreadyChoiced = false;
    Engine::Vector3 _panelScale{1, 1, 1};
    bool _restingScaleTaken = false;
};

}  // namespace Bramble::Helper::UI::Dialogue
