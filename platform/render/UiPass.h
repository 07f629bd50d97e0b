#pragma once
// UiPass: the UI's part of each drawn frame, as the drawing module asks for it. Drawing owns this
// interface and the UI implements it, so that render/ knows none of the UI's types: the UI folder
// installs its pass when it registers (RegisterUIComponents); without one, frames have no canvases
// and no overlay, and pointer presses reach no button.

#include <vector>

#include "platform/render/PointerState.h"

namespace Engine {

struct CameraPass;
struct FrameData;

class UiPass {
public:
    virtual ~UiPass() = default;

    // The installed pass, or nullptr. The pass outlives every world (it keeps no world's objects
    // beyond Reset).
    static UiPass* Installed();
    static void Install(UiPass* pass);

    // A new drawing module: forget pressed buttons.
    virtual void Reset() = 0;
    // This frame's presses and releases, before the frame is prepared.
    virtual void ProcessPointers(const std::vector<PointerState>& pointers) = 0;
    // The screen-space canvases' draw lists, after every camera's pass.
    virtual void BuildScreen(FrameData& frame) = 0;
    // The world-space canvases, added to a camera's pass after everything else it draws.
    virtual void BuildWorld(FrameData& frame, CameraPass& pass, int cullingMask) = 0;
    // The immediate-mode overlay (OnGUI hooks and their labels), on top of everything.
    virtual void RunOverlay(FrameData& frame) = 0;
};

}  // namespace Engine
