/*
 * Runs the sweep as an endless tween on the cached rect transform and reads progress back from
 * that transform's position, so no separate timer can drift from what is drawn. Awake must find
 * the transform first; without one, OnEnable does nothing and the ratio is 0.
 */
#include "helper/ui/CursorLoopUI.h"

#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UITweens.h"

namespace Bramble::Helper::UI {

void CursorLoopUI::Fields(Engine::Reflector& r) {
    r.Field("_startPos", _startPos);
    r.Field("_endPos", _endPos);
    r.Field("_speed", _speed);
    r.Field("_ease", _ease);
}

void CursorLoopUI::Awake() {
    _rectTransform = GetComponent<Engine::RectTransform>();
}

void CursorLoopUI::OnEnable() {
    Engine::RectTransform* rect = _rectTransform.Get();
    if (!rect) return;
    Engine::UITweens::Kill(rect);
    rect->SetAnchoredPosition(_startPos);
    // Speed-based, so `_speed` is a rate and not a duration: 300 units at 100 take 3 s per leg.
    Engine::UITweens::AnchorPos(rect, _endPos, _speed)
        .SetSpeedBased()
        .SetEase(_ease)
        .SetLoops(-1, Engine::LoopType::Yoyo);
}

void CursorLoopUI::SetSweep(Engine::Vector2 startPos, Engine::Vector2 endPos, float speed,
                            Engine::Ease ease) {
    _startPos = startPos;
    _endPos = endPos;
    _speed = speed;
    _ease = ease;
    if (IsActiveAndEnabled()) OnEnable();
}

float CursorLoopUI::GetRatioX() const {
    const Engine::RectTransform* rect = _rectTransform.Get();
    // Signed, so a leftward sweep also runs 0 to 1: from 200 to -200, x = 100 gives -100 / -400 =
    // 0.25.
    const float span = _endPos.x - _startPos.x;
    if (!rect || span == 0) return 0;
    return (rect->AnchoredPosition().x - _startPos.x) / span;
}

}  // namespace Bramble::Helper::UI
