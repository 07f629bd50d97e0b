#pragma once
// Gradient: a colour that varies over 0..1, given by colour keys and alpha keys (each kept sorted
// by time). Between keys it blends linearly; before the first and after the last key it holds.

#include <vector>

#include "platform/math/Color.h"

namespace Engine {

class Reflector;

struct GradientColorKey {
    Color color;
    float time = 0;
    void Fields(Reflector& r);
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    void Fields(Reflector& r);
};

class Gradient {
public:
    // White, opaque throughout.
    Gradient();
    // From a to b over 0..1, alpha included.
    static Gradient TwoColors(Color a, Color b);

    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }

    Color Evaluate(float time) const;
    // Scene files: "colorKeys" and "alphaKeys" (kept sorted after reading).
    void Fields(Reflector& r);

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace Engine
