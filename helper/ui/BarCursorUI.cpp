/*
 * Turns a ratio into an anchored position between two ends and puts a rectangle there, directly or
 * through a tween. Both SetRatio forms record the ratio, stop the earlier move and then look up
 * the rectangle, so the latest call decides where the marker ends.
 */
#include "helper/ui/BarCursorUI.h"

#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UITweens.h"

namespace Bramble::Helper::UI {

void BarCursorUI::Fields(Engine::Reflector& r) {
    r.Field("_horizontal", _horizontal);
    r.Field("_min", _min);
    r.Field("_max", _max);
}

void BarCursorUI::Awake() {
    _rectTransform = GetComponent<Engine::RectTransform>();
}

void BarCursorUI::OnDestroy() {
    _moveTween.Kill();
}

Engine::RectTransform* BarCursorUI::Rect() {
    // A call before the object first woke (an inactive bar set up by its owner) still finds it.
    if (!_rectTransform) _rectTransform = GetComponent<Engine::RectTransform>();
    return _rectTransform.Get();
}

void BarCursorUI::SetRatio(float newRatio, float speed) {
    // Stored before the rectangle is looked up, so GetRatio answers the new ratio even when there
    // is nothing to move.
    _ratio = newRatio;
    _moveTween.Kill();
    Engine::RectTransform* rect = Rect();
    if (!rect) return;
    _moveTween = _horizontal ? Engine::UITweens::AnchorPosX(rect, PlaceOf(newRatio), speed)
                             : Engine::UITweens::AnchorPosY(rect, PlaceOf(newRatio), speed);
    // Makes the tween read its last argument as a speed, not a duration: 100 units at speed 50
    // take 2 seconds.
    _moveTween.SetSpeedBased();
}

void BarCursorUI::SetRatio(float newRatio) {
    _ratio = newRatio;
    _moveTween.Kill();
    Engine::RectTransform* rect = Rect();
    if (!rect) return;
    Engine::Vector2 at = rect->AnchoredPosition();
    (_horizontal ? at.x : at.y) = PlaceOf(newRatio);
    rect->SetAnchoredPosition(at);
}

}  // namespace Bramble::Helper::UI
