// CollectibleStick: marks a stick pick-up of a level; the runner lengthens its stick when it
// touches one.
#pragma once

#include "platform/scene/Component.h"

class CollectibleStick : public Engine::Component {};
