// LevelStart: starts the game at a chosen level (the --level option) without touching the stored
// progress: once the game scene's level manager exists it plays on from there, progress kept in
// memory. A level past the list is an error, reported once.
#pragma once

#include <functional>
#include <string>

namespace Engine {
class World;
}

class LevelStart {
public:
    // `level` counts from 1. onError gets the message when the level is not in the list.
    static void Install(Engine::World& world, int level, std::function<void(const std::string&)> onError);
};
