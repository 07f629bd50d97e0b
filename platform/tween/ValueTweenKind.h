#pragma once
// ValueTweenKind<T>: tweens of any value reached through a getter and a setter: float, int (passing
// through whole values only), Vector2, Vector3 and Color, plus the alpha of a Color (the getter is
// read every step so that the other channels stay as others set them).
//
// The getter is read once, when the tween starts; the setter gets every step's value. An optional
// target object ends the tween quietly once it is destroyed, before the setter would touch it.

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/internal/TweenManagerAccess.h"

namespace Engine {

template <class T>
struct ValueTraits;

template <>
struct ValueTraits<float> {
    using Stored = float;
    static constexpr uint8_t kPool = 5;
    static float Lerp(float a, float b, float p) { return a + (b - a) * p; }
    static float Distance(float a, float b) { return std::fabs(b - a); }
    static float Out(float v) { return v; }
};

template <>
struct ValueTraits<int> {
    using Stored = double;  // every 32-bit integer is exact in a double
    static constexpr uint8_t kPool = 6;
    static double Lerp(double a, double b, float p) { return a + (b - a) * double(p); }
    static float Distance(double a, double b) { return float(std::fabs(b - a)); }
    static int Out(double v) {
        double r = std::round(v);
        if (r >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
        if (r <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
        return int(r);
    }
};

template <>
struct ValueTraits<Vector2> {
    using Stored = Vector2;
    static constexpr uint8_t kPool = 7;
    static Vector2 Lerp(Vector2 a, Vector2 b, float p) { return a + (b - a) * p; }
    static float Distance(Vector2 a, Vector2 b) { return (b - a).Magnitude(); }
    static Vector2 Out(Vector2 v) { return v; }
};

template <>
struct ValueTraits<Vector3> {
    using Stored = Vector3;
    static constexpr uint8_t kPool = 8;
    static Vector3 Lerp(Vector3 a, Vector3 b, float p) { return a + (b - a) * p; }
    static float Distance(Vector3 a, Vector3 b) { return (b - a).Magnitude(); }
    static Vector3 Out(Vector3 v) { return v; }
};

template <>
struct ValueTraits<Color> {
    using Stored = Color;
    static constexpr uint8_t kPool = 9;
    static Color Lerp(Color a, Color b, float p) { return a + (b - a) * p; }
    static float Distance(Color a, Color b) {
        Color d = b - a;
        return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
    }
    static Color Out(Color v) { return v; }
};

template <class T>
struct ValueTweenKind {
    using Traits = ValueTraits<T>;
    using Stored = typename Traits::Stored;
    static constexpr uint8_t kPool = Traits::kPool;
    static constexpr bool kIncremental = true;
    static constexpr bool kTargetSettable = true;

    enum Mode : uint8_t { Whole, AlphaOnly };  // AlphaOnly: Color tweens of the alpha channel

    struct Record {
        TweenCore core;
        Stored start{};
        Stored end{};
        TweenSetter<T> setter;
    };
    // The getter is read once, at the start (alpha fades read it every step).
    struct Cold {
        TweenGetter<T> getter;
    };

    static bool TargetGone(const Record& r) {
        return !r.core.target.IsNull() && Object::FromId(r.core.target) == nullptr;
    }

    static bool Begin(Record& r, Cold& cold, TweenManager& m) {
        if (TargetGone(r)) return false;
        T v{};
        if (!TweenManagerAccess::ReadLoggingThrows(m, "getter", cold.getter, v)) return false;
        if constexpr (std::is_same_v<T, Color>) {
            if (r.core.mode == AlphaOnly) {
                r.start = v;
                if (r.core.flags & TweenFlag::Relative) r.end.a = v.a + r.end.a;
                return true;
            }
        }
        r.start = Stored(v);
        if (r.core.flags & TweenFlag::Relative) r.end = r.start + r.end;
        return true;
    }

    static float Distance(const Record& r) {
        if constexpr (std::is_same_v<T, Color>)
            if (r.core.mode == AlphaOnly) return std::fabs(r.end.a - r.start.a);
        return Traits::Distance(r.start, r.end);
    }

    static bool Apply(Record& r, Cold& cold, float progress, float, int, TweenManager& m) {
        if (TargetGone(r)) return false;
        if constexpr (std::is_same_v<T, Color>) {
            if (r.core.mode == AlphaOnly) {
                Color c;
                if (!TweenManagerAccess::ReadLoggingThrows(m, "getter", cold.getter, c)) return false;
                c.a = progress == 1.0f ? r.end.a : r.start.a + (r.end.a - r.start.a) * progress;
                return TweenManagerAccess::CallLoggingThrows(m, "setter", r.setter, c);
            }
        }
        const Stored v = progress == 1.0f ? r.end : Traits::Lerp(r.start, r.end, progress);
        return TweenManagerAccess::CallLoggingThrows(m, "setter", r.setter, Traits::Out(v));
    }
};

}  // namespace Engine
