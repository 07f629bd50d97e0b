#pragma once
// ShakeTweenKind: a transform's local position, local rotation (Euler degrees about the own axes) or
// local scale jitters around its start value and comes back to it at the end.
//
// The shake visits `vibrato` random offsets and then the start again, moving in straight lines at
// equal shares of the time. Each offset is a unit direction scaled per axis by the strength (and,
// fading out, by the share of the shake still to come); each direction after the first turns away
// from the reverse of the one before by a random angle of up to `randomness` degrees (0: back and
// forth on one line; 180: anywhere). Directions come from the engine's shared Random as the shake
// reaches them, so a replay with the same seed and frame times shakes the same way. Snapping rounds
// the offsets to whole numbers (whole pixels or units on a whole start value).

#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenPrefetch.h"

namespace Engine {

class TweenManager;

struct ShakeTweenKind {
    static constexpr uint8_t kPool = 4;
    static constexpr bool kIncremental = false;
    static constexpr bool kTargetSettable = false;

    enum Mode : uint8_t { Position, Rotation, Scale };
    // Option bits above the mode in core.mode.
    static constexpr uint8_t kSnapping = 1u << 4;
    static constexpr uint8_t kFadeOut = 1u << 5;

    struct Record {
        TweenCore core;
        Vector3 start;
        Quaternion startRotation;
        Vector3 strength;
        float randomness = 90.0f;
        int32_t shakes = 10;    // random offsets before the way back
        int32_t segment = -1;   // leg being run: from offset `from` to offset `to`
        int32_t legCycle = -1;  // loop cycle the legs were drawn for
        Vector3 from;
        Vector3 to;
        Vector3 direction;  // of the last offset drawn
    };

    static Transform* TargetOf(const Record& r) {
        return static_cast<Transform*>(Object::FromId(r.core.target));
    }

    static void Prefetch(const Record& r) { PrefetchTransform(r.core.target); }
    template <class Cold>
    static bool Begin(Record& r, Cold&, TweenManager& m) {
        return Begin(r, m);
    }
    static float Distance(const Record& r) { return r.strength.Magnitude(); }
    template <class Cold>
    static bool Apply(Record& r, Cold&, float progress, float time, int cycle, TweenManager& m) {
        return Apply(r, progress, time, cycle, m);
    }
    static bool Begin(Record& r, TweenManager&);
    static bool Apply(Record& r, float progress, float time, int cycle, TweenManager&);

    // The offset from the start at (eased) time t in [0, 1]; draws directions as legs are reached.
    static Vector3 Offset(Record& r, float t, int cycle);

private:
    static Vector3 NextOffset(Record& r);
};

}  // namespace Engine
