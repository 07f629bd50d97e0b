/*
 * Forwards each call of the UI pass to the static functions of CanvasSystem and holds no state
 * itself; the single instance is created on first use and shared by every caller.
 */
#include "platform/ui/CanvasPass.h"

#include "platform/ui/CanvasSystem.h"

namespace Engine {

CanvasPass& CanvasPass::Instance() {
    static CanvasPass pass;
    return pass;
}

void CanvasPass::Reset() {
    CanvasSystem::Reset();
}

void CanvasPass::ProcessPointers(const std::vector<PointerState>& pointers) {
    CanvasSystem::ProcessPointers(pointers);
}

void CanvasPass::BuildScreen(FrameData& frame) {
    CanvasSystem::Build(frame);
}

void CanvasPass::BuildWorld(FrameData& frame, CameraPass& pass, int cullingMask) {
    CanvasSystem::BuildWorld(frame, pass, cullingMask);
}

void CanvasPass::RunOverlay(FrameData& frame) {
    CanvasSystem::RunOverlay(frame);
}

}  // namespace Engine
