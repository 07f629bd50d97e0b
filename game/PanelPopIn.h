// PanelPopIn: a panel of the screen that pops in each time it is shown: it grows from a smaller
// scale to its own with a little overshoot, on real time, so it plays while the game is paused too.
#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

class PanelPopIn : public Engine::Component {
public:
    void Fields(Engine::Reflector& r) override;

    void Awake() override;
    void OnEnable() override;

private:
    float _fromScale = 0.6f;
    float _duration = 0.35f;
    float _delay = 0.0f;
    Engine::Vector3 restScale_{1, 1, 1};
};
