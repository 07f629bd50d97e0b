// CountdownText: a start counter on its own label: shows 3, 2, 1 and then "GO!", a second each in
// game time, raises OnCountdownReached and hides the label.
#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace Bramble::Helper::UI {

class CountdownText : public Engine::Component {
public:
    // "_startNumber", "_goText".
    void Fields(Engine::Reflector& r) override;
    void Awake() override;
    // The countdown's routine ends with the object's deactivation: a later StartCountdown starts
    // a new one instead of finding the old one still marked running.
    void OnDisable() override;

    // Starts the countdown unless one is running (or the object is inactive, where it cannot run).
    void StartCountdown();
    bool IsRunning() const { return _running; }

    void SetGoText(std::string text) { _goText = std::move(text); }
    void SetStartNumber(int number) { _startNumber = number; }
    Engine::Event<>& OnCountdownReached() { return _onCountdownReached; }

private:
    Engine::Routine Countdown();

    int _startNumber = 3;
    std::string _goText = "GO!";
    Engine::Ref<Engine::Text> _textComponent;
    int _counter = 0;
    bool _running = false;
    Engine::Event<> _onCountdownReached;
};

}  // namespace Bramble::Helper::UI
