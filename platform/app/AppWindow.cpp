#include "platform/app/AppWindow.h"

#include <memory>

#include "platform/engine/World.h"
#include "platform/window/WindowModule.h"

namespace Engine {

bool OpenAppWindow(World& world, const WindowRequest& request, std::string& error) {
    WindowOptions o;
    o.title = request.title;
    if (request.width > 0) o.width = request.width;
    if (request.height > 0) o.height = request.height;
    // Recorded pointer positions are pixels of the recorded screen: keep one pixel per point then.
    if (!request.liveInput) o.highDpi = false;
    o.feedInput = request.liveInput;
    o.screenshotPath = request.screenshotPath;
    o.screenshotFrame = int(request.screenshotFrame);
    o.onScreenshot = request.onScreenshot;
    o.fps = request.fps;
    std::unique_ptr<WindowModule> window = CreateWindowModule(o, &error);
    if (!window) return false;
    world.AddModule(std::move(window));
    return true;
}

}  // namespace Engine
