#pragma once
// CanvasScaler: how big a canvas unit is on screen. With ScaleWithScreenSize (the default) a
// layout made for the reference resolution (1080 x 1920) fills any screen: the scale blends the
// width ratio and the height ratio (geometrically) by matchWidthOrHeight (0 width, 1 height).

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace Engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
public:
    // Editor-set fields, by the names scene files use.
    void Fields(Reflector& r) override;

    CanvasScaleMode ScaleMode() const { return mode_; }
    void SetScaleMode(CanvasScaleMode m) { mode_ = m; }
    Vector2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 r) { reference_ = r; }
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = m; }
    // The factor for ConstantPixelSize.
    float ConstantScaleFactor() const { return constant_; }
    void SetConstantScaleFactor(float f) { constant_ = f; }

    float ComputeScaleFactor(int screenWidth, int screenHeight) const;

private:
    CanvasScaleMode mode_ = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 reference_{1080, 1920};
    float match_ = 0.5f;
    float constant_ = 1.0f;
};

}  // namespace Engine
