#pragma once
// Window: the game's window with its OpenGL ES 3.0 context (WebGL 2 in a browser). It knows its
// drawable size in pixels (on a high-density screen larger than its size in points) and turns the
// system's events into WindowInputEvents (the mouse as the pointer, touches as fingers; the input
// layer lets the mouse stand in for finger 0).
//
// Each build has one backend, in the folder of its kind: native/SdlWindow on SDL2, web/WebWindow on
// the browser's HTML5 API. Window::Create and Window::GetProcAddress are defined there.

#include <functional>
#include <memory>
#include <string>

#include "platform/window/WindowInputEvent.h"
#include "platform/window/WindowOptions.h"

namespace Engine {

class Window {
public:
    // nullptr with the reason when no window or context can be made: no display (SDL's offscreen and
    // dummy drivers count as none unless SDL_VIDEODRIVER asks for them), no GL ES 3.0.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error);
    // For the GL backend: the context's function lookup.
    static void* GetProcAddress(const char* name);

    virtual ~Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int DrawableWidth() const { return drawableWidth_; }
    int DrawableHeight() const { return drawableHeight_; }
    // Pixels per point (2 on a typical high-density screen).
    virtual float PixelScale() const = 0;
    // The screen's dots per inch, or 0 when the system does not say.
    float Dpi() const { return dpi_; }
    // The display's refresh rate in frames a second, or 0 when it does not say.
    double RefreshRate() const { return refreshRate_; }
    // Whether the driver took the request to swap in step with the display (it may still ignore it).
    bool VsyncOn() const { return vsync_; }
    // Whether the system itself calls the frames in step with the display (a browser page): then
    // nothing may wait for a frame's deadline, and --fps has no say.
    virtual bool SystemPacesFrames() const { return false; }

    // Reads every waiting event: input goes to the sink; a close request sets CloseRequested().
    // Returns true when the drawable size changed.
    virtual bool PumpEvents(const std::function<void(const WindowInputEvent&)>& sink) = 0;
    bool CloseRequested() const { return closeRequested_; }
    virtual void SwapBuffers() = 0;
    // Called at the end of each frame while the game is out of sight (ApplicationFocus), when the
    // swap no longer waits for the display: a pause instead of drawing flat out.
    virtual void RestOutOfSight() {}

protected:
    Window() = default;

    int drawableWidth_ = 1, drawableHeight_ = 1;
    float dpi_ = 0;
    double refreshRate_ = 0;
    bool vsync_ = false;
    bool closeRequested_ = false;
};

}  // namespace Engine
