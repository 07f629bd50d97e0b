/*
 * Holds a colour as four plain floats, with arithmetic that works on all channels, alpha included,
 * and never clamps. Interpolation is built on those operators and inequality on the tolerant
 * equality, so a change to either base carries through. Hex text is the one input that is checked.
 */
#pragma once
// Linear RGBA colour with float channels in [0, 1]; == is the tolerant compare.

#include <string_view>

namespace Engine {

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Not {1, 1, 0}: the colour read from "#FFFF00" does not compare equal to this one.
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // Any index other than 0, 1 or 2 reaches alpha; there is no range check.
    float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // "#RRGGBB" or "#RRGGBBAA", either case (alpha 1 when left out). False, and out left alone,
    // for any other text.
    static constexpr bool FromHex(std::string_view text, Color& out) {
        // The length test comes first so that text[0] is not read from empty text. Both lengths
        // are odd, so every digit in the loop below has its partner.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
        auto digit = [](char ch) -> int {
            if (ch >= '0' && ch <= '9') return ch - '0';
            if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
            if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
            return -1;
        };
        float ch[4] = {0, 0, 0, 1};
        for (size_t i = 1; i < text.size(); i += 2) {
            int hi = digit(text[i]), lo = digit(text[i + 1]);
            if (hi < 0 || lo < 0) return false;
            // Maps i = 1, 3, 5, 7 to channels 0 to 3. "#FF8000" gives 255/255 = 1, 128/255 = about
            // 0.502 and 0, while alpha keeps its initial 1.
            ch[(i - 1) / 2] = float(hi * 16 + lo) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }

    static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return LerpUnclamped(x, y, t < 0 ? 0 : (t > 1 ? 1 : t));
    }

    // Compares the squared distance over all four channels, so colours less than about 0.00001
    // apart are equal. One 8-bit step, 1/255, is well outside that.
    constexpr bool operator==(Color o) const {
        Color d = *this - o;
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
    }
    constexpr bool operator!=(Color o) const { return !(*this == o); }
};

}  // namespace Engine
