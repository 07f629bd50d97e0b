#pragma once
// RenderModule: the drawing module of the engine. Each frame, after LateUpdate, it turns pointer
// presses into UI clicks, prepares the frame (every camera's pass, the screen-space canvases and
// the overlay) and hands it to its backend: the null backend headless, the GL backend when a window
// exists (see WindowModule). Everything before the backend is the same in both, so headless runs
// keep every state and tests see what would be drawn.

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/render/FrameData.h"
#include "platform/render/FramePreparer.h"
#include "platform/render/PointerState.h"
#include "platform/render/RenderBackend.h"

namespace Engine {

class Camera;
class RenderTexture;

class RenderModule : public EngineModule {
public:
    // Without a backend: the null one.
    explicit RenderModule(std::unique_ptr<RenderBackend> backend = nullptr);
    ~RenderModule() override;

    // The current world's drawing module, or nullptr.
    static RenderModule* Find();

    void Draw() override;
    // The CPU part of Draw() (no input, no backend): what the render benchmark measures.
    void PrepareFrame();
    const FrameData& LastFrame() const { return frame_; }
    long FramesDrawn() const { return framesDrawn_; }

    RenderBackend& Backend() { return *backend_; }
    void SetBackend(std::unique_ptr<RenderBackend> backend);

    // Draws one camera now (Camera::Render): its pass only, into its target.
    void RenderCamera(Camera& camera);
    void ReadBack(RenderTexture& texture);
    void ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height);

    // Where the UI learns of pointer presses each frame. By default: pointer button 0 of the
    // world's input layer (the mouse, or the first touch) at the pointer's position.
    using PointerSource = std::function<std::vector<PointerState>()>;
    void SetPointerSource(PointerSource source) { pointerSource_ = std::move(source); }
    static std::vector<PointerState> PointersFromInput();

private:
    std::unique_ptr<RenderBackend> backend_;
    FramePreparer preparer_;
    FrameData frame_;
    FrameData single_;
    long framesDrawn_ = 0;
    PointerSource pointerSource_;
};

}  // namespace Engine
