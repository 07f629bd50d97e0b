#include "platform/window/web/WebWindow.h"

// With the prototypes: the GL backend's functions are handed out by address (linked statically),
// which keeps the download to the functions the backend uses. GLFunctions.h, below, asks for none;
// the header is in by then and the request changes nothing.
#include <GLES3/gl3.h>
#undef GL_GLES_PROTOTYPES
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/GLFunctions.h"
#include "platform/system/ApplicationFocus.h"
#include "platform/window/web/DomKeys.h"

namespace Engine {

namespace {

constexpr const char* kCanvas = "#canvas";

// Where the canvas lies on the page, in CSS pixels, and the device pixel ratio; read once a frame.
struct CanvasBox {
    double left = 0, top = 0, width = 1, height = 1, ratio = 1;
};
CanvasBox gBox;

CanvasBox ReadBox() {
    double v[5] = {0, 0, 1, 1, 1};
    // No commas outside parentheses in the script: the macro would split it there.
    EM_ASM(
        {
            var canvas = document.querySelector(UTF8ToString($1));
            if (!canvas) return;
            var r = canvas.getBoundingClientRect();
            HEAPF64[($0 >> 3) + 0] = r.left;
            HEAPF64[($0 >> 3) + 1] = r.top;
            HEAPF64[($0 >> 3) + 2] = r.width;
            HEAPF64[($0 >> 3) + 3] = r.height;
            HEAPF64[($0 >> 3) + 4] = window.devicePixelRatio || 1;
        },
        v, kCanvas);
    return {v[0], v[1], v[2] > 0 ? v[2] : 1, v[3] > 0 ? v[3] : 1, v[4] > 0 ? v[4] : 1};
}

WebWindow* Of(void* userData) {
    return static_cast<WebWindow*>(userData);
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* userData) {
    WebWindow& w = *Of(userData);
    WindowInputEvent ev;
    ev.position = w.ToPixels(double(e->clientX), double(e->clientY));
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        ev.kind = WindowInputEvent::Kind::PointerMove;
        w.Queue(ev);
        return EM_FALSE;
    }
    // The DOM numbers the buttons left, middle, right; the engine left, right, middle. Side buttons
    // are none of the three.
    if (e->button > 2) return EM_FALSE;
    ev.button = e->button == 0 ? 0 : (e->button == 2 ? 1 : 2);
    ev.kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? WindowInputEvent::Kind::PointerDown
                                                 : WindowInputEvent::Kind::PointerUp;
    w.Queue(ev);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;  // no text selection from a drag on the game
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* userData) {
    WebWindow& w = *Of(userData);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        WindowInputEvent ev;
        ev.position = w.ToPixels(double(t.clientX), double(t.clientY));
        std::optional<int> finger;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            finger = w.Fingers().Down(t.identifier);
            ev.kind = WindowInputEvent::Kind::FingerDown;
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            finger = w.Fingers().Find(t.identifier);
            ev.kind = WindowInputEvent::Kind::FingerMove;
        } else {
            finger = w.Fingers().Up(t.identifier);
            ev.kind = WindowInputEvent::Kind::FingerUp;
        }
        if (!finger) continue;
        ev.finger = *finger;
        w.Queue(ev);
    }
    // Touches come as fingers: no mouse events made up from them, no scrolling or zooming the page.
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* userData) {
    WindowInputEvent ev;
    ev.kind =
        type == EMSCRIPTEN_EVENT_KEYDOWN ? WindowInputEvent::Kind::KeyDown : WindowInputEvent::Kind::KeyUp;
    ev.key = DomKeys::FromCode(e->code);
    ev.keyName = e->code;
    ev.repeat = e->repeat != 0;
    Of(userData)->Queue(ev);
    // Keys the game reads do not also scroll the page; the function keys keep their browser meaning.
    return ev.key != KeyCode::None && (ev.key < KeyCode::F1 || ev.key > KeyCode::F12);
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* userData) {
    WindowInputEvent ev;
    ev.kind = WindowInputEvent::Kind::Wheel;
    // Lines (deltaMode 1) are steps; pixels (deltaMode 0) count about 100 to a step, as browsers scroll.
    const double perStep =
        e->deltaMode == DOM_DELTA_LINE ? 1.0 : (e->deltaMode == DOM_DELTA_PAGE ? 0.1 : 100.0);
    ev.wheel = {float(-e->deltaX / perStep), float(-e->deltaY / perStep)};
    Of(userData)->Queue(ev);
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* userData) {
    // Callbacks run between the browser's frame calls, never inside a frame: as safe a place as the
    // end of a frame, where the native window reports the same.
    if (e->hidden) {
        // A phone may end a hidden page without another word: save progress now. The touches in
        // progress are lost with the page's focus.
        if (World* w = World::CurrentOrNull()) w->Preferences().Flush();
        Of(userData)->Fingers().Clear();
    }
    ApplicationFocus::SetPaused(e->hidden != 0);
    return EM_FALSE;
}

