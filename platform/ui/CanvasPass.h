#pragma once
// CanvasPass: the UI's side of the drawing module's UiPass: the canvases, the overlay and the button
// clicks of CanvasSystem. RegisterUIComponents installs the one instance.

#include "platform/render/UiPass.h"

namespace Engine {

class CanvasPass final : public UiPass {
public:
    static CanvasPass& Instance();

    void Reset() override;
    void ProcessPointers(const std::vector<PointerState>& pointers) override;
    void BuildScreen(FrameData& frame) override;
    void BuildWorld(FrameData& frame, CameraPass& pass, int cullingMask) override;
    void RunOverlay(FrameData& frame) override;
};

}  // namespace Engine
