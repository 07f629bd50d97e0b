#pragma once
// The character animation layer's headless test world: a World on the simulated clock with the
// engine's and this layer's types registered, frames of 0.05 s so that fades land on whole frames.

#include "animation/CharacterAnimationRegistration.h"
#include "platform/core/Log.h"
#include "platform/EngineRegistration.h"
#include "platform/engine/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace AnimationTesting {

inline Engine::WorldOptions Options(double frameSeconds) {
    Engine::WorldOptions o;
    o.headless = true;
    o.frameSeconds = frameSeconds;
    o.volatilePreferences = true;
    return o;
}

class AnimationTestWorld {
public:
    explicit AnimationTestWorld(double frameSeconds = 0.05) : world_((Register(), Options(frameSeconds))) {}

    Engine::World& World() { return world_; }
    void Step(int frames = 1) { world_.RunFrames(frames); }
    Engine::LogCapture& Log() { return log_; }

private:
    static bool Register() {
        Engine::RegisterEngineComponents();
        Bramble::Helper::RegisterCharacterAnimationComponents();
        return true;
    }
    Engine::LogCapture log_;
    Engine::World world_;
};

}  // namespace AnimationTesting
