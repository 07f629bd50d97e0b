// VerticalTutorialTrigger: marks the trigger volume where the game pauses to show the vertical
// swipe (the runner knows it by its object's name, "VerticalTutorialTrigger").
#pragma once

#include "platform/scene/Component.h"

class VerticalTutorialTrigger : public Engine::Component {};
