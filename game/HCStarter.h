// HCStarter: the start-up scene's one component. It sets up the publisher SDK, waits a quarter of a
// second and loads the game scene (build index 1).
#pragma once

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class HCStarter : public Engine::Component {
public:
    void Start() override;

private:
    Engine::Routine StartGame();
};
