/*
 * Binds the on-or-off value to the field name "_activate".
 */
#include "game/ThrowerSwitcher.h"

#include "platform/data/Reflector.h"

void ThrowerSwitcher::Fields(Engine::Reflector& r) {
    r.Field("_activate", _activate);
}
