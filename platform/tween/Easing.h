#pragma once
// Easing: evaluates an Ease at a point of a tween's normalised time.
//
// Evaluate is inline: it runs once per tween and frame. Every ease maps 0 to 0 and 1 to 1 exactly
// (times outside [0, 1] are clamped first), so a finished tween lands on its end value bit for bit.

#include <cmath>
#include <optional>
#include <string_view>

#include "platform/tween/Ease.h"

namespace Engine {

class Easing {
public:
    static float Evaluate(Ease ease, float t);

    // The ease's name as written in scene files ("OutQuad"); "" for a value outside the enumeration.
    static std::string_view Name(Ease ease);
    // The ease of that name, or nothing.
    static std::optional<Ease> FromName(std::string_view name);

private:
    static constexpr float kPi = 3.14159265358979f;
    static constexpr float kBack = 1.70158f;             // about 10 % overshoot
    static constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot over each half
    static float OutBounce(float t);
    static float Pow2(float x) { return std::exp2(x); }
};

inline float Easing::OutBounce(float t) {
    // Four parabolic hops, each a quarter as high as the one before.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

[[gnu::always_inline]] inline float Easing::Evaluate(Ease ease, float t) {
    t = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;  // NaN lands on the start too
    // The default ease and Linear first: they are most tweens, and exact at both ends as they stand.
    if (ease == Ease::OutQuad) return 1.0f - (1.0f - t) * (1.0f - t);
    if (ease == Ease::Linear) return t;
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(kPi * t));
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - u * u * u * u;
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1.0f - u * u * u * u * u;
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - 16.0f * u * u * u * u * u;
        case Ease::InExpo:
            return Pow2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - Pow2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * Pow2(20.0f * t - 10.0f) : 1.0f - 0.5f * Pow2(-20.0f * t + 10.0f);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - u * u);
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                            : 0.5f * (1.0f + std::sqrt(1.0f - 4.0f * u * u));
        case Ease::InBack:
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack:
            return 1.0f - u * u * ((kBack + 1.0f) * u - kBack);
        case Ease::InOutBack: {
            if (t < 0.5f) {
                float x = 2.0f * t;
                return 0.5f * x * x * ((kBackInOut + 1.0f) * x - kBackInOut);
            }
            float x = 2.0f * u;
            return 1.0f - 0.5f * x * x * ((kBackInOut + 1.0f) * x - kBackInOut);
        }
        case Ease::InElastic:
            // A sine of period 0.3 under an exponential envelope.
            return -Pow2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
        case Ease::OutElastic:
            return Pow2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
        case Ease::InOutElastic: {
            float s = std::sin((20.0f * t - 11.125f) * (2.0f * kPi / 4.5f));
            return t < 0.5f ? -0.5f * Pow2(20.0f * t - 10.0f) * s
                            : 0.5f * Pow2(-20.0f * t + 10.0f) * s + 1.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(u);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
    }
    return t;
}

}  // namespace Engine
