// RunnerShape: the runner as the obstacles of a level meet it: its body box and its stick (a slim
// box from the hand pivot along the tilt), for a sideways offset and a tilt. The runner sweeps
// through every obstacle it reaches, so a configuration clears an obstacle exactly when their
// outlines across the track (x and y) are apart. Read from the runner of the game scene.
#pragma once

#include <optional>

#include "game/WorldBox.h"
#include "platform/math/Vector3.h"

class FencingPlayer;

struct RunnerShape {
    // In the runner's own space at no sideways offset (the track's centre line, its ground at 0).
    Engine::Vector3 bodyCenter{0, 0.9f, 0};
    Engine::Vector3 bodySize{0.6f, 1.8f, 0.5f};
    Engine::Vector3 pivot{0.35f, 1.15f, 0.35f};
    // Along the stick from the pivot: where its collider begins and ends.
    float stickStart = 0.0f;
    float stickEnd = 2.2f;
    // Half the thickness of the stick's collider.
    float stickHalfWidth = 0.1f;
    // How much longer each stick pick-up makes the stick.
    float growthPerPickup = 0.22f;
    float clampX = 2.0f;
    float minTilt = -70.0f;  // stick raised as far as it goes
    float maxTilt = 5.0f;    // stick lowered as far as it goes

    // Read from the runner's colliders and limits (the first collider on its mover, the stick's
    // collider "beadStick"); nothing when a part is missing.
    static std::optional<RunnerShape> FromPlayer(const FencingPlayer& player);

    // The outline of the body and of the stick at this offset and tilt (degrees, negative raises the
    // stick), in the runner's space; a stick longer than the shape's by `extraLength`.
    WorldBox Body(float x) const;
    WorldBox Stick(float x, float tilt, float extraLength = 0.0f) const;
    // Whether the runner so placed would touch the box, with `margin` of room all round.
    bool Hits(const WorldBox& box, float x, float tilt, float margin = 0.0f, float extraLength = 0.0f) const;
};
