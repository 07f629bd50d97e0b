#pragma once
// NullRenderBackend: the backend of headless runs. It draws nothing, but it walks the frame the
// way a GPU backend would (counting draw calls and state changes) and keeps the one thing it can
// know about each target, its clear colour, so that snapshots and screen reads still answer.

#include "platform/math/Color.h"
#include "platform/render/RenderBackend.h"

namespace Engine {

class NullRenderBackend final : public RenderBackend {
public:
    void Submit(const FrameData& frame) override;
    void ReadBack(RenderTexture& texture) override;
    bool ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height) override;
    bool DrawsPixels() const override { return false; }

    int FramesSubmitted() const { return frames_; }
    int LastDrawCalls() const { return drawCalls_; }
    // Material, mesh or texture switches a GPU would have made in the last frame.
    int LastStateChanges() const { return stateChanges_; }

private:
    int frames_ = 0;
    int drawCalls_ = 0;
    int stateChanges_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    Color screenColor_ = Color::black();
};

}  // namespace Engine
