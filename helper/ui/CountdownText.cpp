#include "helper/ui/CountdownText.h"

#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"

namespace Bramble::Helper::UI {

void CountdownText::Fields(Engine::Reflector& r) {
    r.Field("_startNumber", _startNumber);
    r.Field("_goText", _goText);
}

void CountdownText::Awake() {
    _textComponent = GetComponent<Engine::Text>();
}

void CountdownText::OnDisable() {
    _running = false;
}

void CountdownText::StartCountdown() {
    if (_running) return;
    _running = true;
    // On an inactive object the routine does not start (the engine says so in the log): nothing
    // runs, so nothing may stay marked running.
    if (!StartRoutine(Countdown())) _running = false;
}

Engine::Routine CountdownText::Countdown() {
    _counter = _startNumber;
    if (Engine::Text* label = _textComponent.Get()) label->SetEnabled(true);
    while (_counter >= 0) {
        if (Engine::Text* label = _textComponent.Get())
            label->SetText(_counter == 0 ? _goText : std::to_string(_counter));
        co_await Engine::WaitForSeconds(1);
        --_counter;
    }
    _onCountdownReached.Invoke();
    if (Engine::Text* label = _textComponent.Get()) label->SetEnabled(false);
    _running = false;
}

}  // namespace Bramble::Helper::UI
