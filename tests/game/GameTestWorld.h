#pragma once
// The game's headless test world: a World on the simulated clock (60 frames a second) with every
// layer's types registered, the scene files installed and the game's build list (start-up scene,
// game scene), as the app has it. Preferences are in memory unless the test asks for a folder.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "animation/CharacterAnimationRegistration.h"
#include "game/AutoplayBot.h"
#include "game/BeadStick.h"
#include "game/BeadThrower.h"
#include "game/FencingPlayer.h"
#include "game/GameLog.h"
#include "game/GameManager.h"
#include "game/GameRegistration.h"
#include "game/HCLevelManager.h"
#include "game/StickableBead.h"
#include "helper/HelperRegistration.h"
#include "helper/ui/HelperUIRegistration.h"
#include "helper/world/HelperWorldRegistration.h"
#include "localization/LocalizationRegistration.h"
#include "platform/EngineRegistration.h"
#include "platform/core/Log.h"
#include "platform/data/SceneFiles.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/World.h"
#include "platform/input/InputManager.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace GameTesting {

inline void RegisterEveryLayer() {
    Engine::RegisterEngineComponents();
    Bramble::Helper::RegisterHelperComponents();
    Bramble::Helper::RegisterCharacterAnimationComponents();
    Bramble::Helper::UI::RegisterHelperUIComponents();
    Bramble::Helper::World::RegisterHelperWorldComponents();
    RegisterLocalizationComponents();
    RegisterGameComponents();
}

class GameTestWorld {
public:
    struct Options {
        double frameSeconds = 1.0 / 60.0;
        uint32_t seed = 0x5eed1234u;
        bool persistent = false;  // preferences in a file of a folder of its own
    };

    GameTestWorld() : GameTestWorld(Options{}) {}
    explicit GameTestWorld(Options options) : options_(options) {
        RegisterEveryLayer();
        Engine::Screen::Reset();
        if (options.persistent) {
            static int made = 0;
            folder_ = (std::filesystem::temp_directory_path() /
                       ("game-test-" + std::to_string(::getpid()) + "-" + std::to_string(++made)))
                          .string();
            std::filesystem::remove_all(folder_);
        }
        Start();
    }
    ~GameTestWorld() {
        world_.reset();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    GameTestWorld(const GameTestWorld&) = delete;
    GameTestWorld& operator=(const GameTestWorld&) = delete;

    Engine::World& World() { return *world_; }
    Engine::LogCapture& Log() { return log_; }
    void Step(int frames = 1) { world_->RunFrames(frames); }
    void StepSeconds(double seconds) { world_->RunSeconds(seconds); }
    // Steps until the condition holds, at most `seconds` of real time; whether it came to hold.
    template <class F>
    bool StepUntil(F condition, double seconds) {
        int frames = int(seconds / options_.frameSeconds) + 1;
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            world_->Frame();
        }
        return condition();
    }

    // Steps until `seconds` of game time have passed (a tutorial hint's pause does not count).
    void StepGameSeconds(double seconds) {
        double until = Engine::Time::SinceStartAsDouble() + seconds - 1e-9;
        StepUntil([&] { return Engine::Time::SinceStartAsDouble() >= until; }, seconds + 10);
    }

    // The start-up scene (scene 0), as the app starts.
    void LoadStartup() { world_->LoadSceneNow(0); }
    // The game scene straight away, and its first frame (which creates the level).
    void LoadGame() {
        world_->LoadSceneNow(1);
        Step();
    }
    // The game scene with its run started by a finger held on the track, and the thrower switched
    // off again: only the beads a test throws itself.
    void LoadGameAndRunWithoutThrower() {
        LoadGame();
        Input().TouchDown(0, {270, 330});
        Step(3);
        if (auto* thrower = BeadThrower::Instance()) thrower->SetThrowerActive(false);
    }
    // A new run on the same preference file: what a restart of the game sees.
    void Restart() {
        world_.reset();
        Start();
    }

    Engine::ScriptedInput& Input() {
        if (!input_) input_ = &Engine::InputManager::Of(*world_).AddSource<Engine::ScriptedInput>();
        return *input_;
    }

    static GameManager* Game() { return GameManager::Instance(); }
    static FencingPlayer* Player() {
        Engine::GameObject* o = Engine::GameObject::Find("Player");
        return o ? o->GetComponent<FencingPlayer>() : nullptr;
    }
    static BeadStick* Stick() {
        FencingPlayer* p = Player();
        return p ? p->GetStick() : nullptr;
    }
    static Bramble::Helper::HCLevelManager* Levels() {
        return Bramble::Helper::HCLevelManager::InstanceIfExists();
    }

    // Throws a bead and holds it at the stick's tip, where it threads at the next physics step; returns it
    // threaded (or nullptr when that did not happen).
    StickableBead* ThreadBead() {
        FencingPlayer* player = Player();
        BeadStick* stick = Stick();
        if (!player || !stick) return nullptr;
        size_t before = player->ThrownBeads().size();
        player->ThrowBead(10, 2.5f);
        if (player->ThrownBeads().size() != before + 1) return nullptr;
        StickableBead* bead = player->ThrownBeads().back().Get();
        Engine::Ref<StickableBead> ref(bead);
        // Held at the tip against its jump until the physics step sees it there.
        StepUntil(
            [&] {
                if (!ref || ref->IsThreaded()) return true;
                Engine::Tweens::Kill(ref->GetTransform());
                ref->GetTransform()->SetPosition(stick->GetHeadWorldPosition());
                return false;
            },
            0.2);
        return ref && ref->IsThreaded() ? bead : nullptr;
    }
    // The screen point at the middle of a UI object.
    static Engine::Vector2 ScreenCentreOf(const char* name);

private:
    void Start() {
        input_ = nullptr;
        Engine::WorldOptions o;
        o.headless = true;
        o.frameSeconds = options_.frameSeconds;
        o.seed = options_.seed;
        o.volatilePreferences = folder_.empty();
        o.dataDir = folder_;
        world_ = std::make_unique<Engine::World>(std::move(o));
        Engine::SceneFiles::Install(*world_);
        world_->AddModule(std::make_unique<Engine::RenderModule>());
        world_->Scenes().SetBuildList({{"startup", "scenes/startup", {}}, {"game", "scenes/game", {}}});
        GameLog::Install(*world_);
    }

    Options options_;
    std::string folder_;
    Engine::LogCapture log_;
    std::unique_ptr<Engine::World> world_;
    Engine::ScriptedInput* input_ = nullptr;
};

inline Engine::Vector2 GameTestWorld::ScreenCentreOf(const char* name) {
    Engine::GameObject* o = Engine::GameObject::Find(name);
    if (!o) return {};
    Engine::Vector3 c[4];
    o->GetComponent<Engine::RectTransform>()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

}  // namespace GameTesting
