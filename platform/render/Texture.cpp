/*
 * Keeps sizes at least 1 by 1, and moves the version only when a sampling setting really changes,
 * avoiding needless GPU updates.
 */
#include "platform/render/Texture.h"

namespace Engine {

Texture::Texture(int width, int height) : width_(width < 1 ? 1 : width), height_(height < 1 ? 1 : height) {}

void Texture::SetFilterMode(FilterMode mode) {
    if (filterMode_ == mode) return;
    filterMode_ = mode;
    Bump();
}

void Texture::SetWrapMode(TextureWrapMode mode) {
    if (wrapMode_ == mode) return;
    wrapMode_ = mode;
    Bump();
}

}  // namespace Engine
