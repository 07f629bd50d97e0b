/*
 * Holds one process-wide flag and raises one shared event when SetPaused changes it.
 */
#include "platform/system/ApplicationFocus.h"

namespace Engine {

namespace {

bool gPaused = false;

}  // namespace

bool ApplicationFocus::IsPaused() {
    return gPaused;
}

void ApplicationFocus::SetPaused(bool paused) {
    if (paused == gPaused) return;
    // Set first, so handlers that ask IsPaused see the new state.
    gPaused = paused;
    OnPause().Invoke(paused);
}

Event<bool>& ApplicationFocus::OnPause() {
    static Event<bool> event;
    return event;
}

}  // namespace Engine
