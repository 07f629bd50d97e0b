#pragma once
// Scalar helpers in the engine's float conventions: angles in degrees, tolerant compares where a game
// expects them, exact ones where the name says so.

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Engine::Mathf {

// Numbers read from text into floats: every double that rounds to a finite float is in range. The
// shortest text of the largest float, 3.4028235e+38, lies a little above FLT_MAX, so a bound of
// FLT_MAX itself would refuse what the engine writes.
inline constexpr double FloatTextLimit = 0x1.fffffefffffffp+127;  // below FLT_MAX + half its last place
inline bool FloatInRange(double d) {
    return std::fabs(d) <= FloatTextLimit;
}
// A double in range (or a special value) as the float it rounds to.
inline float NarrowToFloat(double d) {
    return std::isfinite(d) ? float(std::clamp(d, -double(FLT_MAX), double(FLT_MAX))) : float(d);
}

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;
inline constexpr float Infinity = HUGE_VALF;

inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// 0 when a == b, so callers mapping a degenerate range get a defined answer.
inline float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
inline float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
// Wraps t into [0, length).
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// Shortest signed difference between two angles, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
// Interpolates angles the short way round.
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    return MoveTowards(current, current + d, maxDelta);
}
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
// Relative tolerance compare, for floats that went through arithmetic.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Wraps an angle into [0, 360).
inline float WrapAngle(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    return r >= 360.0f ? 0.0f : r;
}

}  // namespace Engine::Mathf
