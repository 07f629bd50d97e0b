#pragma once
// AnimationClip: keyframe data per bone (local rotation, position, scale) with a length and a loop
// flag; an asset found by path ("clips/Idle" is assets/clips/Idle.json), named after its file. A
// clip file:
//
//   {"length": 1.2, "loop": true, "groundSpeed": 2.1, "curves": [
//     {"path": "Hips", "interpolation": "Cubic",        // "Linear" (default) or "Cubic"
//      "rotation": [[t, x, y, z, w], ...],              // local rotations as quaternions
//      "position": [[t, x, y, z], ...],                 // local positions
//      "scale": [[t, x, y, z], ...]}, ...]}             // local scales; each channel optional
//
// "groundSpeed" (optional, default 0) is how fast a character that plays the clip at a speed of 1
// covers ground, in metres a second, so that its feet do not slide (0: a clip played in place).
// Key times lie in [0, length] and do not go backwards. A looping clip should end on the pose it
// starts with. Anything else is refused with the file, the place and the reason.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/BoneCurve.h"
#include "platform/data/Asset.h"

namespace Engine {

class AnimationClip final : public Asset {
public:
    explicit AnimationClip(std::string name = "Clip") : name_(std::move(name)) {}

    // Reads clip-file text; label names the file in messages. Throws std::runtime_error.
    static std::unique_ptr<AnimationClip> FromJson(std::string_view text, const std::string& label);
    // The clip at a resource path through the asset database, or nullptr (the reason is logged).
    static AnimationClip* Load(std::string_view path);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    float Length() const { return length_; }
    void SetLength(float seconds) {
        length_ = seconds > 0 ? seconds : 0;
        prepared_ = false;
    }
    bool IsLooping() const { return loop_; }
    void SetLooping(bool loop) {
        loop_ = loop;
        prepared_ = false;
    }

    // Metres a second of ground the clip covers at a speed of 1; 0 for one played in place.
    float GroundSpeed() const { return groundSpeed_; }
    void SetGroundSpeed(float metresPerSecond) { groundSpeed_ = metresPerSecond > 0 ? metresPerSecond : 0; }

    const std::vector<BoneCurve>& Curves() const { return curves_; }
    // Adds a curve (code that builds clips checks its own key times); rotation keys are normalised
    // and put on the same side as their neighbours.
    void AddCurve(BoneCurve curve);

    // The channels of curve `index` at `time` (seconds; clamped to the keys). A null output or a
    // channel without keys is skipped; returns which were written (1 rotation, 2 position, 4 scale).
    int Sample(int index, float time, Quaternion* rotation, Vector3* position, Vector3* scale) const;
    // Where the last look-up of each channel of a curve found its keys: a sampler that moves on in
    // small steps (a player) keeps one per curve, so that finding the keys is a compare or two.
    struct KeyCursor {
        uint16_t rotation = 0, position = 0, scale = 0;
    };
    // The same; without normalise a cubic rotation comes out near unit length only (for blends that
    // normalise their sum anyway). A cursor (optional) speeds up the key search; any cursor gives
    // the same result.
    int SampleAs(int index, float time, Quaternion* rotation, Vector3* position, Vector3* scale,
                 bool normalise, KeyCursor* cursor = nullptr) const;

private:
    // The cubic curves as polynomials, four coefficients per span between keys (a rotation's as four
    // numbers), worked out on the first sample after a change. Empty for linear channels.
    struct ChannelSlopes {
        std::vector<Quaternion> rotation;
        std::vector<Vector3> position;
        std::vector<Vector3> scale;
    };
    void Prepare() const;

    std::string name_;
    float length_ = 1;
    bool loop_ = false;
    float groundSpeed_ = 0;
    std::vector<BoneCurve> curves_;
    mutable std::vector<ChannelSlopes> slopes_;
    mutable bool prepared_ = false;
};

}  // namespace Engine
