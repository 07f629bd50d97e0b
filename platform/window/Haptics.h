// Haptics: short vibration pulses on devices that have a rumble motor (a phone's vibrator through
// SDL's haptic devices, or a game controller's rumble; in a browser, the page's vibration API).
// Where there is none, and in headless runs, a pulse does nothing. The first pulse looks for a
// device; later ones reuse it. native/ and web/ hold the two ways.
#pragma once

namespace Engine {

class Haptics {
public:
    // A pulse of the given strength (0..1) lasting the given milliseconds.
    static void Pulse(float strength, int milliseconds);
    // Pulses asked for since the start (tests: the game asks even where nothing can vibrate).
    static long RequestCount();
    // Whether a device that can vibrate was found.
    static bool HasDevice();
};

}  // namespace Engine
