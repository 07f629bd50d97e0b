#pragma once
// SdlWindow: the native builds' Window, an SDL2 window with an OpenGL ES 3.0 context.

#include "platform/window/FingerNumbers.h"
#include "platform/window/Window.h"

struct SDL_Window;

namespace Engine {

class SdlWindow final : public Window {
public:
    ~SdlWindow() override;

    float PixelScale() const override;
    bool PumpEvents(const std::function<void(const WindowInputEvent&)>& sink) override;
    void SwapBuffers() override;
    void RestOutOfSight() override;

private:
    friend class Window;
    SdlWindow() = default;
    void UpdateSize();
    Vector2 ToPixels(float x, float y) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int windowWidth_ = 1, windowHeight_ = 1;
    FingerNumbers fingers_;
};

}  // namespace Engine
