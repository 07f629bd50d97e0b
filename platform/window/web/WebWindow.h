#pragma once
// WebWindow: the web build's Window, the page's canvas ("#canvas") with a WebGL 2 context, on the
// browser's HTML5 API. The page lays the canvas out (full window on a portrait screen, a portrait
// column in a landscape window); the window keeps its drawing buffer at that size times the device
// pixel ratio, checked every frame, so zoom and moves between screens stay sharp. The browser's
// events arrive between frames and wait in a queue for PumpEvents; hiding the page flushes the
// preferences, since a phone may end a hidden page without another word.

#include <vector>

#include "platform/window/FingerNumbers.h"
#include "platform/window/Window.h"

namespace Engine {

class WebWindow final : public Window {
public:
    ~WebWindow() override;

    float PixelScale() const override { return pixelScale_; }
    bool PumpEvents(const std::function<void(const WindowInputEvent&)>& sink) override;
    void SwapBuffers() override {}  // the browser shows the frame when the frame's call returns
    bool SystemPacesFrames() const override { return true; }
    void RestOutOfSight() override {}  // a hidden page gets no frames at all

    // What the browser's callbacks call (public for them only).
    void Queue(const WindowInputEvent& e) { queue_.push_back(e); }
    Vector2 ToPixels(double cssX, double cssY) const;
    FingerNumbers& Fingers() { return fingers_; }

private:
    friend class Window;
    WebWindow() = default;
    // Reads the canvas's laid-out size and the pixel ratio; true when the drawing buffer changed.
    bool UpdateSize();

    int context_ = 0;
    float pixelScale_ = 1;
    std::vector<WindowInputEvent> queue_;
    FingerNumbers fingers_;
};

}  // namespace Engine
