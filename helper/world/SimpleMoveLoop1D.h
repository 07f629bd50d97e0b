#pragma once
// SimpleMoveLoop1D: from its first frame, moves its object to a target point at a steady speed,
// jumps back to where it started, tells its listeners and goes again, for ever (a conveyor of
// obstacles, a shooting star). Deactivated, its object's routines end; active again, it goes on
// with the move (the first delay is not waited again).

#include "platform/data/ActionList.h"
#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace Bramble::Helper::World {

class SimpleMoveLoop1D : public Engine::Component {
public:
    // "_targetPosition", "_moveSpeed" (units per second), "_delayDuration" (before the first move),
    // "_isLocalPos" (false: world coordinates), "OnStepCompleted".
    void Fields(Engine::Reflector& r) override;

    // What the editor sets, for objects made in code (before their first frame).
    void Setup(Engine::Vector3 targetPosition, float moveSpeed = 10.0f, float delayDuration = 0.0f,
               bool isLocalPos = false) {
        _targetPosition = targetPosition;
        _moveSpeed = moveSpeed;
        _delayDuration = delayDuration;
        _isLocalPos = isLocalPos;
    }

    // Wired in the editor; called after each jump back.
    Engine::ActionList OnStepCompleted;

    void Start() override;
    void OnEnable() override;

private:
    Engine::Routine Loop(bool firstDelay);

    Engine::Vector3 _targetPosition;
    float _moveSpeed = 10.0f;
    float _delayDuration = 0.0f;
    bool _isLocalPos = false;
    Engine::Vector3 _firstPosition;
    bool _started = false;
    Engine::RoutineHandle _loopCo;
    Engine::Tween _move;  // the move under way, if any
};

}  // namespace Bramble::Helper::World
