/*
 * Makes an SDL window with an ES 3.0 context and translates SDL's events into the engine's. Create
 * starts the video subsystem for the first window, sets the context attributes, makes window and
 * context, and then reads vsync, refresh rate, density and size. PumpEvents drains SDL's queue,
 * passes input to the caller's sink and handles close, focus and size itself. The drawable size
 * kept by UpdateSize is what mouse and finger positions are converted with, so it has to be
 * current before an event is translated.
 */
#include "platform/window/native/SdlWindow.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/system/ApplicationFocus.h"
#include "platform/window/native/SdlKeys.h"

namespace Engine {

namespace {

// SDL's video subsystem is shared by every window of the process.
int gVideoUsers = 0;

}  // namespace

// VsyncOn() is true afterwards only when options.fps is negative and SDL accepted a swap interval
// of 1. With fps 0 or 30 the interval is set to 0 and the flag stays false.
std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    if (gVideoUsers == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            if (error)
                *error =
                    std::string("SDL could not start its video (is there a display?): ") + SDL_GetError();
            return nullptr;
        }
        // Without a display SDL falls back to drawing offscreen, and the game would run unseen for
        // ever. Only a driver asked for by name (SDL_VIDEODRIVER=offscreen) may draw where no one sees.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        // An unseen driver passes only on an exact match: "offscreen" with
        // SDL_VIDEODRIVER=offscreen goes on, while "offscreen" with the variable unset or naming
        // another driver is refused.
        if ((driver == "offscreen" || driver == "dummy" || driver.empty()) && !(asked && driver == asked)) {
            // Undoes the start made above. The user count is still 0, so a later Create begins
            // again from the start.
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            if (error)
                *error =
                    "there is no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set, "
                    "and SDL found only its \"" +
                    (driver.empty() ? std::string("none") : driver) +
                    "\" driver): run it on a desktop, under a virtual display (xvfb-run -a ...), or "
                    "with --headless";
            return nullptr;
        }
    }
    ++gVideoUsers;
    // From here on an early return destroys w, and its destructor releases whichever of window and
    // context exist.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    // SDL reads these attributes when it creates the window and the context, so they must all be
    // set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        if (error) *error = std::string("SDL could not make the window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        if (error) *error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    // The swap interval set next applies to the current context, and the GL backend made
    // afterwards needs that context current too.
    SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
    // Following the display is vsync; a rate of its own (or none) is the frame pacer's.
    w->vsync_ = SDL_GL_SetSwapInterval(options.fps < 0 ? 1 : 0) == 0 && options.fps < 0;
    SDL_DisplayMode mode{};
    // Stays 0, meaning unknown, when the query fails or SDL reports no rate; the pacer then
    // assumes 60.
    if (SDL_GetWindowDisplayMode(w->window_, &mode) == 0 && mode.refresh_rate > 0)
        w->refreshRate_ = mode.refresh_rate;
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w->window_), &ddpi, nullptr, nullptr) == 0)
        w->dpi_ = ddpi;
    // Fills in the real sizes before anyone can ask for them; until now both are the 1 x 1
    // defaults.
    w->UpdateSize();
    return w;
}

// The context goes before the window it was made for. Either may be null when Create stopped
// halfway.
SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
}

void* Window::GetProcAddress(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

// A window 540 points wide with 1080 drawable pixels gives 2. The test keeps a zero width from
// being divided by.
float SdlWindow::PixelScale() const {
    return windowWidth_ > 0 ? float(drawableWidth_) / float(windowWidth_) : 1.0f;
}

void SdlWindow::UpdateSize() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    // Never below 1, so code that divides by the size or makes a target from it has a usable
    // value.
    if (drawableWidth_ < 1) drawableWidth_ = 1;
    if (drawableHeight_ < 1) drawableHeight_ = 1;
}

Vector2 SdlWindow::ToPixels(float x, float y) const {
    // SDL gives points from the top-left; the engine wants pixels from the bottom-left.
    float s = PixelScale();
    // At scale 2 and a drawable height of 1920, the point (10, 100) becomes the pixel (20, 1720).
    return {x * s, float(drawableHeight_) - y * s};
}

void SdlWindow::RestOutOfSight() {
    // Limits a hidden game to about 20 frames a second, as each frame's end waits 50 milliseconds
    // while paused.
    SDL_Delay(50);
}

void SdlWindow::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

