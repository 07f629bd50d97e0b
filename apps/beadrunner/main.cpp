// beadrunner: the game. Until the game's own scenes exist it runs the engine's sandbox scene, in a
// window, or headless with --headless; `--sandbox` runs the sandbox whatever the game's default, and
// `--scene NAME` starts one of the named extra scenes (`--scene characters`: the characters and their
// clips) instead of scene 0.

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "animation/CharacterAnimationRegistration.h"
#include "animation/CharactersScene.h"
#include "apps/sandbox/SandboxScene.h"
#include "helper/FramePerSecond.h"
#include "platform/EngineRegistration.h"
#include "platform/app/App.h"
#include "platform/app/AppOptions.h"
#include "platform/app/AppWindow.h"

namespace {

// The game's scenes, scene 0 first. Until they exist the game starts in the sandbox too.
std::vector<Engine::SceneEntry> GameBuildList() {
    return {Engine::SandboxScene::Entry(std::cout)};
}

// Scenes of the build list beyond the game's own, each reached by its name with --scene.
void AddExtraScenes(std::vector<Engine::SceneEntry>& list) {
    list.push_back(Bramble::Helper::CharactersScene::Entry());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    bool sandbox = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--sandbox")
            sandbox = true;
        else
            args.emplace_back(argv[i]);
    }
    Engine::RegisterEngineComponents();
    Bramble::Helper::RegisterCharacterAnimationComponents();
    Engine::AppConfig config;
    config.openWindow = Engine::OpenAppWindow;
    // The frame-time overlay is off in the shipped game; --fps-overlay shows it over every scene. A
    // command line the app refuses is reported by the app itself.
    Engine::AppOptions options;
    std::string refused;
    const bool fpsOverlay = Engine::AppOptions::Parse(args, options, refused) && options.fpsOverlay;
    config.setUp = [fpsOverlay](Engine::World&) {
        Bramble::Helper::FramePerSecond::ShowOverEveryScene(fpsOverlay);
    };
    if (sandbox)
        config.buildList = {Engine::SandboxScene::Entry(std::cout)};
    else
        config.buildList = GameBuildList();
    AddExtraScenes(config.buildList);
    return Engine::App(std::move(config)).Main(args);
}
