/*
 * Plain four-float value with componentwise arithmetic, in which w is treated just like x, y and
 * z: nothing here divides by it.
 */
#pragma once
// Four-component float vector: homogeneous points, packed tween values, shader parameters.

namespace Engine {

struct Vector4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    // Indices 0 to 2 are x, y and z; every other value is w, unchecked.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // w counts towards the distance too, so points differing only in w compare unequal.
    constexpr bool operator==(Vector4 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
    constexpr bool operator!=(Vector4 o) const { return !(*this == o); }
};

}  // namespace Engine
