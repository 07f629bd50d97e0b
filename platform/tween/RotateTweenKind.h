#pragma once
// RotateTweenKind: tweens of a transform's world or local rotation, always the short way round
// (spherical interpolation). A relative end rotation turns from the start in the object's own axes.
// Speed-based rotations take their speed in degrees per second.

#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenPrefetch.h"

namespace Engine {

class TweenManager;

struct RotateTweenKind {
    static constexpr uint8_t kPool = 1;
    static constexpr bool kIncremental = true;  // carrying on along the same great circle
    static constexpr bool kTargetSettable = false;

    enum Mode : uint8_t { World, Local };

    struct Record {
        TweenCore core;
        Quaternion from;
        Quaternion to;
    };

    static Transform* TargetOf(const Record& r) {
        return static_cast<Transform*>(Object::FromId(r.core.target));
    }
    static void Prefetch(const Record& r) { PrefetchTransform(r.core.target); }

    template <class Cold>
    static bool Begin(Record& r, Cold&, TweenManager&) {
        Transform* t = TargetOf(r);
        if (!t) return false;
        r.from = r.core.mode == World ? t->Rotation() : t->LocalRotation();
        if (r.core.flags & TweenFlag::Relative) r.to = (r.from * r.to).Normalized();
        return true;
    }

    static float Distance(const Record& r) { return Quaternion::Angle(r.from, r.to); }

    template <class Cold>
    static bool Apply(Record& r, Cold&, float progress, float, int, TweenManager&) {
        Transform* t = TargetOf(r);
        if (!t) return false;
        const Quaternion q = progress == 1.0f ? r.to : Quaternion::SlerpUnclamped(r.from, r.to, progress);
        if (r.core.mode == World)
            t->SetRotation(q);
        else
            t->SetLocalRotation(q);
        return true;
    }
};

}  // namespace Engine
