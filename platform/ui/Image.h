#pragma once
// Image: a UI picture: a sprite (or a plain colour without one), drawn whole, nine-sliced by the
// sprite's border, or filled to a fill amount (0..1) horizontally, vertically or radially about a
// corner (90), an edge (180) or the centre (360), from an origin and in a direction.
//
// Fill origins: Horizontal 0 left, 1 right. Vertical 0 bottom, 1 top. Radial90 0 bottom-left,
// 1 top-left, 2 top-right, 3 bottom-right. Radial180 0 bottom, 1 left, 2 top, 3 right.
// Radial360 0 bottom, 1 right, 2 top, 3 left.

#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/MaskableGraphic.h"

namespace Engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public MaskableGraphic {
public:
    // Editor-set fields, by the names scene files use.
    void Fields(Reflector& r) override;

    Sprite* GetSprite() const { return sprite_.Get(); }
    void SetSprite(Sprite* s) { sprite_ = s; }
    ImageType Type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }

    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    // Clamped to 0..1.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool cw) { fillClockwise_ = cw; }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool p) { preserveAspect_ = p; }

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    void PopulateMesh(UIMesh& mesh, const UIBuildContext& context) override;

private:
    void Simple(UIMesh& mesh, Rect r, Vector4 uv) const;
    void Sliced(UIMesh& mesh, Rect r, Vector4 uv) const;
    void Filled(UIMesh& mesh, Rect r, Vector4 uv) const;

    Ref<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace Engine
