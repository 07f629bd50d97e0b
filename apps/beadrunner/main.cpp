// beadrunner: the game. The start-up scene (build index 0) sets up the publisher SDK and loads the
// game scene (build index 1), in a window or headless with --headless. The game's own options
// (--autoplay, --levels, --level, --sandbox) are taken out before the engine reads the rest; the
// composition root registers every layer's component types here. `--scene NAME` starts one of the
// named extra scenes (`--scene characters`: the characters and their clips) instead of scene 0.

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "animation/CharacterAnimationRegistration.h"
#include "animation/CharactersScene.h"
#include "apps/sandbox/SandboxScene.h"
#include "game/AutoplayBot.h"
#include "game/GameLog.h"
#include "game/GameOptions.h"
#include "game/GameRegistration.h"
#include "game/LevelStart.h"
#include "helper/FramePerSecond.h"
#include "helper/HelperRegistration.h"
#include "helper/ui/HelperUIRegistration.h"
#include "helper/world/HelperWorldRegistration.h"
#include "localization/LocalizationRegistration.h"
#include "platform/EngineRegistration.h"
#include "platform/app/App.h"
#include "platform/app/AppOptions.h"
#include "platform/app/AppWindow.h"
#include "platform/engine/World.h"

namespace {

// The game's scenes: the start-up scene, then the game scene.
std::vector<Engine::SceneEntry> GameBuildList() {
    return {{"startup", "scenes/startup", {}}, {"game", "scenes/game", {}}};
}

void RegisterEveryLayer() {
    Engine::RegisterEngineComponents();
    Bramble::Helper::RegisterHelperComponents();
    Bramble::Helper::RegisterCharacterAnimationComponents();
    Bramble::Helper::UI::RegisterHelperUIComponents();
    Bramble::Helper::World::RegisterHelperWorldComponents();
    RegisterLocalizationComponents();
    RegisterGameComponents();
}

// Scenes of the build list beyond the game's own, each reached by its name with --scene.
void AddExtraScenes(std::vector<Engine::SceneEntry>& list) {
    list.push_back(Bramble::Helper::CharactersScene::Entry());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> all(argv + 1, argv + argc);
    GameOptions game;
    std::vector<std::string> args;
    std::string error;
    if (!GameOptions::Parse(all, game, args, error)) {
        std::cerr << "beadrunner: " << error << '\n';
        return Engine::App::kExitUsage;
    }
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        std::cout << Engine::AppOptions::Usage("beadrunner") << GameOptions::Usage();
        return Engine::App::kExitOk;
    }

    RegisterEveryLayer();
    Engine::AppConfig config;
    config.openWindow = Engine::OpenAppWindow;
    // The frame-time overlay is off in the shipped game; --fps-overlay shows it over every scene. A
    // command line the app refuses is reported by the app itself.
    Engine::AppOptions options;
    std::string refused;
    const bool fpsOverlay = Engine::AppOptions::Parse(args, options, refused) && options.fpsOverlay;
    if (!options.scene.empty() && (game.autoplay || game.level > 0)) {
        std::cerr << "beadrunner: --autoplay and --level play the game; --scene " << options.scene
                  << " starts another scene\n";
        return Engine::App::kExitUsage;
    }
    config.setUp = [fpsOverlay](Engine::World& world) {
        Bramble::Helper::FramePerSecond::ShowOverEveryScene(fpsOverlay);
        GameLog::Install(world);
    };
    config.buildList = game.sandbox ? std::vector<Engine::SceneEntry>{Engine::SandboxScene::Entry(std::cout)}
                                    : GameBuildList();
    AddExtraScenes(config.buildList);

    auto report = std::make_shared<AutoplayBot::Report>();
    std::string startError;
    if (!game.sandbox && (game.autoplay || game.level > 0)) {
        config.prepare = [&game, &report, &startError](Engine::World& world) {
            if (game.level > 0)
                LevelStart::Install(world, game.level, [&startError, &world](const std::string& message) {
                    startError = message;
                    world.Quit();
                });
            if (game.autoplay) {
                AutoplayBot::Settings settings;
                settings.levels = game.levels;
                settings.out = &std::cout;
                AutoplayBot::Create(world, settings, report);
            }
        };
    }
    int code = Engine::App(std::move(config)).Main(args);
    if (!startError.empty()) {
        std::cerr << "beadrunner: " << startError << '\n';
        return Engine::App::kExitUsage;
    }
    if (code == Engine::App::kExitOk && game.autoplay && !report->AllWon()) code = Engine::App::kExitFailure;
    return code;
}