// Returns true once for the whole batch, however many size events it held, so the caller handles a
// drag of the window's edge as one resize per frame.
bool SdlWindow::PumpEvents(const std::function<void(const WindowInputEvent&)>& sink) {
    bool resized = false;
    SDL_Event e;
    auto emit = [&](const WindowInputEvent& ev) {
        if (sink) sink(ev);
    };
    while (SDL_PollEvent(&e)) {
        // Made afresh for each event, so fields that a kind does not use keep their defaults.
        WindowInputEvent ev;
        switch (e.type) {
            case SDL_QUIT:
                closeRequested_ = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_TERMINATING:
            case SDL_APP_LOWMEMORY:
                // A phone may end a backgrounded game without another word: save progress now.
                if (World* w = World::CurrentOrNull()) w->Preferences().Flush();
                // All three events save the preferences, but only this one pauses: after a
                // low-memory warning the game is still in view.
                if (e.type == SDL_APP_WILLENTERBACKGROUND) ApplicationFocus::SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                ApplicationFocus::SetPaused(false);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    // Done at once rather than after the loop, so that later pointer and finger
                    // events of this batch are converted with the new size.
                    UpdateSize();
                    resized = true;
                } else if (e.window.event == SDL_WINDOWEVENT_HIDDEN ||
                           e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    ApplicationFocus::SetPaused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_SHOWN ||
                           e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    ApplicationFocus::SetPaused(false);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches come as fingers already
                // Side buttons are none of the engine's three: they must not pass for the middle one.
                if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT &&
                    e.button.button != SDL_BUTTON_MIDDLE)
                    break;
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // SDL numbers the buttons 1 left, 2 middle, 3 right; the engine wants 0 left, 1
                // right, 2 middle, so a plain subtraction would swap the last two.
                int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                             : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                   : 2;
                ev.kind = down ? WindowInputEvent::Kind::PointerDown : WindowInputEvent::Kind::PointerUp;
                ev.position = ToPixels(float(e.button.x), float(e.button.y));
                ev.button = button;
                emit(ev);
                break;
            }
            case SDL_MOUSEMOTION:
                // As with the buttons, motion that SDL makes up from a touch is dropped, or one
                // finger would also move the pointer.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                ev.kind = WindowInputEvent::Kind::PointerMove;
                ev.position = ToPixels(float(e.motion.x), float(e.motion.y));
                emit(ev);
                break;
            case SDL_MOUSEWHEEL:
                ev.kind = WindowInputEvent::Kind::Wheel;
                ev.wheel = {float(e.wheel.x), float(e.wheel.y)};
                emit(ev);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                const auto id = (long long)e.tfinger.fingerId;
                // SDL gives finger positions as fractions of the window from the top-left, so they
                // scale by the drawable size without PixelScale: y 0.25 at a height of 1920
                // becomes 1440.
                ev.position = {e.tfinger.x * float(drawableWidth_),
                               (1.0f - e.tfinger.y) * float(drawableHeight_)};
                // SDL's finger ids can be arbitrary large values; fingers_ maps them to small
                // numbers. Down and Up change that map, while a move only looks the number up.
                std::optional<int> finger;
                if (e.type == SDL_FINGERDOWN) {
                    finger = fingers_.Down(id);
                    ev.kind = WindowInputEvent::Kind::FingerDown;
                } else if (e.type == SDL_FINGERUP) {
                    finger = fingers_.Up(id);
                    ev.kind = WindowInputEvent::Kind::FingerUp;
                } else {
                    finger = fingers_.Find(id);
                    ev.kind = WindowInputEvent::Kind::FingerMove;
                }
                // A finger for which no number came back is dropped, as the game could not tell
                // which one it is.
                if (!finger) break;
                ev.finger = *finger;
                emit(ev);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                ev.kind =
                    e.type == SDL_KEYDOWN ? WindowInputEvent::Kind::KeyDown : WindowInputEvent::Kind::KeyUp;
                // The code follows the keyboard layout, not the key's place. Keys that map to None
                // are still emitted, with their name, and WindowModule keeps them out of the
                // queue.
                ev.key = KeyCodeFromSdl(int(e.key.keysym.sym));
                ev.keyName = SDL_GetKeyName(e.key.keysym.sym);
                ev.repeat = e.key.repeat != 0;
                emit(ev);
                break;
            default:
                break;
        }
    }
    return resized;
}

}  // namespace Engine
