#pragma once
// Screen: the size in pixels of what the game draws into (the window's drawable, or the size a
// headless run pretends to have) and its pixel density. Cameras, the UI canvas and the overlay read
// it; the window module writes it when the window is made or resized.

namespace Engine {

class Screen {
public:
    // Portrait phone proportions at half the UI's reference resolution, until a window says otherwise.
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int Width();
    static int Height();
    // Dots per inch; 0 when unknown, as on a headless run.
    static float Dpi();

    // Sizes below 1 pixel are raised to 1 so that aspect ratios stay finite.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // Back to the defaults (tests that change the size put it back).
    static void Reset();
};

}  // namespace Engine
