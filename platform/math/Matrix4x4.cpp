/*
 * Builds transform and projection matrices and combines, applies and inverts them. Points are
 * column vectors, so in a product the right-hand matrix acts first. A new Matrix4x4 starts as the
 * identity, and the builders rely on this by writing only the entries that differ, or by clearing
 * it first. Operations return a new matrix and leave their operands unchanged.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace Engine {

// Elements 12 to 14 are the top of the fourth column, which is multiplied by a point's w of 1.
Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    return TRS(Vector3::zero(), q, Vector3::one());
}

// Scales first, then rotates, then translates: each rotation column is multiplied by its own axis
// scale, and t fills the last column. The quaternion must have unit length, since nothing here
// normalizes it. For 90 degrees about Z, z and w are about 0.7071, so zz and wz are 0.5 and the
// first column becomes (0, 1, 0) * s.x: +X turns to +Y.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = (2 * (xy + wz)) * s.x;
    r.m[2] = (2 * (xz - wy)) * s.x;
    r.m[3] = 0;
    r.m[4] = (2 * (xy - wz)) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = (2 * (yz + wx)) * s.y;
    r.m[7] = 0;
    r.m[8] = (2 * (xz + wy)) * s.z;
    r.m[9] = (2 * (yz - wx)) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[11] = 0;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    r.m[15] = 1;
    return r;
}

// The near plane lands at depth -1 and the far plane at 1 after the divide by w. With n = 1 and f
// = 3 the depth row is 2z - 3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1. Needs n and f
// to differ and a non-zero aspect.
Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float n, float f) {
    float c = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    // Clears the identity's diagonal; a 1 left at (3, 3) would make w equal to z + 1.
    for (float& v : r.m)
        v = 0;
    // View space looks down +Z; clip w = z so that nearer points get smaller depth.
    r.At(0, 0) = c / aspect;
    r.At(1, 1) = c;
    r.At(2, 2) = (f + n) / (f - n);
    r.At(2, 3) = -2.0f * f * n / (f - n);
    r.At(3, 2) = 1.0f;
    return r;
}

// Maps each range linearly to [-1, 1], with n at -1 and f at 1. For l = 0 and rt = 200 the scale
// is 0.01 and the offset -1, so x = 50 gives -0.5. The bottom row stays that of the identity, so w
// remains 1. The two ends of each range must differ.
Matrix4x4 Matrix4x4::Orthographic(float l, float rt, float b, float t, float n, float f) {
    Matrix4x4 r;
    r.At(0, 0) = 2.0f / (rt - l);
    r.At(1, 1) = 2.0f / (t - b);
    r.At(2, 2) = 2.0f / (f - n);
    r.At(0, 3) = -(rt + l) / (rt - l);
    r.At(1, 3) = -(t + b) / (t - b);
    r.At(2, 3) = -(f + n) / (f - n);
    return r;
}

// Row of this matrix times column of o, so (A * B) * v equals A * (B * v) up to rounding.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += At(row, k) * o.At(k, c);
            r.At(row, c) = s;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    Vector4 r;
    for (int row = 0; row < 4; ++row)
        r[row] = At(row, 0) * v.x + At(row, 1) * v.y + At(row, 2) * v.z + At(row, 3) * v.w;
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 h = *this * Vector4{p.x, p.y, p.z, 1.0f};
    // With w = 0 there is no finite point to divide down to, so x, y and z are returned undivided.
    float w = h.w != 0.0f ? 1.0f / h.w : 1.0f;
    return {h.x * w, h.y * w, h.z * w};
}

Matrix4x4 Matrix4x4::Transposed() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c)
            r.At(row, c) = At(c, row);
    return r;
}

// Computes the adjugate (the transposed cofactors) into inv, then divides it by the determinant.
// The same index pattern serves row-major and column-major storage, because the inverse of a
// transpose is the transpose of the inverse.
Matrix4x4 Matrix4x4::Inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first column and reuses cofactors already computed. For Scale({2, 4, 5}),
    // inv[0] is 4 * 5 * 1 = 20 and det is 2 * 20 = 40, so the result's m[0] is 20 / 40 = 0.5.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    // An exact test: a nearly singular matrix still goes through the division and can give very
    // large entries. A scale with a zero axis ends here, and MultiplyPoint with the zero matrix
    // then returns the origin for finite points.
    if (det == 0.0f) {
        for (float& v : r.m)
            v = 0;  // singular: a zero matrix is a clearer failure than NaNs
        return r;
    }
    float id = 1.0f / det;
    for (int i = 0; i < 16; ++i)
        r.m[i] = inv[i] * id;
    return r;
}

}  // namespace Engine
