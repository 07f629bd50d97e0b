#pragma once
// RenderBackend: what turns a prepared FrameData into pixels. The null backend keeps only what a
// headless run can know (clear colours, counts); the GL backend draws with OpenGL ES 3.0.

#include <cstdint>
#include <vector>

namespace Engine {

struct FrameData;
class RenderTexture;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Draws every camera pass (into its target) and then the UI onto the screen.
    virtual void Submit(const FrameData& frame) = 0;
    // Brings the CPU copy of a render texture up to date with what was drawn into it.
    virtual void ReadBack(RenderTexture& texture) = 0;
    // The screen as last drawn: RGBA rows from the bottom up; false when there is none.
    virtual bool ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    // True when pixels reach a real GPU.
    virtual bool DrawsPixels() const = 0;
};

}  // namespace Engine
