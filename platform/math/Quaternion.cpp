#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace Engine {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f,
          hz = zDeg * Mathf::Deg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    // Z is applied first, then X, then Y.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return identity();
    float h = angleDeg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

namespace {

// Builds a quaternion from an orthonormal basis given as the images of +X, +Y and +Z.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // Matrix with columns r, u, f; m[row][col].
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.SqrMagnitude() < 1e-12f) {
        // Looking straight along the up hint: any right vector will do, pick a stable one.
        Vector3 alt = std::fabs(f.z) < 0.9f ? Vector3::forward() : Vector3::right();
        r = Vector3::Cross(alt, f);
    }
    r = r.Normalized();
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float c = Dot(a, b);
    if (c < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        c = -c;
    }
    float wa, wb;
    if (c > 0.9995f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        float theta = std::acos(std::min(c, 1.0f));
        float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize(
        {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 q{x, y, z};
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Vector3 Quaternion::EulerAngles() const {
    // In double: near a pitch of +-90 degrees the entries that hold yaw and roll shrink with the
    // cosine of the pitch, and float would drown them well before the lock.
    double x = this->x, y = this->y, z = this->z, w = this->w;
    const double n = std::sqrt(x * x + y * y + z * z + w * w);
    if (!(n > 0.0)) return {0, 0, 0};
    x /= n, y /= n, z /= n, w /= n;
    // Rotation matrix entries needed for the Y * X * Z decomposition.
    const double m02 = 2.0 * (x * z + w * y);
    const double m12 = 2.0 * (y * z - w * x);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m20 = 2.0 * (x * z - w * y);
    // The pitch from its sine and cosine together stays exact where asin alone would flatten.
    const double cosX = std::sqrt(m02 * m02 + m22 * m22);
    const double sinX = -m12;
    double ex = std::atan2(sinX, cosX), ey, ez;
    // Yaw and roll come from entries of size cos(pitch), each good to about 1e-16: below a cosine of
    // 1e-8 (the pitch within 6e-7 degrees of the lock, finer than a float quaternion can tell) they
    // are noise, and only their sum or difference is defined.
    constexpr double kLock = 1e-8;
    constexpr double kPi = 3.14159265358979323846;
    if (cosX > kLock) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: put it all in Y.
        ex = sinX > 0 ? kPi * 0.5 : -kPi * 0.5;
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    constexpr double kDeg = 180.0 / kPi;
    return {Mathf::WrapAngle(float(ex * kDeg)), Mathf::WrapAngle(float(ey * kDeg)),
            Mathf::WrapAngle(float(ez * kDeg))};
}

}  // namespace Engine
