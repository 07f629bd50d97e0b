/*
 * Produces the game's random draws from a single generator state shared by all callers. Values,
 * float ranges and geometric points all come down to Generator::Next, so an extra draw anywhere
 * shifts what later callers get. InitState refills the state, and the same seed followed by the
 * same calls gives the same results.
 */
#include "platform/core/Random.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace Engine {

namespace {

// xoshiro128**: small, fast and good enough for gameplay draws; seeded through splitmix32.
struct Generator {
    uint32_t s[4];
    uint32_t seed;

    void Init(uint32_t value) {
        seed = value;
        uint32_t z = value;
        for (uint32_t& w : s) {
            z += 0x9e3779b9u;
            uint32_t t = z;
            t = (t ^ (t >> 16)) * 0x85ebca6bu;
            t = (t ^ (t >> 13)) * 0xc2b2ae35u;
            w = t ^ (t >> 16);
        }
        // An all-zero state would yield zeros forever, since Next only shifts, rotates and xors
        // it.
        if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
    }

    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    uint32_t Next() {
        uint32_t result = Rotl(s[1] * 5, 7) * 9;
        uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
};

Generator& Gen() {
    static Generator g = [] {
        Generator x{};
        x.Init(0x5eed1234u);
        return x;
    }();
    return g;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    Gen().Init(seed);
}
uint32_t Random::Seed() {
    return Gen().seed;
}
uint32_t Random::NextUInt() {
    return Gen().Next();
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns before drawing, so the stream does not move.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Subtracting in 64 bits keeps a span wider than int from overflowing. With a span of 6, a
    // draw of 0x80000000 gives 3 below.
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Multiply-shift maps 32 random bits onto the span without a division.
    uint64_t r = (uint64_t(Gen().Next()) * span) >> 32;
    return int(int64_t(minInclusive) + int64_t(r));
}

float Random::Value() {
    // 24 bits over (2^24 - 1) so that both 0 and 1 can come out.
    return float(Gen().Next() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    float v = minInclusive + (maxInclusive - minInclusive) * Value();
    // Rounding of the product may step just past the upper end.
    if (minInclusive <= maxInclusive) return Mathf::Clamp(v, minInclusive, maxInclusive);
    return Mathf::Clamp(v, maxInclusive, minInclusive);
}

Vector2 Random::InsideUnitCircle() {
    float a = Value() * 2.0f * Mathf::PI;
    // The square root evens out the area: a draw of 0.25 gives radius 0.5, the circle holding a
    // quarter of the disc.
    float r = std::sqrt(Value());
    return {std::cos(a) * r, std::sin(a) * r};
}

Vector3 Random::OnUnitSphere() {
    // Equal slices of height have equal area on a sphere, so a uniform z does not crowd the poles.
    float z = Range(-1.0f, 1.0f);
    float a = Value() * 2.0f * Mathf::PI;
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {std::cos(a) * r, std::sin(a) * r, z};
}

// Volume grows with the cube of the radius, hence the cube root: 0.125 gives 0.5.
Vector3 Random::InsideUnitSphere() {
    return OnUnitSphere() * std::cbrt(Value());
}

Quaternion Random::RotationUniform() {
    float u1 = Value(), u2 = Value() * 2.0f * Mathf::PI, u3 = Value() * 2.0f * Mathf::PI;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

}  // namespace Engine
