#pragma once
// Texture2D: a picture held in memory (RGB or RGBA, 8 bits a channel, rows from the bottom up) that
// the GPU samples once Apply() has been called. Loads PNG files and writes PNG data.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/Texture.h"

namespace Engine {

enum class TextureFormat { RGB24, RGBA32 };

class Texture2D final : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

    // A PNG (or other stb_image format) file; nullptr with the reason in error when it cannot be read.
    static std::unique_ptr<Texture2D> LoadFromFile(const std::string& path, std::string* error = nullptr);
    // Replaces size and pixels with the decoded image (RGBA); false (nothing changed) on bad data.
    bool LoadImage(const uint8_t* data, size_t size, std::string* error = nullptr);
    // PNG file bytes of the current pixels (top row first, as PNG wants).
    std::vector<uint8_t> EncodeToPNG() const;

    TextureFormat Format() const { return format_; }
    bool HasMipChain() const { return mipChain_; }
    int Channels() const { return format_ == TextureFormat::RGB24 ? 3 : 4; }

    // (0, 0) is the bottom-left pixel. Coordinates outside are clamped for reading, ignored for writing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Bilinear sample at texture coordinates (0..1), clamped at the edges.
    Color GetPixelBilinear(float u, float v) const;
    std::vector<Color> GetPixels() const;
    // One colour per pixel, bottom row first; a wrong count is refused (logged).
    bool SetPixels(const std::vector<Color>& colors);
    void Fill(Color c);

    // Copies a rectangle of the active render texture (or of the screen when none is active) to
    // (destX, destY). The parts outside either picture are left out.
    void ReadPixels(Rect source, int destX, int destY);

    // Hands the pixels to the GPU (the backend uploads on its next use).
    void Apply() { Bump(); }

    const std::vector<uint8_t>& RawData() const { return data_; }
    std::vector<uint8_t>& MutableRawData() { return data_; }

private:
    TextureFormat format_;
    bool mipChain_;
    std::vector<uint8_t> data_;
};

}  // namespace Engine
