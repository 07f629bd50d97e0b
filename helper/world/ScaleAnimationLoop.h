#pragma once
// ScaleAnimationLoop: pulses its object's scale up and down for as long as it is enabled (a button
// that wants to be pressed, a pickup). Disabling or destroying it stops the pulse and puts the
// scale back to what it was on the first frame.

#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace Bramble::Helper::World {

class ScaleAnimationLoop : public Engine::Component {
public:
    // "_startDelay", "_preDelay", "_scaleMultiplier", "_duration" (seconds per half pulse).
    void Fields(Engine::Reflector& r) override;

    // Starts the pulse from its start delay. A pulse already running is stopped first (its scale
    // put back), so there is only ever one.
    void StartAnimation();
    // Stops the pulse, ends its tween and puts the scale back. Tweens others run on the same
    // transform are left alone.
    void StopAnimation();
    bool IsAnimating() const { return _animationCo.IsRunning(); }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine Pulse();

    float _startDelay = 0.0f;
    float _preDelay = 0.0f;
    float _scaleMultiplier = 1.1f;
    float _duration = 0.7f;
    Engine::RoutineHandle _animationCo;
    Engine::Tween _pulseTween;  // the half pulse running now, if any
    Engine::Vector3 _firstScale;
    bool _hasFirstScale = false;
};

}  // namespace Bramble::Helper::World
