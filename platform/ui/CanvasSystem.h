#pragma once
// CanvasSystem: the UI's frame work. It lays out and draws every screen-space canvas into the
// frame's screen-space lists (batched by texture, in hierarchy order), runs the overlay (the OnGUI
// hooks and their labels), and turns pointer presses and releases into button clicks.

#include <vector>

#include "platform/math/Vector2.h"
#include "platform/render/PointerState.h"

namespace Engine {

struct FrameData;
class Canvas;
class Graphic;

class CanvasSystem {
public:
    // Enabled root screen-space canvases, lowest first (by sorting order, then enabling order).
    static std::vector<Canvas*> RootCanvases();
    // Active, enabled graphics under a root canvas in drawing order; lays the rectangles out on the way.
    static void CollectGraphics(Canvas& root, std::vector<Graphic*>& out);

    static void Build(FrameData& frame);
    // Enabled root world-space canvases.
    static std::vector<Canvas*> WorldCanvases();
    // Adds the world-space canvases to a camera's pass, as transparent geometry in the world.
    static void BuildWorld(FrameData& frame, struct CameraPass& pass, int cullingMask);
    // Calls every active OnGUI hook, then draws the labels they made.
    static void RunOverlay(FrameData& frame);
    // Presses and releases: a release over the button that the same pointer pressed clicks it.
    static void ProcessPointers(const std::vector<PointerState>& pointers);
    // Whether some raycast-target graphic is under the point.
    static bool IsPointerOverUI(Vector2 screenPoint);
    // Forgets pressed buttons (a new world).
    static void Reset();
};

}  // namespace Engine
