#pragma once
// Unit quaternion for rotations. Euler angles are degrees applied about Z, then X, then Y, and read
// back wrapped into [0, 360). Rotating a vector: q * v.

#include <cmath>

#include "platform/math/Vector3.h"

namespace Engine {

struct Quaternion {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    // Rotation whose +Z looks along forward and whose +Y leans towards up; identity for a zero forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    // Inline: it sits under every posed bone and every rotation set, where a call of its own (and
    // the quaternion's trip through memory on the way in) cost more than the arithmetic.
    static Quaternion Normalize(Quaternion q) {
        float m = std::sqrt(Dot(q, q));
        if (m < 1e-12f) return identity();
        float inv = 1.0f / m;  // one division
        return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
    }

    // Euler angles (degrees) in [0, 360) that rebuild this rotation with Euler().
    Vector3 EulerAngles() const;
    Quaternion Normalized() const { return Normalize(*this); }

    constexpr Quaternion operator*(Quaternion r) const {
        return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y + y * r.w + z * r.x - x * r.z,
                w * r.z + z * r.w + x * r.y - y * r.x, w * r.w - x * r.x - y * r.y - z * r.z};
    }
    Vector3 operator*(Vector3 v) const;

    // Equal when they rotate alike (q and -q are the same rotation).
    bool operator==(Quaternion o) const { return Dot(*this, o) > 0.999999f || Dot(*this, o) < -0.999999f; }
    bool operator!=(Quaternion o) const { return !(*this == o); }
};

}  // namespace Engine
