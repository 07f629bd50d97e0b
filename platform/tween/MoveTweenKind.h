#pragma once
// MoveTweenKind: tweens of a transform's position (world or local), of one axis of it, and of its
// local scale (whole or one axis). One-axis tweens read the vector each step and change only their
// axis, so moves of different axes on one object run side by side.

#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenPrefetch.h"

namespace Engine {

class TweenManager;

struct MoveTweenKind {
    static constexpr uint8_t kPool = 0;
    static constexpr bool kIncremental = true;
    static constexpr bool kTargetSettable = false;

    // core.mode: low bits the mode, bits 4.. the axis of the one-axis modes.
    enum Mode : uint8_t { World, Local, WorldAxis, LocalAxis, Scale, ScaleAxis };
    static constexpr uint8_t MakeMode(Mode m, int axis = 0) { return uint8_t(m | (axis << 4)); }

    struct Record {
        TweenCore core;
        Vector3 from;  // one-axis modes use x only
        Vector3 to;
        // Where the transform was when the tween was made: only a prefetch hint, never followed
        // (the id in core.target says whether it still lives). With it the record is one cache
        // line, and a target scattered over the heap is asked for without a look-up of its id.
        const Transform* hint = nullptr;
    };

    static Mode ModeOf(const Record& r) { return Mode(r.core.mode & 0x0f); }
    static int AxisOf(const Record& r) { return r.core.mode >> 4; }
    static Transform* TargetOf(const Record& r) {
        return static_cast<Transform*>(Object::FromId(r.core.target));
    }
    static void Prefetch(const Record& r) { PrefetchTransform(r.hint); }

    static Vector3 Read(const Record& r, const Transform& t) {
        switch (ModeOf(r)) {
            case World:
                return t.Position();
            case Local:
                return t.LocalPosition();
            case WorldAxis:
                return {t.Position()[AxisOf(r)], 0, 0};
            case LocalAxis:
                return {t.LocalPosition()[AxisOf(r)], 0, 0};
            case Scale:
                return t.LocalScale();
            case ScaleAxis:
                return {t.LocalScale()[AxisOf(r)], 0, 0};
        }
        return {};
    }

    template <class Cold>
    static bool Begin(Record& r, Cold&, TweenManager&) {
        Transform* t = TargetOf(r);
        if (!t) return false;
        r.from = Read(r, *t);
        if (r.core.flags & TweenFlag::Relative) r.to = r.from + r.to;
        return true;
    }

    static float Distance(const Record& r) { return (r.to - r.from).Magnitude(); }

    template <class Cold>
    static bool Apply(Record& r, Cold&, float progress, float, int, TweenManager&) {
        Transform* t = TargetOf(r);
        if (!t) return false;
        const Vector3 v = progress == 1.0f ? r.to : r.from + (r.to - r.from) * progress;
        switch (ModeOf(r)) {
            case World:
                t->SetPosition(v);
                break;
            case Local:
                t->SetLocalPosition(v);
                break;
            case WorldAxis: {
                Vector3 p = t->Position();
                p[AxisOf(r)] = v.x;
                t->SetPosition(p);
                break;
            }
            case LocalAxis: {
                Vector3 p = t->LocalPosition();
                p[AxisOf(r)] = v.x;
                t->SetLocalPosition(p);
                break;
            }
            case Scale:
                t->SetLocalScale(v);
                break;
            case ScaleAxis: {
                Vector3 s = t->LocalScale();
                s[AxisOf(r)] = v.x;
                t->SetLocalScale(s);
                break;
            }
        }
        return true;
    }
};

}  // namespace Engine
