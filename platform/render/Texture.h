#pragma once
// Texture: the common part of every picture the GPU samples (size, filtering, wrapping). The pixel
// data lives in the derived types: Texture2D (pixels in memory) and RenderTexture (a camera target).

#include <cstdint>
#include <string>

#include "platform/data/Asset.h"

namespace Engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture : public Asset {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    FilterMode GetFilterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode WrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode);

    // Moves on with each change the GPU copy has to follow (pixels applied, sampling changed).
    uint64_t Version() const { return version_; }

protected:
    Texture(int width, int height);
    void Bump() { ++version_; }
    int width_;
    int height_;

private:
    std::string name_;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    uint64_t version_ = 1;
};

}  // namespace Engine
