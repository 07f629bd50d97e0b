#pragma once
// SpriteRenderer: draws a sprite in the world as a flat picture facing -Z of its transform, tinted
// by a colour (whose alpha fades it).

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace Engine {

class SpriteRenderer : public Renderer {
public:
    // Editor-set fields, by the names scene files use.
    void Fields(Reflector& r) override;

    SpriteRenderer() : Renderer(RendererKind::Sprite) {}

    Sprite* GetSprite() const { return sprite_.Get(); }
    void SetSprite(Sprite* sprite) { sprite_ = sprite; }
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }

private:
    Ref<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace Engine
