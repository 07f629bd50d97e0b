/*
 * Builds sprites from a texture and turns their pixel rectangle into texture coordinates.
 */
#include "platform/render/Sprite.h"

#include "platform/render/Texture2D.h"

namespace Engine {

// WorldSize divides by pixelsPerUnit, so zero or a negative value becomes 100.
Sprite::Sprite(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border)
    : texture_(texture),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f),
      border_(border) {
    if (texture) name_ = texture->Name();
}

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
    Rect r = texture ? Rect(0, 0, float(texture->Width()), float(texture->Height())) : Rect(0, 0, 1, 1);
    return std::make_unique<Sprite>(texture, r, pivot, pixelsPerUnit, border);
}

// A rect with x 32 and width 32 on a texture 128 wide gives u from 0.25 to 0.5. Without a texture
// the full 0..1 range is returned.
Vector4 Sprite::UvRect() const {
    Texture2D* t = texture_.Get();
    if (!t) return {0, 0, 1, 1};
    float w = float(t->Width()), h = float(t->Height());
    return {rect_.x / w, rect_.y / h, (rect_.x + rect_.width) / w, (rect_.y + rect_.height) / h};
}

}  // namespace Engine
