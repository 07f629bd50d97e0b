/*
 * Adds a listener to the world's scene-loaded event; each Install call adds one more, so one call
 * gives one line per load.
 */
#include "game/GameLog.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

void GameLog::Install(Engine::World& world) {
    world.Scenes().sceneLoaded.Add([](Engine::Scene& scene) {
        Engine::Log::Info("scene \"" + scene.Name() + "\" loaded (build index " +
                          std::to_string(scene.BuildIndex()) + ")");
    });
}
