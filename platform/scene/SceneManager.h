#pragma once
// SceneManager: the build list of scenes (index 0 is the start-up scene), the loaded scenes and
// scene loading. A load asked for during a frame happens at that frame's end, after the pending
// destructions; a second request in the same frame replaces the first.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Scene.h"

namespace Engine {

// One entry of the build list: a scene file under assets/ (path without extension, e.g.
// "scenes/game"), or a function that builds the scene in code.
struct SceneEntry {
    std::string name;
    std::string path;
    std::function<void(Scene&)> build;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    void SetBuildList(std::vector<SceneEntry> entries);
    const std::vector<SceneEntry>& BuildList() const { return buildList_; }
    int SceneCountInBuildSettings() const { return int(buildList_.size()); }
    // Build index of a scene name, or -1.
    int BuildIndexOf(std::string_view name) const;

    // Request a load at the end of this frame. Unknown names and indices are logged and ignored.
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    bool LoadPending() const { return pending_.has_value(); }

    Scene& GetActiveScene() { return *active_; }
    // The scene of objects kept across loads.
    Scene& PersistentScene() { return *persistent_; }
    // Loaded scenes: the active one and the persistent one.
    std::vector<Scene*> LoadedScenes();

    // Loads scene files (set by the data layer): fills the scene or throws with a message.
    using FileLoader = std::function<void(Scene&, const std::string& path)>;
    void SetFileLoader(FileLoader loader) { fileLoader_ = std::move(loader); }

    // Raised after a scene has been loaded and its objects woken.
    Event<Scene&> sceneLoaded;

private:
    friend class World;

    // Does the pending load now: destroys the old scene's objects, builds the new one.
    void PerformPendingLoad();
    void Shutdown();

    std::vector<SceneEntry> buildList_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<int> pending_;
    FileLoader fileLoader_;
};

}  // namespace Engine
