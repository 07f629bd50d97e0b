/*
 * Holds the build list, the two scenes and at most one requested load. LoadScene only validates
 * the request and stores a build index; PerformPendingLoad later takes it and has the current
 * World do the load. A rejected request leaves an earlier one pending.
 */
#include "platform/scene/SceneManager.h"

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/scene/GameObject.h"

namespace Engine {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Untitled", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::SetBuildList(std::vector<SceneEntry> entries) {
    buildList_ = std::move(entries);
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    // With duplicate names the first entry wins.
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return int(i);
    return -1;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= int(buildList_.size())) {
        Log::Error("LoadScene: build index " + std::to_string(buildIndex) +
                   " is not in the build list (it has " + std::to_string(buildList_.size()) + " scenes)");
        return;
    }
    pending_ = buildIndex;
}

void SceneManager::LoadScene(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("LoadScene: no scene named \"" + std::string(name) + "\" in the build list");
        return;
    }
    pending_ = index;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    return {active_.get(), persistent_.get()};
}

void SceneManager::PerformPendingLoad() {
    if (!pending_) return;
    int index = *pending_;
    // Cleared before the load runs, so that a LoadScene call made during it is stored as a new
    // request instead of being wiped afterwards.
    pending_.reset();
    World::Current().LoadSceneNow(index);
}

}  // namespace Engine
