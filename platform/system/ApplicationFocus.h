// ApplicationFocus: whether the game is out of sight. The window reports it when it is hidden or
// minimised, or when the system sends the game to the background, and again when it comes back;
// a game pauses itself and its sound meanwhile. Headless runs never leave focus.
#pragma once

#include "platform/core/Event.h"

namespace Engine {

class ApplicationFocus {
public:
    // True while the game is out of sight.
    static bool IsPaused();
    // Raises OnPause when the state changes (the window; tests).
    static void SetPaused(bool paused);
    // Raised with true when the game goes out of sight, with false when it is back.
    static Event<bool>& OnPause();
};

}  // namespace Engine
