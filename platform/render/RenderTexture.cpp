/*
 * Holds a render texture's CPU pixels, four bytes each and zero at first, and the one render
 * texture currently active for the whole program.
 */
#include "platform/render/RenderTexture.h"

#include "platform/core/Ref.h"
#include "platform/math/Mathf.h"

namespace Engine {

namespace {

Ref<RenderTexture> gActive;

uint8_t ToByte(float v) {
    // Clamping keeps the result within 0 to 255, and adding 0.5 rounds to nearest: 0.5 gives 128.
    return uint8_t(Mathf::Clamp01(v) * 255.0f + 0.5f);
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(width, height), depthBits_(depthBits), pixels_(size_t(width_) * size_t(height_) * 4, 0) {}

RenderTexture::~RenderTexture() = default;

RenderTexture* RenderTexture::Active() {
    return gActive.Get();
}

void RenderTexture::SetActive(RenderTexture* texture) {
    gActive = texture;
}

void RenderTexture::FillCpu(Color c) {
    const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4)
        for (int k = 0; k < 4; ++k)
            pixels_[i + size_t(k)] = px[k];
}

}  // namespace Engine
