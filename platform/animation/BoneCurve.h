#pragma once
// BoneCurve: the keyframes of one bone of a clip, found by its path below the model ("Hips/Spine"),
// for its local rotation, position and scale. A channel without keys leaves that part of the bone
// to other clips or to its rest pose.

#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Engine {

// Linear: straight between keys (rotations the short way). Cubic: a smooth curve through the keys
// with slopes from the neighbouring keys, so a few keys make a swing without corners.
enum class KeyInterpolation { Linear, Cubic };

struct BoneCurve {
    std::string path;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    // Times in seconds, not decreasing; one value per time.
    std::vector<float> rotationTimes;
    std::vector<Quaternion> rotations;
    std::vector<float> positionTimes;
    std::vector<Vector3> positions;
    std::vector<float> scaleTimes;
    std::vector<Vector3> scales;
};

}  // namespace Engine
