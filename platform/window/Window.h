#pragma once
// Window: the SDL2 window with its OpenGL ES 3.0 context. It knows its drawable size in pixels
// (which on a high-density screen is larger than its size in points) and turns SDL's events into
// WindowInputEvents (the mouse as the pointer, touches as fingers; the input layer lets the mouse
// stand in for finger 0).

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/window/WindowInputEvent.h"
#include "platform/window/WindowOptions.h"

struct SDL_Window;

namespace Engine {

class Window {
public:
    // nullptr with the reason when no window or context can be made: no display (SDL's offscreen and
    // dummy drivers count as none unless SDL_VIDEODRIVER asks for them), no GL ES 3.0.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int DrawableWidth() const { return drawableWidth_; }
    int DrawableHeight() const { return drawableHeight_; }
    // Pixels per point (2 on a typical high-density screen).
    float PixelScale() const;
    float Dpi() const { return dpi_; }
    // The display's refresh rate in frames a second, or 0 when it does not say.
    double RefreshRate() const { return refreshRate_; }
    // Whether the driver took the request to swap in step with the display (it may still ignore it).
    bool VsyncOn() const { return vsync_; }

    // Reads every waiting event: input goes to the sink; a close request sets CloseRequested().
    // Returns true when the drawable size changed.
    bool PumpEvents(const std::function<void(const WindowInputEvent&)>& sink);
    bool CloseRequested() const { return closeRequested_; }
    void SwapBuffers();

    // For the GL backend: SDL's GL function lookup.
    static void* GetProcAddress(const char* name);

private:
    Window() = default;
    void UpdateSize();
    Vector2 ToPixels(float x, float y) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    int windowWidth_ = 1, windowHeight_ = 1;
    float dpi_ = 0;
    double refreshRate_ = 0;
    bool vsync_ = false;
    bool closeRequested_ = false;
    std::map<long long, int> fingers_;  // SDL finger id -> our finger number
};

}  // namespace Engine
