/*
 * Registers the volume's control mode with the reflector as _playerMode.
 */
#include "game/ModeChanger.h"

#include "platform/data/Reflector.h"

void ModeChanger::Fields(Engine::Reflector& r) {
    r.Field("_playerMode", _playerMode);
}
