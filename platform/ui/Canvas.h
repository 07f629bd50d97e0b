#pragma once
// Canvas: the root of a UI. A screen-space canvas covers the screen: its rectangle is the screen
// divided by the scale factor (from a CanvasScaler on the same object, else 1), and its Transform
// maps canvas units to screen pixels, so every element's world position under it is in pixels
// from the bottom-left corner. Canvases draw in increasing sorting order, on top of the cameras.

#include <vector>

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace Engine {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
public:
    // Editor-set fields, by the names scene files use.
    void Fields(Reflector& r) override;

    ~Canvas() override;

    CanvasRenderMode RenderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode m) { renderMode_ = m; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) { sortingOrder_ = o; }

    // No enabled canvas above it.
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // Canvas units to pixels.
    float ScaleFactor() const;
    // Size of the canvas's rectangle in canvas units: the screen over the scale factor for a root
    // screen-space canvas, its own rectangle's size for a world-space or nested one.
    Vector2 CanvasSize() const;
    // Puts a root screen-space canvas's Transform where the screen is now.
    void RefreshRoot();

    // Enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& All();

    void OnEnable() override;
    void OnDisable() override;

private:
    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
};

}  // namespace Engine
