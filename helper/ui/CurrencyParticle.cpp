/*
 * Flies one icon by a routine that awaits a delay and two tweens in turn. Init has to come before
 * Travel, because it caches the rectangle and image that the flight uses; the target has to be set
 * before the second leg begins. The icon is hidden again on landing, ready for another Travel.
 */
#include "helper/ui/CurrencyParticle.h"

#include "platform/core/Random.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UITweens.h"

namespace Bramble::Helper::UI {

void CurrencyParticle::Init() {
    _rectTransform = GetComponent<Engine::RectTransform>();
    _image = GetComponent<Engine::Image>();
    if (Engine::Image* image = _image.Get()) image->SetEnabled(false);
    GetTransform()->SetLocalRotation(Engine::Quaternion::identity());
    if (Engine::RectTransform* rect = _rectTransform.Get()) {
        Engine::Vector3 at = rect->AnchoredPosition3D();
        at.z = 0;
        rect->SetAnchoredPosition3D(at);
    }
}

void CurrencyParticle::Travel(Engine::Vector2 firstPosition) {
    // The routine is stopped before its tween is completed; otherwise completing the tween could
    // let the old flight go on to its next leg or report an arrival.
    if (_travelCo.IsRunning()) StopRoutine(_travelCo);
    if (Engine::RectTransform* rect = _rectTransform.Get()) Engine::UITweens::Complete(rect);
    _travelCo = StartRoutine(Fly(firstPosition));
}

Engine::Routine CurrencyParticle::Fly(Engine::Vector2 firstPosition) {
    // The icons of one burst leave one after another.
    co_await Engine::WaitForSeconds(Engine::Random::Range(0.0f, 0.1f));
    Engine::RectTransform* rect = _rectTransform.Get();
    if (!rect) co_return;
    if (Engine::Image* image = _image.Get()) image->SetEnabled(true);
    rect->SetAnchoredPosition(firstPosition);
    // A random point within 100 units of the start, so the icons of a burst scatter before they
    // converge. With the delay and both legs, a flight lasts roughly 0.7 to 1.3 seconds.
    const Engine::Vector2 pop = firstPosition + Engine::Random::InsideUnitCircle() * 100.0f;
    co_await Engine::UITweens::AnchorPos(rect, pop, Engine::Random::Range(0.35f, 0.6f));
    co_await Engine::UITweens::AnchorPos(rect, _targetPosition, Engine::Random::Range(0.35f, 0.6f))
        .SetEase(Engine::Ease::InSine);
    if (Engine::Image* image = _image.Get()) image->SetEnabled(false);
    _onArrived.Invoke();
}

}  // namespace Bramble::Helper::UI
