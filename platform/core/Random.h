#pragma once
// The engine's shared random generator (one stream for the whole game, seedable so that a recorded
// session replays the same draws). Integer ranges exclude their upper end; float ranges include both.

#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // The seed given to the last InitState.
    static uint32_t Seed();

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1], both ends included.
    static float Value();

    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Quaternion RotationUniform();

    // Raw 32 random bits.
    static uint32_t NextUInt();
};

}  // namespace Engine
