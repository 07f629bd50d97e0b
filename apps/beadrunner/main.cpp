// beadrunner: the game. Until the game's own scenes exist it runs the engine's sandbox scene, in a
// window, or headless with --headless.

#include <iostream>

#include "platform/app/App.h"
#include "platform/app/SandboxScene.h"
#include "platform/engine/World.h"
#include "platform/window/WindowModule.h"

namespace {

bool OpenWindow(Engine::World& world, const Engine::WindowRequest& request, std::string& error) {
    Engine::WindowOptions o;
    o.title = request.title;
    if (request.width > 0) o.width = request.width;
    if (request.height > 0) o.height = request.height;
    // Recorded pointer positions are pixels of the recorded screen: keep one pixel per point then.
    if (!request.liveInput) o.highDpi = false;
    o.feedInput = request.liveInput;
    o.screenshotPath = request.screenshotPath;
    o.screenshotFrame = int(request.screenshotFrame);
    std::unique_ptr<Engine::WindowModule> window = Engine::CreateWindowModule(o, &error);
    if (!window) return false;
    world.AddModule(std::move(window));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Engine::AppConfig config;
    config.buildList = {Engine::SandboxScene::Entry(std::cout)};
    config.openWindow = OpenWindow;
    return Engine::App(std::move(config)).Main(argc, argv);
}
