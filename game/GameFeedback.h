// GameFeedback: the short vibrations of the game's moments, on devices that can vibrate: a light tick
// when a bead is threaded, a heavy buzz when the run fails, a long happy one at the finish line.
#pragma once

class GameFeedback {
public:
    enum class Kind { Thread, Failure, Win };
    static void Pulse(Kind kind);
};
