#pragma once
// SandboxPulser: breathes - its object's scale tweens up and back down for ever (an endless yoyo
// tween) - and gives a short punch of scale whenever a finger goes down.

#include "platform/scene/Component.h"

namespace Engine {

class Finger;

class SandboxPulser : public Component {
public:
    float pulseScale = 1.5f;
    float pulseSeconds = 0.5f;

    void Start() override;
    void OnDestroy() override;

private:
    void HandleFingerDown(const Finger& finger);
    bool listening_ = false;
};

}  // namespace Engine
