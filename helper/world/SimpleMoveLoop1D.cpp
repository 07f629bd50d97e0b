#include "helper/world/SimpleMoveLoop1D.h"

#include "platform/data/Reflector.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace Bramble::Helper::World {

void SimpleMoveLoop1D::Fields(Engine::Reflector& r) {
    r.Field("_targetPosition", _targetPosition);
    r.Field("_moveSpeed", _moveSpeed);
    r.Field("_delayDuration", _delayDuration);
    r.Field("_isLocalPos", _isLocalPos);
    r.Field("OnStepCompleted", OnStepCompleted);
}

void SimpleMoveLoop1D::Start() {
    Engine::Transform* t = GetTransform();
    _firstPosition = _isLocalPos ? t->LocalPosition() : t->Position();
    _started = true;
    _loopCo = StartRoutine(Loop(true));
}

void SimpleMoveLoop1D::OnEnable() {
    if (!_started || _loopCo.IsRunning()) return;
    // The move's tween outlived the routine that waited for it: a second move would fight it.
    _move.Kill();
    _loopCo = StartRoutine(Loop(false));
}

Engine::Routine SimpleMoveLoop1D::Loop(bool firstDelay) {
    if (firstDelay) co_await Engine::WaitForSeconds(_delayDuration);
    for (;;) {
        Engine::Transform* t = GetTransform();
        _move = _isLocalPos ? Engine::Tweens::LocalMove(t, _targetPosition, _moveSpeed)
                            : Engine::Tweens::Move(t, _targetPosition, _moveSpeed);
        _move.SetSpeedBased();
        co_await _move;
        if (_isLocalPos)
            t->SetLocalPosition(_firstPosition);
        else
            t->SetPosition(_firstPosition);
        // The next move starts at once; a tween made after the tween phase starts in the next
        // frame's, so even a move of no distance gives the frame back.
        OnStepCompleted.Invoke();
    }
}

}  // namespace Bramble::Helper::World
