/*
 * Value type for 3D arithmetic whose helpers return new vectors, leaving their arguments alone.
 * Dot and SqrMagnitude carry most of the geometry: lengths, angles, projections and reflections
 * are built from them. Helpers that divide by a length computed from their inputs check for a
 * vanishing one first and return a defined result, so degenerate input gives zero or the target
 * instead of NaN.
 */
#pragma once
// Three-component float vector: positions in world units, directions, Euler angles in degrees, scales.
// Left-handed, +Y up, +Z forward. == is the tolerant compare (squared distance below 1e-10).

#include <cmath>

namespace Engine {

struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    // Indices 0 and 1 are x and y; every other value is z, unchecked.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : zero();
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of arguments sets the sign: Cross(right, up) is (0, 0, 1), which is forward, and
    // swapping them gives back.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        // Within reach, target is returned exactly, so repeated steps do arrive. The zero test
        // keeps a negative maxDelta from dividing by zero when the two points coincide.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float m2 = v.SqrMagnitude();
        // Comparing squares leaves the square root to vectors that are too long: (3, 4, 0) with
        // maxLength 2 has m2 = 25 and becomes (1.2, 1.6, 0).
        if (m2 > maxLength * maxLength) return v / std::sqrt(m2) * maxLength;
        return v;
    }
    // Unsigned angle in degrees between two directions.
    static float Angle(Vector3 from, Vector3 to) {
        // The product of both lengths from a single square root, so neither direction has to be
        // normalized by the caller.
        float d = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (d < 1e-15f) return 0.0f;
        float c = Dot(from, to) / d;
        // Rounding can push the cosine of parallel vectors just past 1 or -1, where acos returns
        // NaN.
        c = c < -1 ? -1 : (c > 1 ? 1 : c);
        return std::acos(c) * 57.29578f;
    }
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float m2 = onNormal.SqrMagnitude();
        if (m2 < 1e-15f) return zero();
        // Dividing by the squared length lets onNormal have any length. When it is near zero the
        // projection is zero, and ProjectOnPlane then returns v unchanged.
        return onNormal * (Dot(v, onNormal) / m2);
    }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    // n must be of unit length, as nothing here divides by its length. With dir (1, -1, 0) and n
    // (0, 1, 0) the dot is -1 and the result is (1, 1, 0).
    static constexpr Vector3 Reflect(Vector3 dir, Vector3 n) { return dir - n * (2.0f * Dot(dir, n)); }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }

    // Tolerant: float positions that went through a transform still compare equal.
    constexpr bool operator==(Vector3 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
    constexpr bool operator!=(Vector3 o) const { return !(*this == o); }
    // Exact compare, no tolerance.
    constexpr bool Identical(Vector3 o) const { return x == o.x && y == o.y && z == o.z; }
};

}  // namespace Engine
