#pragma once
// The kit's headless test world: a World on the simulated clock (60 frames a second) with the engine's
// and the kit's types registered. Its preference store is in memory, or a real file in a fresh
// folder of its own when the test looks at flushes and restarts.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "helper/HelperRegistration.h"
#include "platform/EngineRegistration.h"
#include "platform/engine/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"

namespace HelperTesting {

class HelperTestWorld {
public:
    // persistent: preferences in a file under a folder made for this world (see Restart).
    explicit HelperTestWorld(bool persistent = false) {
        if (persistent) {
            static int made = 0;
            folder_ = (std::filesystem::temp_directory_path() /
                       ("helper-test-" + std::to_string(::getpid()) + "-" + std::to_string(++made)))
                          .string();
            std::filesystem::remove_all(folder_);
        }
        Engine::RegisterEngineComponents();
        Bramble::Helper::RegisterHelperComponents();
        Start();
    }
    ~HelperTestWorld() {
        world_.reset();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    HelperTestWorld(const HelperTestWorld&) = delete;
    HelperTestWorld& operator=(const HelperTestWorld&) = delete;

    Engine::World& World() { return *world_; }
    Engine::PreferenceStore& Preferences() { return world_->Preferences(); }
    void Step(int frames = 1) { world_->RunFrames(frames); }
    void StepSeconds(double seconds) { world_->RunSeconds(seconds); }
    // A build list of scenes made in code; scene 0 is loaded at once.
    void SetScenes(std::vector<Engine::SceneEntry> entries) {
        world_->Scenes().SetBuildList(std::move(entries));
        world_->LoadSceneNow(0);
    }
    // A new run on the same preference file: what a restart of the game sees.
    void Restart() {
        world_.reset();
        Start();
    }

private:
    void Start() {
        Engine::WorldOptions o;
        o.headless = true;
        o.frameSeconds = 1.0 / 60.0;
        o.volatilePreferences = folder_.empty();
        o.dataDir = folder_;
        world_ = std::make_unique<Engine::World>(std::move(o));
    }

    std::string folder_;
    std::unique_ptr<Engine::World> world_;
};

}  // namespace HelperTesting
