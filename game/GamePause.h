// GamePause: who holds the game's time scale at 0. A tutorial hint pauses the game, and so does a
// hidden or minimised window; the time scale is 1 again only when neither holds it. One per world
// (an engine module made on first use), so that every test world starts unpaused.
#pragma once

#include "platform/engine/EngineModule.h"

namespace Engine {
class World;
}

class GamePause final : public Engine::EngineModule {
public:
    // The current world's pause state, made on first use.
    static GamePause& Get();

    void SetHintPaused(bool paused);
    void SetHiddenPaused(bool paused);
    bool HintPaused() const { return hint_; }
    bool HiddenPaused() const { return hidden_; }
    bool Paused() const { return hint_ || hidden_; }

    // A fresh game scene: no hint holds it any more, so a reload during a hint never starts frozen.
    void ClearHint();

private:
    void Apply() const;

    bool hint_ = false;
    bool hidden_ = false;
};
