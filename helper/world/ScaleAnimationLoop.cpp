#include "helper/world/ScaleAnimationLoop.h"

#include "platform/data/Reflector.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace Bramble::Helper::World {

void ScaleAnimationLoop::Fields(Engine::Reflector& r) {
    r.Field("_startDelay", _startDelay);
    r.Field("_preDelay", _preDelay);
    r.Field("_scaleMultiplier", _scaleMultiplier);
    r.Field("_duration", _duration);
}

void ScaleAnimationLoop::OnEnable() {
    StartAnimation();
}

void ScaleAnimationLoop::Start() {
    _firstScale = GetTransform()->LocalScale();
    _hasFirstScale = true;
}

void ScaleAnimationLoop::OnDisable() {
    StopAnimation();
}

void ScaleAnimationLoop::OnDestroy() {
    StopAnimation();
}

void ScaleAnimationLoop::StartAnimation() {
    if (_animationCo.IsRunning()) StopAnimation();
    _animationCo = StartRoutine(Pulse());
}

void ScaleAnimationLoop::StopAnimation() {
    if (_animationCo.IsRunning()) StopRoutine(_animationCo);
    _animationCo = {};
    _pulseTween.Complete();
    _pulseTween = {};
    // Before the first frame nothing has changed the scale yet, and there is no first scale to
    // put back: leave it as it is.
    if (_hasFirstScale) GetTransform()->SetLocalScale(_firstScale);
}

Engine::Routine ScaleAnimationLoop::Pulse() {
    co_await Engine::WaitForSeconds(_startDelay);
    for (;;) {
        co_await Engine::WaitForSeconds(_preDelay);
        Engine::Transform* t = GetTransform();
        // Each target comes from the scale as the half pulse starts.
        _pulseTween = Engine::Tweens::Scale(t, t->LocalScale() * _scaleMultiplier, _duration);
        co_await _pulseTween;
        _pulseTween = Engine::Tweens::Scale(t, t->LocalScale() / _scaleMultiplier, _duration);
        co_await _pulseTween;
    }
}

}  // namespace Bramble::Helper::World
