#pragma once
// WindowOptions: how the game window is made. Defaults: a portrait 540 x 960 window, resizable,
// sharp on high-density screens, following the display's refresh.

#include <functional>
#include <string>

namespace Engine {

struct WindowOptions {
    std::string title = "Bead Runner";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
    // Frames a second: -1 follows the display (vsync; capped at 60 when the driver does not honour
    // it), 0 draws as fast as it goes, N paces at N (both without vsync).
    int fps = -1;
    // Hand the window's input to the world's input layer (off while a recording is replayed).
    bool feedInput = true;
    // Made but never shown (tests and screenshots that need a GL context only).
    bool hidden = false;
    // When set, the frame numbered screenshotFrame (1 = the first) is written there as a PNG and
    // the world is asked to quit after it.
    std::string screenshotPath;
    int screenshotFrame = 1;
    // Told once the screenshot was written (true) or could not be (false, with the reason).
    std::function<void(bool written, const std::string& error)> onScreenshot;
};

}  // namespace Engine
