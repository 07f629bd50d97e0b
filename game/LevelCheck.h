// LevelCheck: what a level template must have to be played: its root tagged "LevelActor" with a
// LevelActor that names the level and holds its camera anchors, bead holder and character; one
// finish line; the path round the character's neck; obstacles that stand in the runner's way and
// leave it a way past each of them in the control mode in force there; and tutorial hints that do
// not freeze the picture inside a gate. Each problem names the level and the place.
#pragma once

#include <string>
#include <vector>

#include "game/RunnerShape.h"

namespace Engine {
class GameObject;
}

class LevelCheck {
public:
    // The problems of the level under `root` (none: it can be played), `label` naming it.
    static std::vector<std::string> Check(const Engine::GameObject& root, const RunnerShape& runner,
                                          const std::string& label);

    // The tilts and sideways offsets tried for a way past an obstacle.
    static constexpr float kTiltStep = 2.5f;
    static constexpr float kOffsetStep = 0.05f;
    // Room the runner is given past an obstacle on every side.
    static constexpr float kMargin = 0.05f;
    // How far past a mode changer a tutorial hint may freeze the picture: the camera follows the
    // runner about 4.5 m behind.
    static constexpr float kHintAfterGate = 6.0f;
};
