#pragma once
// PunchTweenKind: a transform's local position, local scale or local rotation is knocked towards
// start + punch and springs back, swinging `vibrato` times (each swing a half wave) with an
// amplitude that falls linearly to nothing, so the tween ends exactly on its start value.
// `elasticity` in [0, 1] scales the swings to the far side of the start: 0 never passes the start,
// 1 swings as far back as forward. A rotation punch is in Euler degrees about the own axes.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenPrefetch.h"

namespace Engine {

class TweenManager;

struct PunchTweenKind {
    static constexpr uint8_t kPool = 3;
    static constexpr bool kIncremental = false;
    static constexpr bool kTargetSettable = false;

    enum Mode : uint8_t { Position, Scale, Rotation };

    struct Record {
        TweenCore core;
        Vector3 start;
        Quaternion startRotation;
        Vector3 punch;
        float vibrato = 10.0f;
        float elasticity = 1.0f;
    };

    static Transform* TargetOf(const Record& r) {
        return static_cast<Transform*>(Object::FromId(r.core.target));
    }
    static void Prefetch(const Record& r) { PrefetchTransform(r.core.target); }

    // The offset from the start at (eased) time t in [0, 1].
    static Vector3 Offset(const Record& r, float t) {
        if (!(t > 0.0f) || t >= 1.0f) return Vector3::zero();
        float swing = std::sin(3.14159265358979f * r.vibrato * t);
        if (swing < 0.0f) swing *= r.elasticity;
        return r.punch * ((1.0f - t) * swing);
    }

    template <class Cold>
    static bool Begin(Record& r, Cold&, TweenManager&) {
        Transform* t = TargetOf(r);
        if (!t) return false;
        r.start = r.core.mode == Scale ? t->LocalScale() : t->LocalPosition();
        r.startRotation = t->LocalRotation();
        r.vibrato = std::max(r.vibrato, 1.0f);
        r.elasticity = std::clamp(r.elasticity, 0.0f, 1.0f);
        return true;
    }

    static float Distance(const Record& r) { return r.punch.Magnitude(); }

    template <class Cold>
    static bool Apply(Record& r, Cold&, float progress, float, int, TweenManager&) {
        Transform* t = TargetOf(r);
        if (!t) return false;
        const Vector3 o = Offset(r, progress);
        switch (r.core.mode) {
            case Position:
                t->SetLocalPosition(r.start + o);
                break;
            case Scale:
                t->SetLocalScale(r.start + o);
                break;
            default:
                t->SetLocalRotation(r.startRotation * Quaternion::Euler(o));
                break;
        }
        return true;
    }
};

}  // namespace Engine
