/*
 * Plays pulses on the first SDL haptic device that supports rumble or, failing that, on the first
 * game controller that opens. The first Pulse runs Search, and the device it finds is kept in
 * globals for later pulses.
 */
#include "platform/window/Haptics.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace Engine {

namespace {

long gRequests = 0;
bool gSearched = false;
SDL_Haptic* gHaptic = nullptr;
SDL_GameController* gController = nullptr;

// Looks for something that vibrates, once, and only where SDL already runs for a window: a headless
// run never starts SDL for this.
void Search() {
    if (gSearched) return;
    // Set before looking, so an unsuccessful search is not repeated on every pulse.
    gSearched = true;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
        for (int i = 0; i < SDL_NumHaptics() && !gHaptic; ++i) {
            SDL_Haptic* h = SDL_HapticOpen(i);
            if (!h) continue;
            // A device that opens but cannot rumble is closed again, and the loop moves on to the
            // next.
            if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
                gHaptic = h;
            else
                SDL_HapticClose(h);
        }
    }
    if (!gHaptic && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        for (int i = 0; i < SDL_NumJoysticks() && !gController; ++i)
            if (SDL_IsGameController(i)) gController = SDL_GameControllerOpen(i);
    }
    if (gHaptic || gController) Log::Info("haptics: vibration pulses on");
}

}  // namespace

void Haptics::Pulse(float strength, int milliseconds) {
    ++gRequests;
    Search();
    strength = std::clamp(strength, 0.0f, 1.0f);
    // A negative length would turn into a huge one in the unsigned cast below.
    milliseconds = std::max(1, milliseconds);
    if (gHaptic) {
        SDL_HapticRumblePlay(gHaptic, strength, Uint32(milliseconds));
    } else if (gController) {
        // The clamp above keeps this within 16 bits: 0.5 gives 32767 and 1 gives 65535.
        auto level = Uint16(strength * 65535.0f);
        SDL_GameControllerRumble(gController, level, level, Uint32(milliseconds));
    }
}

long Haptics::RequestCount() {
    return gRequests;
}

// Does not search by itself, so it is false until the first Pulse has run.
bool Haptics::HasDevice() {
    return gHaptic != nullptr || gController != nullptr;
}

}  // namespace Engine
