/*
 * Builds a fresh two-pixel texture from the stored colours on each update and hands it to the raw
 * image before the member takes ownership, so the image is never left pointing at a freed texture.
 */
#include "helper/ui/GradientRawImage.h"

#include "platform/data/Reflector.h"

namespace Bramble::Helper::UI {

void GradientRawImage::Fields(Engine::Reflector& r) {
    r.Field("_topColor", _topColor);
    r.Field("_bottomColor", _bottomColor);
}

void GradientRawImage::Awake() {
    UpdateImage();
}

void GradientRawImage::SetColors(Engine::Color top, Engine::Color bottom) {
    _topColor = top;
    _bottomColor = bottom;
    UpdateImage();
}

void GradientRawImage::UpdateImage() {
    _image = GetComponent<Engine::RawImage>();
    auto texture = std::make_unique<Engine::Texture2D>(1, 2, Engine::TextureFormat::RGBA32, false);
    // Clamping keeps the outer edges pure: a repeating texture would blend the top row into the
    // bottom one there.
    texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
    texture->SetFilterMode(Engine::FilterMode::Bilinear);
    texture->SetPixel(0, 0, _bottomColor);
    texture->SetPixel(0, 1, _topColor);
    texture->Apply();
    if (Engine::RawImage* image = _image.Get()) image->SetTexture(texture.get());
    // The raw image now shows the new texture; the old one is freed here.
    backgroundTexture = std::move(texture);
}

}  // namespace Bramble::Helper::UI
