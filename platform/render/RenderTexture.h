#pragma once
// RenderTexture: a picture a camera draws into, with an optional depth buffer. The active render
// texture is where Texture2D::ReadPixels copies from.
//
// The drawing backend keeps the contents: on the GPU when there is a window, otherwise a CPU image
// holding what a headless camera can honestly draw (its clear colour).

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Texture.h"

namespace Engine {

class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture() override;

    int DepthBits() const { return depthBits_; }

    // The render texture that ReadPixels reads, or nullptr for the screen.
    static RenderTexture* Active();
    static void SetActive(RenderTexture* texture);

    // RGBA, 8 bits a channel, rows from the bottom up: what was last drawn into it, as far as the
    // CPU knows (the backend fills it when it is read).
    const std::vector<uint8_t>& CpuPixels() const { return pixels_; }
    std::vector<uint8_t>& MutableCpuPixels() { return pixels_; }
    void FillCpu(Color c);

private:
    int depthBits_;
    std::vector<uint8_t> pixels_;
};

}  // namespace Engine
