#pragma once
// JumpTweenKind: a transform jumps to an end point in one or more hops. The path from start to end
// follows the tween's ease; on top of it each hop rises and falls along a parabola (a quadratic rise
// easing out into a quadratic fall) of the jump power's height, over equal shares of the linear time,
// so every hop lands back on the path. Local jumps rise along the parent's up axis.

#include <cmath>
#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenPrefetch.h"

namespace Engine {

class TweenManager;

struct JumpTweenKind {
    static constexpr uint8_t kPool = 2;
    static constexpr bool kIncremental = true;
    static constexpr bool kTargetSettable = false;

    enum Mode : uint8_t { World, Local };

    struct Record {
        TweenCore core;
        Vector3 from;
        Vector3 to;
        float power = 0.0f;
        int32_t jumps = 1;
    };

    static Transform* TargetOf(const Record& r) {
        return static_cast<Transform*>(Object::FromId(r.core.target));
    }
    static void Prefetch(const Record& r) { PrefetchTransform(r.core.target); }

    // Height of the hops at linear time t in [0, 1]: 0 at every landing, `power` half-way through each.
    static float Height(const Record& r, float t) {
        if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
        float h = t * float(r.jumps);
        float u = h - std::floor(h);
        return r.power * 4.0f * u * (1.0f - u);
    }

    template <class Cold>
    static bool Begin(Record& r, Cold&, TweenManager&) {
        Transform* t = TargetOf(r);
        if (!t) return false;
        r.from = r.core.mode == World ? t->Position() : t->LocalPosition();
        if (r.core.flags & TweenFlag::Relative) r.to = r.from + r.to;
        return true;
    }

    static float Distance(const Record& r) { return (r.to - r.from).Magnitude(); }

    template <class Cold>
    static bool Apply(Record& r, Cold&, float progress, float time, int, TweenManager&) {
        Transform* t = TargetOf(r);
        if (!t) return false;
        Vector3 p = progress == 1.0f ? r.to : r.from + (r.to - r.from) * progress;
        p.y += Height(r, time);
        if (r.core.mode == World)
            t->SetPosition(p);
        else
            t->SetLocalPosition(p);
        return true;
    }
};

}  // namespace Engine