void Listen(WebWindow* w, bool on) {
    void* data = on ? w : nullptr;
    auto mouse = on ? OnMouse : nullptr;
    auto touch = on ? OnTouch : nullptr;
    auto key = on ? OnKey : nullptr;
    emscripten_set_mousedown_callback(kCanvas, data, EM_TRUE, mouse);
    // Moves and releases from anywhere on the page: a drag that leaves the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, mouse);
    emscripten_set_touchstart_callback(kCanvas, data, EM_TRUE, touch);
    emscripten_set_touchmove_callback(kCanvas, data, EM_TRUE, touch);
    emscripten_set_touchend_callback(kCanvas, data, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(kCanvas, data, EM_TRUE, touch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, key);
    emscripten_set_wheel_callback(kCanvas, data, EM_TRUE, on ? OnWheel : nullptr);
    emscripten_set_visibilitychange_callback(data, EM_TRUE, on ? OnVisibility : nullptr);
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_TRUE;
    attributes.premultipliedAlpha = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        if (error)
            *error = "the browser gives the page's canvas (" + std::string(kCanvas) +
                     ") no WebGL 2 context (error " + std::to_string(int(context)) + ")";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<WebWindow> w(new WebWindow());
    w->context_ = int(context);
    w->vsync_ = true;  // the browser calls each frame at the display's refresh
    emscripten_set_window_title(options.title.c_str());
    w->UpdateSize();
    Listen(w.get(), true);
    return w;
}

void* Window::GetProcAddress(const char* name) {
#define ENGINE_GL_ADDRESS(type, fn) \
    if (std::strcmp(name, "gl" #fn) == 0) return reinterpret_cast<void*>(&gl##fn);
    ENGINE_GL_FUNCTIONS(ENGINE_GL_ADDRESS)
#undef ENGINE_GL_ADDRESS
    return nullptr;
}

WebWindow::~WebWindow() {
    Listen(this, false);
    if (context_ > 0) emscripten_webgl_destroy_context(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(context_));
}

bool WebWindow::UpdateSize() {
    gBox = ReadBox();
    pixelScale_ = float(gBox.ratio);
    dpi_ = float(96.0 * gBox.ratio);  // a CSS pixel is 1/96 inch
    const int width = std::max(1, int(std::lround(gBox.width * gBox.ratio)));
    const int height = std::max(1, int(std::lround(gBox.height * gBox.ratio)));
    if (width == drawableWidth_ && height == drawableHeight_) return false;
    emscripten_set_canvas_element_size(kCanvas, width, height);
    drawableWidth_ = width;
    drawableHeight_ = height;
    return true;
}

Vector2 WebWindow::ToPixels(double cssX, double cssY) const {
    // The page gives CSS pixels from the top-left of the viewport; the engine wants drawing-buffer
    // pixels from the bottom-left of the canvas.
    const double sx = double(drawableWidth_) / gBox.width;
    const double sy = double(drawableHeight_) / gBox.height;
    return {float((cssX - gBox.left) * sx), float(double(drawableHeight_) - (cssY - gBox.top) * sy)};
}

bool WebWindow::PumpEvents(const std::function<void(const WindowInputEvent&)>& sink) {
    const bool resized = UpdateSize();
    std::vector<WindowInputEvent> events;
    events.swap(queue_);
    if (sink)
        for (const WindowInputEvent& e : events)
            sink(e);
    return resized;
}

}  // namespace Engine
