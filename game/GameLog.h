// GameLog: the game's own lines in the engine's log beyond what its components write: every scene
// that loads, so that a player's report or a CI log shows the way through the game.
#pragma once

namespace Engine {
class World;
}

class GameLog {
public:
    // Logs each scene load of the world from now on.
    static void Install(Engine::World& world);
};
