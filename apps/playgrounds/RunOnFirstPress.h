#pragma once
// RunOnFirstPress: holds a runner's input off until its joystick is first held, then switches it
// on for good: the runner stands at the start until the player takes the stick.

#include "helper/world/RunnerInput.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Joystick.h"

namespace Playgrounds {

class RunOnFirstPress : public Engine::Component {
public:
    void Setup(Bramble::Helper::Runner::RunnerInput* input, Engine::Joystick* stick) {
        input_ = input;
        stick_ = stick;
    }
    bool Started() const { return started_; }

    void Update() override;

private:
    Engine::Ref<Bramble::Helper::Runner::RunnerInput> input_;
    Engine::Ref<Engine::Joystick> stick_;
    bool started_ = false;
};

}  // namespace Playgrounds
