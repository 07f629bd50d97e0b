// HorizontalTutorialTrigger: marks the trigger volume where the game pauses to show the horizontal
// swipe (the runner knows it by its object's name, "HorizontalTutorialTrigger").
#pragma once

#include "platform/scene/Component.h"

class HorizontalTutorialTrigger : public Engine::Component {};
