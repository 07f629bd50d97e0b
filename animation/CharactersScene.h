#pragma once
// CharactersScene: a page that shows the game's two characters: each cycles through its clips with
// its name underneath, and a bead travels round a closed path about the necklace character's neck.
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
