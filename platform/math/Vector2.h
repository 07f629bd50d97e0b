/*
 * Small value type for 2D arithmetic: the operators and helpers return new vectors, and only the
 * compound assignments and the mutable index write to the object. Lengths, distances and the
 * tolerant compare all rest on SqrMagnitude, so the square root is taken only where a true length
 * is needed. Both conversions to and from Vector3 are explicit, so a z is never dropped unnoticed.
 */
#pragma once
// Two-component float vector: screen and canvas positions, UI sizes, touch deltas.
// == is the tolerant compare (squared distance below 1e-10).

#include <cmath>

#include "platform/math/Vector3.h"

namespace Engine {

struct Vector2 {
    float x = 0.0f, y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z, as screen points do.
    constexpr explicit Vector2(Vector3 v) : x(v.x), y(v.y) {}
    constexpr explicit operator Vector3() const { return {x, y, 0.0f}; }

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 right() { return {1, 0}; }
    static constexpr Vector2 left() { return {-1, 0}; }

    // Index 0 is x and every other value is y; there is no range check.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Gives either a unit vector or exactly zero: a length of 1e-5 or less is not divided by, so
    // callers must allow for a zero direction.
    Vector2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : zero();
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.Magnitude();
        // Returning target itself avoids overshoot and rounding. The zero test matters when
        // maxDelta is negative, where the first test fails and d / m would divide by zero. From
        // (0, 0) to (3, 4) with maxDelta 2, m is 5 and the result is (1.2, 1.6).
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }

    constexpr bool operator==(Vector2 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
    constexpr bool operator!=(Vector2 o) const { return !(*this == o); }
};

}  // namespace Engine
