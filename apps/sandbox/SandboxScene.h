#pragma once
// SandboxScene: the small scene the app runs until the game's own scenes exist. A spinner turned by a
// routine, a hopper that hops to random spots, a pulser that breathes by an endless yoyo tween (and
// jumps at every touch), and a reporter that prints what happens (input,
// hops, a line a second) to the given stream. Escape quits.

#include <ostream>

#include "platform/scene/SceneManager.h"

namespace Engine {

class SandboxScene {
public:
    static constexpr const char* kName = "sandbox";
    // A build-list entry that builds the scene in code; `out` must outlive the scene.
    static SceneEntry Entry(std::ostream& out);
    // Fills a scene being loaded.
    static void Build(Scene& scene, std::ostream& out);
};

}  // namespace Engine
