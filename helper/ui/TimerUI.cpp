#include "helper/ui/TimerUI.h"

#include <string>

#include "platform/data/Reflector.h"
#include "platform/time/Time.h"

namespace Bramble::Helper::UI {

void TimerUI::Fields(Engine::Reflector& r) {
    r.Field("_timerText", _timerText);
    r.Field("_timerFillImage", _timerFillImage);
}

void TimerUI::SetTimer(float seconds) {
    _timer = seconds;
    _maxTimer = seconds;
}

void TimerUI::Show(float seconds) {
    if (Engine::Text* label = _timerText.Get()) label->SetText(std::to_string(static_cast<int>(seconds)));
}

void TimerUI::Update() {
    if (!_started) return;
    _timer -= Engine::Time::DeltaTime();
    // A timer started without SetTimer has no length to show a share of: it reads empty.
    if (Engine::Image* fill = _timerFillImage.Get())
        fill->SetFillAmount(_maxTimer > 0 ? _timer / _maxTimer : 0);
    Show(_timer);
    if (_timer <= 0.001f) {
        _timer = 0;
        Show(0);
        _started = false;
        _onTimerReached.Invoke();
    }
}

}  // namespace Bramble::Helper::UI
