// sandbox: the engine's sandbox scene, in a window, or headless with --headless. It prints what
// happens (frames, presses, drags) to stdout.

#include <iostream>

#include "apps/sandbox/SandboxScene.h"
#include "platform/EngineRegistration.h"
#include "platform/app/App.h"
#include "platform/app/AppWindow.h"

int main(int argc, char** argv) {
    Engine::RegisterEngineComponents();
    Engine::AppConfig config;
    config.program = "sandbox";
    config.buildList = {Engine::SandboxScene::Entry(std::cout)};
    config.openWindow = Engine::OpenAppWindow;
    return Engine::App(std::move(config)).Main(argc, argv);
}
