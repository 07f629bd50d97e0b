#pragma once
// CharactersScene: a page that shows the game's two characters on a portrait screen: each cycles
// through its clips with the clip's name above it, the runner's right hand holds a stick whose grip
// moves (and lets go for the fall and the cheer), a bead travels round a closed path about the
// necklace character's neck, and below, a close-up of each face blinks and changes with the clips.
// beadrunner starts it with --scene characters.

#include "platform/scene/SceneManager.h"

namespace Bramble::Helper {

class CharactersScene {
public:
    static constexpr const char* kName = "characters";
    static Engine::SceneEntry Entry();
    static void Build(Engine::Scene& scene);
};

}  // namespace Bramble::Helper
