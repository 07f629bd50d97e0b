/*
 * Adds the sprite, its tint and its flips to the fields the base renderer reflects.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/data/Reflector.h"

namespace Engine {

void SpriteRenderer::Fields(Reflector& r) {
    Renderer::Fields(r);
    r.Field("sprite", sprite_);
    r.Field("color", color_);
    r.Field("flipX", flipX_);
    r.Field("flipY", flipY_);
}

}  // namespace Engine
