#include "platform/app/MainLoop.h"

#include <emscripten.h>

#include <memory>

namespace Engine {

namespace {

// The run a browser is driving: its calls outlive MainLoop::Run.
struct BrowserRun {
    MainLoop::Frame frame;
    MainLoop::Finish finish;
};

std::unique_ptr<BrowserRun>& Current() {
    static std::unique_ptr<BrowserRun> run;
    return run;
}

void Step(void*) {
    BrowserRun& run = *Current();
    if (run.frame()) return;
    emscripten_cancel_main_loop();
    const int code = run.finish();
    emscripten_log(EM_LOG_CONSOLE, "the run ended with exit code %d", code);
    Current().reset();  // the world goes with it
}

}  // namespace

int MainLoop::Run(bool windowed, Frame frame, Finish finish) {
    if (!windowed) {
        // Headless (the bot under node, the speed test): nothing to draw, no input to wait for.
        while (frame()) {
        }
        return finish();
    }
    Current() = std::make_unique<BrowserRun>(BrowserRun{std::move(frame), std::move(finish)});
    // 0 frames per second: the browser's animation frames. No simulated infinite loop: Run returns,
    // main returns, and the runtime stays alive for the calls.
    emscripten_set_main_loop_arg(Step, nullptr, 0, 0);
    return 0;
}

}  // namespace Engine
