#pragma once
// SandboxSpinner: turns its object about the world's up axis at a steady rate, from a routine that
// wakes every frame.

#include "platform/scene/Component.h"

namespace Engine {

class Routine;

class SandboxSpinner : public Component {
public:
    float degreesPerSecond = 90.0f;

    void Start() override;

private:
    Routine Spin();
};

}  // namespace Engine
