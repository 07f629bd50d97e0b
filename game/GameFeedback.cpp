/*
 * Maps each moment to one vibration pulse: strongest and longest for a failure, weakest and
 * shortest for a threaded bead.
 */
#include "game/GameFeedback.h"

#include "platform/window/Haptics.h"

void GameFeedback::Pulse(Kind kind) {
    switch (kind) {
        case Kind::Thread:
            Engine::Haptics::Pulse(0.25f, 18);
            break;
        case Kind::Failure:
            Engine::Haptics::Pulse(0.9f, 220);
            break;
        case Kind::Win:
            Engine::Haptics::Pulse(0.6f, 120);
            break;
    }
}
