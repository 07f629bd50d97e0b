#pragma once
// AnimationModule: the engine module that runs clip playback in the frame's animation step (after
// Update, the routines and the tweens, before LateUpdate), for every enabled AnimationPlayer in the
// order they were enabled. A player adds the module to its world when it is first enabled; the IK
// module, which must run after it, makes sure it is there first.

#include <vector>

#include "platform/engine/EngineModule.h"

namespace Engine {

class AnimationPlayer;
class World;

class AnimationModule final : public EngineModule {
public:
    // The world's module, added when it has none.
    static AnimationModule& Ensure(World& world);

    void Animate(float deltaTime, float unscaledDeltaTime) override;

    // The enabled players (a process-wide list, since one world runs at a time).
    static void Add(AnimationPlayer* player);
    static void Remove(AnimationPlayer* player);
    static int PlayerCount();

private:
    static std::vector<AnimationPlayer*>& Players();
};

}  // namespace Engine
