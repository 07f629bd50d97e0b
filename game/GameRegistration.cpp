/*
 * Binds the names used in scene data to the game's component classes, and a few method names to
 * the functions behind them. The layers are registered first, then the components one by one. A
 * component type that scene files are to name needs its own entry here, even one without fields or
 * methods of its own.
 */
#include "game/GameRegistration.h"

#include "game/BeadStick.h"
#include "game/BeadThrower.h"
#include "game/CameraFollow.h"
#include "game/CollectibleStick.h"
#include "game/FencingPlayer.h"
#include "game/GameLayers.h"
#include "game/GameManager.h"
#include "game/HCLevelManager.h"
#include "game/HCStarter.h"
#include "game/HorizontalTutorialTrigger.h"
#include "game/LevelActor.h"
#include "game/MaterialReferencer.h"
#include "game/ModeChanger.h"
#include "game/NecklaceCharacter.h"
#include "game/NecklaceGameManager.h"
#include "game/NecklacePath.h"
#include "game/PanelPopIn.h"
#include "game/PauseWhenHidden.h"
#include "game/SoundToggle.h"
#include "game/StickGuard.h"
#include "game/StickableBead.h"
#include "game/ThrowerSwitcher.h"
#include "game/VerticalTutorialTrigger.h"
#include "platform/data/ComponentRegistry.h"

using Engine::ComponentRegistry;

void RegisterGameComponents() {
    // Before any scene file names them.
    GameLayers::Register();
    // The string is the key that scene data refers to, separate from the C++ name: renaming a
    // class leaves scenes working, while changing the string breaks the scenes that use it.
    ComponentRegistry::Register<HCStarter>("HCStarter");
    ComponentRegistry::Register<Bramble::Helper::HCLevelManager>("HCLevelManager");
    // Only these two methods are exposed by name. Fail and Finish are left out, so this entry
    // gives a button no way to end a run.
    ComponentRegistry::Register<GameManager>("GameManager")
        .Method("NextLevel", &GameManager::NextLevel)
        .Method("TryAgain", &GameManager::TryAgain);
    ComponentRegistry::Register<LevelActor>("LevelActor");
    ComponentRegistry::Register<BeadStick>("BeadStick");
    ComponentRegistry::Register<StickableBead>("StickableBead");
    ComponentRegistry::Register<MaterialReferencer>("MaterialReferencer");
    ComponentRegistry::Register<FencingPlayer>("FencingPlayer");
    ComponentRegistry::Register<BeadThrower>("BeadThrower");
    ComponentRegistry::Register<ThrowerSwitcher>("ThrowerSwitcher");
    ComponentRegistry::Register<ModeChanger>("ModeChanger");
    ComponentRegistry::Register<CollectibleStick>("CollectibleStick");
    ComponentRegistry::Register<NecklaceGameManager>("NecklaceGameManager");
    ComponentRegistry::Register<NecklaceCharacter>("NecklaceCharacter");
    ComponentRegistry::Register<NecklacePath>("NecklacePath");
    ComponentRegistry::Register<VerticalTutorialTrigger>("VerticalTutorialTrigger");
    ComponentRegistry::Register<HorizontalTutorialTrigger>("HorizontalTutorialTrigger");
    ComponentRegistry::Register<CameraFollow>("CameraFollow");
    // Toggle is bound by name in the same way as GameManager's two methods.
    ComponentRegistry::Register<SoundToggle>("SoundToggle").Method("Toggle", &SoundToggle::Toggle);
    ComponentRegistry::Register<PanelPopIn>("PanelPopIn");
    ComponentRegistry::Register<PauseWhenHidden>("PauseWhenHidden");
    ComponentRegistry::Register<StickGuard>("StickGuard");
}
