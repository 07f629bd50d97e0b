#include "game/LevelStart.h"

#include <memory>

#include "game/HCLevelManager.h"
#include "platform/engine/World.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

using Bramble::Helper::HCLevelManager;

void LevelStart::Install(Engine::World& world, int level, std::function<void(const std::string&)> onError) {
    // Shared through a pointer, so that the handler added to the event and the one called directly
    // below see the same flag.
    auto done = std::make_shared<bool>(false);
    auto apply = [level, onError, done](Engine::Scene&) {
        if (*done) return;
        HCLevelManager* levels = HCLevelManager::InstanceIfExists();
        // The flag stays unset, so the next scene load tries again.
        if (!levels) return;
        *done = true;
        if (level < 1 || level > levels->LevelCount()) {
            if (onError)
                onError("--level " + std::to_string(level) + ": the game has " +
                        std::to_string(levels->LevelCount()) + " levels");
            return;
        }
        // The level counts from 1 and the index from 0: level 1 plays index 0.
        levels->PlayFrom(level - 1);
    };
    world.Scenes().sceneLoaded.Add(apply);
    apply(world.Scenes().GetActiveScene());
}
