// LevelGeometry: what a level puts in the runner's way, read from its objects: the boxes of its
// obstacles, where the control mode changes, where the thrower is switched, where the stick grows,
// where the tutorial hints and the finish line are. The level check and the autoplay bot read levels
// through it; it reads inactive objects too, so that level templates can be read as they are.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/PlayerMode.h"
#include "game/WorldBox.h"

namespace Engine {
class GameObject;
}

struct LevelGeometry {
    struct Obstacle {
        WorldBox box;
        std::string name;
    };
    struct ModeMark {
        float z;  // where the runner enters the volume
        PlayerMode mode;
    };
    struct SwitchMark {
        float z;
        bool on;
    };

    std::vector<Obstacle> obstacles;                // by their front (lowest z)
    std::vector<ModeMark> modes;                    // by z
    std::vector<SwitchMark> throwers;               // by z
    std::vector<float> pickups;                     // by z
    std::vector<float> hints;                       // tutorial triggers, by z
    std::vector<std::string> untriggeredObstacles;  // tagged "Obstacle" without a trigger collider
    std::optional<float> finishZ;
    int finishLines = 0;

    static LevelGeometry Read(const Engine::GameObject& root);

    // The control mode in force for something that begins at z (the runner starts vertical).
    PlayerMode ModeAt(float z) const;
    // Whether the runner is sure to be on the centre line at z: it starts there, and a thrower
    // switched on re-centres it; a horizontal stretch since then lets it be anywhere.
    bool CentredAt(float z) const;
    // The z of the last mode change before z, if any.
    std::optional<float> LastModeChangeBefore(float z) const;
    // Stick pick-ups before z.
    int PickupsBefore(float z) const;
};
