#pragma once
// RandomBlinkFadeLight: makes its object's sprite blink (or fade in and out) for ever at a rhythm
// of its own, drawn once when it starts: a lit time and a dark wait, each between 0.3 and 1 s, so
// that a row of lights does not blink in step. Deactivated, its object's routines end; active again,
// it starts dark and blinks on at the same rhythm.

#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace Bramble::Helper::World {

class RandomBlinkFadeLight : public Engine::Component {
public:
    // "_instantChange" (false: fade).
    void Fields(Engine::Reflector& r) override;

    void SetInstantChange(bool instant) { _instantChange = instant; }
    // The drawn fade (or lit) time and wait time; zero until the first frame.
    float FadeSeconds() const { return _fadeSeconds; }
    float WaitSeconds() const { return _waitSeconds; }

    void Start() override;
    void OnEnable() override;

private:
    Engine::Routine Blink();

    bool _instantChange = false;
    Engine::Ref<Engine::SpriteRenderer> _spriteRenderer;
    float _fadeSeconds = 0;
    float _waitSeconds = 0;
    bool _started = false;
    Engine::RoutineHandle _blinkCo;
    Engine::Tween _fade;  // the fade under way, if any
};

}  // namespace Bramble::Helper::World
