// TimerUI: a countdown timer in game time with a label of whole seconds left and a fill image that
// empties as the time runs out; raises OnTimerReached once when it ends.
//
//   timer->SetTimer(30);
//   timer->OnTimerReached().Add([] { /* time is up */ });
//   timer->StartTimer();
//
// A 3 s timer shows 2 after its first frame, 1 after one second, 0 after two, and 0 when it ends.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Bramble::Helper::UI {

class TimerUI : public Engine::Component {
public:
    // "_timerText", "_timerFillImage".
    void Fields(Engine::Reflector& r) override;
    void Update() override;

    // Seconds left and seconds at the start.
    void SetTimer(float seconds);
    void StartTimer() { _started = true; }
    bool IsStarted() const { return _started; }
    float SecondsLeft() const { return _timer; }
    // The editor fields, for timers built in code.
    void SetLabels(Engine::Text* timerText, Engine::Image* fillImage) {
        _timerText = timerText;
        _timerFillImage = fillImage;
    }

    Engine::Event<>& OnTimerReached() { return _onTimerReached; }

private:
    void Show(float seconds);

    Engine::Ref<Engine::Text> _timerText;
    Engine::Ref<Engine::Image> _timerFillImage;
    Engine::Event<> _onTimerReached;
    float _timer = 0;
    float _maxTimer = 0;
    bool _started = false;
};

}  // namespace Bramble::Helper::UI
