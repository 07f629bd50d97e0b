#pragma once
// The headless test world: a World on the simulated clock (60 frames a second) with an empty
// scene, volatile preferences and a log capture. Like the app, it is a composition root: it
// registers every platform folder (component types, enum names, tween kinds, the UI's drawing pass).

#include <functional>

#include "platform/EngineRegistration.h"
#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

namespace Engine::Testing {

inline WorldOptions HeadlessOptions(double frameSeconds = 1.0 / 60.0) {
    WorldOptions o;
    o.headless = true;
    o.frameSeconds = frameSeconds;
    o.volatilePreferences = true;
    return o;
}

class TestWorld {
public:
    explicit TestWorld(WorldOptions options = HeadlessOptions()) : world_(std::move(options)) {
        RegisterEngineComponents();
    }

    World& world() { return world_; }
    void Step(int frames = 1) { world_.RunFrames(frames); }
    void StepSeconds(double seconds) { world_.RunSeconds(seconds); }
    LogCapture& log() { return log_; }

    // A build list of scenes made in code; scene 0 is loaded at once.
    void SetScenes(std::vector<SceneEntry> entries) {
        world_.Scenes().SetBuildList(std::move(entries));
        world_.LoadSceneNow(0);
    }

private:
    LogCapture log_;
    World world_;
};

}  // namespace Engine::Testing
