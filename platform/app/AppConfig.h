#pragma once
// AppConfig: what an executable plugs into the app's run loop: its build list, the window (once a
// window module exists), its output streams and a hook to prepare the world before the first frame.

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "platform/scene/SceneManager.h"

namespace Engine {

class World;

// What the app asks of a window.
struct WindowRequest {
    std::string title = "Bead Runner";
    // Wanted drawable size in pixels; 0: the window's own choice. A replay asks for the recorded
    // screen, since recorded pointer positions are pixels of that screen.
    int width = 0;
    int height = 0;
    // False while a recording is replayed: the window must not feed live input then (the replay is
    // the only input; InputManager drops the rest anyway).
    bool liveInput = true;
    // When set: write the drawn frame numbered screenshotFrame (1 = the first) there as a PNG, then
    // ask the world to quit.
    std::string screenshotPath;
    long screenshotFrame = 1;
    // Told once the screenshot was written (true) or could not be (false, with the reason).
    std::function<void(bool written, const std::string& error)> onScreenshot;
    // Frames a second: -1 follows the display (capped at 60 when vsync is not honoured), 0 uncapped,
    // N paced at N (--fps).
    int fps = -1;
};

struct AppConfig {
    std::string program = "beadrunner";
    // Index 0 is loaded first, unless --scene names another entry: extra scenes of a program (the
    // characters, playgrounds, the sandbox) go after the game's own, each with a name of its own.
    std::vector<SceneEntry> buildList;
    // Opens the window of a windowed run: adds the drawing (and audio) modules and the window's input
    // source to the world and sets the screen size. False, with a message, when no window can be
    // opened. Left empty, the app always runs headless.
    std::function<bool(World& world, const WindowRequest& request, std::string& error)> openWindow;
    // Called once the world is made (window, drawing and input in place), before scene 0 is read:
    // the game's engine modules (clip playback, IK), layer names and collision settings, which the
    // first scene's objects may need when they wake.
    std::function<void(World& world)> setUp;
    // Called once the first scene is loaded, before the first frame (autoplay, tests).
    std::function<void(World& world)> prepare;
    std::ostream* out = &std::cout;
    std::ostream* err = &std::cerr;
};

}  // namespace Engine
