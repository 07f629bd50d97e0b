// ModeChanger: marks a trigger volume of a level that switches the runner's control mode.
#pragma once

#include "game/PlayerMode.h"
#include "platform/scene/Component.h"

class ModeChanger : public Engine::Component {
public:
    void Fields(Engine::Reflector& r) override;

    PlayerMode GetPlayerMode() const { return _playerMode; }
    void SetPlayerMode(PlayerMode mode) { _playerMode = mode; }

private:
    PlayerMode _playerMode = PlayerMode::HorizontalSwerve;
};
