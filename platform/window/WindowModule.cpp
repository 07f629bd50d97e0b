/*
 * Joins a window, its GL backend and a frame pacer into one drawing module. Draw renders the
 * frame, takes the screenshot when it is due, swaps and then waits; EndFrame pumps the window's
 * events, which OnEvent translates into a queue shared with the world's input source. A resize
 * goes from the window to the backend and, unless a replay holds the screen, to Screen and the
 * queue as well. The window must be made before the backend and outlive it.
 */
#include "platform/window/WindowModule.h"

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/input/InputManager.h"
#include "platform/render/GLRenderBackend.h"
#include "platform/system/ApplicationFocus.h"
#include "platform/system/Screen.h"
#include "platform/window/Screenshot.h"
#include "platform/window/Window.h"
#include "platform/window/WindowInputSource.h"

namespace Engine {

std::unique_ptr<WindowModule> CreateWindowModule(const WindowOptions& options, std::string* error) {
    return WindowModule::Create(options, error);
}

// The order matters: the backend looks up its functions through the window's context. If the
// backend fails, the local window is destroyed on return and the reason is left to the call that
// failed.
std::unique_ptr<WindowModule> WindowModule::Create(const WindowOptions& options, std::string* error) {
    std::unique_ptr<Window> window = Window::Create(options, error);
    if (!window) return nullptr;
    std::unique_ptr<GLRenderBackend> backend = GLRenderBackend::Create(&Window::GetProcAddress, error);
    if (!backend) return nullptr;
    return std::unique_ptr<WindowModule>(new WindowModule(std::move(window), std::move(backend), options));
}

WindowModule::WindowModule(std::unique_ptr<Window> window, std::unique_ptr<GLRenderBackend> backend,
                           const WindowOptions& options)
    : RenderModule(nullptr),
      window_(std::move(window)),
      options_(options),
      queue_(std::make_shared<std::vector<InputEvent>>()) {
    // The base class takes ownership just below; this plain pointer stays for the GL-only calls,
    // such as SetScreenSize on a resize.
    gl_ = backend.get();
    gl_->SetScreenSize(window_->DrawableWidth(), window_->DrawableHeight());
    SetBackend(std::move(backend));
    Screen::SetSize(window_->DrawableWidth(), window_->DrawableHeight());
    Screen::SetDpi(window_->Dpi());
    Log::Info("window " + std::to_string(window_->DrawableWidth()) + " x " +
              std::to_string(window_->DrawableHeight()) + " pixels, drawing with " + gl_->RendererName());
    // A driver that refused vsync outright is capped at once; one that says yes is watched.
    int fps = window_->SystemPacesFrames() ? 0 : options_.fps;
    // With fps -1 and vsync refused, the pacer gets 60; with -1 and vsync accepted it gets -1 and
    // watches. Requests of 0 or 30 pass through unchanged.
    if (fps < 0 && !window_->VsyncOn()) {
        fps = int(FramePacer::kFallbackFps);
        Log::Info("no vsync here: frames are capped at " + std::to_string(fps) + " a second");
    }
    pacer_ = std::make_unique<FramePacer>(fps, window_->RefreshRate());
    // Events that came with the window (its first size) before the first frame.
    EndFrame();
}

// Members of this class are destroyed before the base class, so without this call the backend held
// by the base would outlive window_ and its context.
WindowModule::~WindowModule() {
    // The backend's GL objects go while the context still exists.
    SetBackend(nullptr);
    gl_ = nullptr;
}

// Runs from both Draw and EndFrame because a world may not be current yet when the module is made.
// attachedTo_ keeps one world from getting a second source on the same queue while it stays
// current.
void WindowModule::AttachInput() {
    World* w = World::CurrentOrNull();
    if (!options_.feedInput || !w || w == attachedTo_) return;
    InputManager::Of(*w).AddSource(std::make_unique<WindowInputSource>(queue_));
    attachedTo_ = w;
}

void WindowModule::Draw() {
    AttachInput();
    RenderModule::Draw();
    // Taken after drawing but before the swap, since the back buffer's content is undefined once
    // swapped.
    if (!options_.screenshotPath.empty() && !screenshotWritten_ &&
        FramesDrawn() >= options_.screenshotFrame) {
        screenshotWritten_ = Screenshot::Write(*this, options_.screenshotPath, &screenshotError_);
        if (screenshotWritten_)
            Log::Info("screenshot of frame " + std::to_string(FramesDrawn()) + " written to " +
                      options_.screenshotPath);
        else
            Log::Error(screenshotError_);
        // The callback and the quit follow a failed write too, so a run made for its screenshot
        // does not go on without one.
        if (options_.onScreenshot) options_.onScreenshot(screenshotWritten_, screenshotError_);
        if (World* w = World::CurrentOrNull()) w->Quit();
    }
    window_->SwapBuffers();
    // Said once: bench/app/coldstart.py measures the start-up to this line.
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        Log::Info("first frame on screen");
    }
    // Must follow the swap: the pacer measures the time between frames shown.
    pacer_->FrameShown();
}

void WindowModule::EndFrame() {
    AttachInput();
    if (window_->PumpEvents([this](const WindowInputEvent& e) { OnEvent(e); })) {
        // A replay keeps the recorded screen whatever the window does: the recorded positions are
        // its pixels and the scaled finger deltas depend on its height.
        if (options_.feedInput) {
            Screen::SetSize(window_->DrawableWidth(), window_->DrawableHeight());
            queue_->push_back(InputEvent::Resize(window_->DrawableWidth(), window_->DrawableHeight()));
        }
        if (gl_) gl_->SetScreenSize(window_->DrawableWidth(), window_->DrawableHeight());
    }
    // During a replay live input still reaches sink_ through OnEvent, but the queue is emptied
    // each time so it neither feeds the world nor grows.
    if (!options_.feedInput) queue_->clear();
    if (window_->CloseRequested())
        if (World* w = World::CurrentOrNull()) w->Quit();
    if (ApplicationFocus::IsPaused()) window_->RestOutOfSight();
}

void WindowModule::OnEvent(const WindowInputEvent& e) {
    using K = WindowInputEvent::Kind;
    std::vector<InputEvent>& q = *queue_;
    switch (e.kind) {
        case K::PointerDown:
            q.push_back(InputEvent::ButtonDown(e.button, e.position));
            break;
        case K::PointerUp:
            q.push_back(InputEvent::ButtonUp(e.button, e.position));
            break;
        case K::PointerMove:
            q.push_back(InputEvent::PointerMove(e.position));
            break;
        case K::FingerDown:
            q.push_back(InputEvent::TouchDown(e.finger, e.position));
            break;
        case K::FingerMove:
            q.push_back(InputEvent::TouchMove(e.finger, e.position));
            break;
        case K::FingerUp:
            q.push_back(InputEvent::TouchUp(e.finger, e.position));
            break;
        case K::KeyDown:
        case K::KeyUp:
            // Held-key repeats and keys without an engine code stay out of the queue; sink_ below
            // still receives them.
            if (e.key != KeyCode::None && !e.repeat)
                q.push_back(e.kind == K::KeyDown ? InputEvent::KeyDown(e.key) : InputEvent::KeyUp(e.key));
            break;
        // Wheel steps have no queued form here and reach only sink_.
        case K::Wheel:
            break;
    }
    if (sink_) sink_(e);
}

}  // namespace Engine
