/*
 * Computes pixels per canvas unit, with 1 as the fallback for non-positive sizes or constants.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/data/Reflector.h"
#include "platform/math/Mathf.h"
#include "platform/ui/UIEnumNames.h"

namespace Engine {

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    if (mode_ == CanvasScaleMode::ConstantPixelSize) return constant_ > 0 ? constant_ : 1.0f;
    if (reference_.x <= 0 || reference_.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1.0f;
    // Blending logarithms makes opposite ratios cancel: width doubled (1) and height halved (-1)
    // at match 0.5 average to 0, a scale of 1.
    float lw = std::log2(float(screenWidth) / reference_.x);
    float lh = std::log2(float(screenHeight) / reference_.y);
    return std::exp2(Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(match_)));
}

void CanvasScaler::Fields(Reflector& r) {
    r.Field("uiScaleMode", mode_);
    r.Field("referenceResolution", reference_);
    r.Field("matchWidthOrHeight", match_);
    r.Field("scaleFactor", constant_);
}

}  // namespace Engine
