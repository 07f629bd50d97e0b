/*
 * Draws a texture as a single quad over the element's rectangle, in the graphic's colour.
 */
#include "platform/ui/RawImage.h"

#include "platform/data/Reflector.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

void RawImage::PopulateMesh(UIMesh& mesh, const UIBuildContext&) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    Rect r = rt->GetRect();
    mesh.texture = texture_.Get();
    // The uv argument is two corners, not a size: uvRect_ {0.5, 0, 0.5, 1} becomes {0.5, 0, 1, 1}.
    mesh.AddQuad(r.Min(), r.Max(),
                 {uvRect_.x, uvRect_.y, uvRect_.x + uvRect_.width, uvRect_.y + uvRect_.height}, GetColor());
}

void RawImage::Fields(Reflector& r) {
    Graphic::Fields(r);
    r.Field("texture", texture_);
}

}  // namespace Engine
