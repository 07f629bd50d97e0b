#pragma once
// WindowOptions: how the game window is made. Defaults: a portrait 540 x 960 window, resizable,
// sharp on high-density screens, synchronised to the display.

#include <string>

namespace Engine {

struct WindowOptions {
    std::string title = "Bead Runner";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    // Hand the window's input to the world's input layer (off while a recording is replayed).
    bool feedInput = true;
    // Made but never shown (tests and screenshots that need a GL context only).
    bool hidden = false;
    // When set, the frame numbered screenshotFrame (1 = the first) is written there as a PNG and
    // the world is asked to quit after it.
    std::string screenshotPath;
    int screenshotFrame = 1;
};

}  // namespace Engine
