#pragma once
// WindowModule: the drawing module of a windowed run. It is a RenderModule whose backend is the
// GL backend of its own SDL window: each frame it draws, optionally writes the screenshot, swaps,
// waits as the frame pacer says (vsync, or a cap of its own), and at the end of the frame reads the
// window's events (input for the next frame, resizes, the
// close button, which asks the world to quit). Input events go to the world's input layer through
// a WindowInputSource, which it adds to the world's InputManager the first time it runs in one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/render/RenderModule.h"
#include "platform/window/FramePacer.h"
#include "platform/window/WindowInputEvent.h"
#include "platform/window/WindowOptions.h"

namespace Engine {

class Window;
class GLRenderBackend;
class World;

class WindowModule final : public RenderModule {
public:
    // nullptr with the reason when no window can be made (no display, no GL ES 3.0).
    static std::unique_ptr<WindowModule> Create(const WindowOptions& options, std::string* error = nullptr);
    ~WindowModule() override;

    void Draw() override;
    void EndFrame() override;

    // Every input event of the window also goes here (tools, tests).
    void SetInputSink(std::function<void(const WindowInputEvent&)> sink) { sink_ = std::move(sink); }
    Window& GetWindow() { return *window_; }
    // Whether the screenshot was written (and where the last failure came from).
    bool ScreenshotWritten() const { return screenshotWritten_; }
    const std::string& ScreenshotError() const { return screenshotError_; }

private:
    WindowModule(std::unique_ptr<Window> window, std::unique_ptr<GLRenderBackend> backend,
                 const WindowOptions& options);
    void OnEvent(const WindowInputEvent& e);
    void AttachInput();

    std::unique_ptr<Window> window_;
    GLRenderBackend* gl_ = nullptr;
    WindowOptions options_;
    std::function<void(const WindowInputEvent&)> sink_;
    std::shared_ptr<std::vector<InputEvent>> queue_;
    World* attachedTo_ = nullptr;
    bool screenshotWritten_ = false;
    bool firstFrameShown_ = false;
    std::unique_ptr<FramePacer> pacer_;
    std::string screenshotError_;
};

// The window side for the app: a drawing module with a window, or nullptr with the reason.
std::unique_ptr<WindowModule> CreateWindowModule(const WindowOptions& options, std::string* error = nullptr);

}  // namespace Engine
