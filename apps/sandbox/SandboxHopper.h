#pragma once
// SandboxHopper: hops to a random spot on the ground, rests a random while, and hops again - a
// routine-driven motion with random draws (so replays show that the seed comes back). It prints
// where each hop lands.

#include <ostream>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace Engine {

class Routine;

class SandboxHopper : public Component {
public:
    float hopSeconds = 0.5f;
    float hopHeight = 1.0f;

    void SetOutput(std::ostream* out) { out_ = out; }
    int Hops() const { return hops_; }

    void Start() override;

private:
    Routine Hop();

    std::ostream* out_ = nullptr;
    int hops_ = 0;
};

}  // namespace Engine
