/*
 * Each frame until the start it checks the stick and input; a null one merely postpones the start.
 */
#include "apps/playgrounds/RunOnFirstPress.h"

namespace Playgrounds {

void RunOnFirstPress::Update() {
    if (started_) return;
    const Engine::Joystick* stick = stick_.Get();
    Bramble::Helper::Runner::RunnerInput* input = input_.Get();
    if (!stick || !input || !stick->IsHeld()) return;
    input->SetEnabled(true);
    started_ = true;
}

}  // namespace Playgrounds
