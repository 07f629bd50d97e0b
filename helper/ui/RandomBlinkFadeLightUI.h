// RandomBlinkFadeLightUI: a UI graphic (the maskable graphic on its own object) that blinks, or
// fades in and out, for ever: dark for _waitDuration, lit for _fadeDuration (or fading up and down
// over it), dark again... With _randomized, both durations are drawn once from [0.3, 1] when it
// starts, so that every light keeps a rhythm of its own. Game time.
//
// It stops while its object is inactive or it is disabled; switched on again it starts over from
// dark, with the same rhythm.
#pragma once

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/ui/MaskableGraphic.h"

namespace Bramble::Helper::UI {

class RandomBlinkFadeLightUI : public Engine::Component {
public:
    // "_instantChange", "_randomized", "_fadeDuration", "_waitDuration".
    void Fields(Engine::Reflector& r) override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    float FadeDuration() const { return _fadeDuration; }
    float WaitDuration() const { return _waitDuration; }

private:
    Engine::Routine Blink();
    void Begin();

    bool _instantChange = false;
    bool _randomized = true;
    float _fadeDuration = 0.3f;
    float _waitDuration = 1.0f;
    Engine::Ref<Engine::MaskableGraphic> _image;
    Engine::RoutineHandle blink_;
    bool started_ = false;
    bool drawn_ = false;  // the random durations have been drawn
};

}  // namespace Bramble::Helper::UI
