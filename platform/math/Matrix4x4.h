#pragma once
// 4x4 float matrix, column-major (m[col * 4 + row]) as the GPU wants it; points are column vectors.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace Engine {

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // Perspective projection to GL clip space; fovY in degrees. Maps +Z forward (left-handed view).
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    // Full projective transform of a point (divides by w).
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform of a point (ignores the bottom row).
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
                At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
                At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
    }
    Vector3 MultiplyVector(Vector3 v) const {
        return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
                At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
                At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
    }
    Matrix4x4 Inverse() const;
    Matrix4x4 Transposed() const;
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
};

}  // namespace Engine
