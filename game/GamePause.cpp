/*
 * Keeps two independent pause reasons and recomputes the engine's time scale from both after every
 * change.
 */
#include "game/GamePause.h"

#include <memory>

#include "platform/engine/World.h"
#include "platform/time/Time.h"

GamePause& GamePause::Get() {
    Engine::World& world = Engine::World::Current();
    if (auto* p = world.GetModule<GamePause>()) return *p;
    return *static_cast<GamePause*>(world.AddModule(std::make_unique<GamePause>()));
}

void GamePause::SetHintPaused(bool paused) {
    hint_ = paused;
    Apply();
}

void GamePause::SetHiddenPaused(bool paused) {
    hidden_ = paused;
    Apply();
}

void GamePause::ClearHint() {
    hint_ = false;
    Apply();
}

void GamePause::Apply() const {
    // Clearing the hint while the window is hidden therefore leaves the scale at 0.
    Engine::Time::SetTimeScale(Paused() ? 0.0f : 1.0f);
}
