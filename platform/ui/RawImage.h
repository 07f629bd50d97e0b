#pragma once
// RawImage: shows any texture (a camera snapshot, a generated gradient) stretched over its
// rectangle, through a uv rectangle.

#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/render/Texture.h"
#include "platform/ui/MaskableGraphic.h"

namespace Engine {

class RawImage : public MaskableGraphic {
public:
    // Editor-set fields, by the names scene files use.
    void Fields(Reflector& r) override;

    Texture* GetTexture() const { return texture_.Get(); }
    void SetTexture(Texture* t) { texture_ = t; }
    Rect UvRect() const { return uvRect_; }
    void SetUvRect(Rect r) { uvRect_ = r; }

    void PopulateMesh(UIMesh& mesh, const UIBuildContext& context) override;

private:
    Ref<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace Engine
