/*
 * Passes changes of the application's visibility on to the game's pause state and the master
 * volume, for as long as the component is enabled.
 */
#include "game/PauseWhenHidden.h"

#include "game/GamePause.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Log.h"
#include "platform/system/ApplicationFocus.h"

using namespace Engine;

void PauseWhenHidden::OnEnable() {
    ApplicationFocus::OnPause().Add(this, &PauseWhenHidden::HandlePause);
    listening_ = true;
    // A scene that starts while the game is out of sight starts paused.
    if (ApplicationFocus::IsPaused()) HandlePause(true);
}

void PauseWhenHidden::OnDisable() {
    // Removes the handler only if OnEnable added it.
    if (listening_) ApplicationFocus::OnPause().Remove(this, &PauseWhenHidden::HandlePause);
    listening_ = false;
}

void PauseWhenHidden::HandlePause(bool paused) {
    GamePause::Get().SetHiddenPaused(paused);
    // Coming back sets full volume, not the level from before.
    AudioModule::Get().SetMasterVolume(paused ? 0.0f : 1.0f);
    Log::Info(paused ? "out of sight: game paused" : "back in sight: game resumed");
}
