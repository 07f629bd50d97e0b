#pragma once
// App: the game's main loop as a library piece, so that tests can drive it in-process.
//
// It reads the options, builds the World (headless: simulated clock; a replay: the recording's clock,
// seed and input), opens the window when there is one, lets the game set the world up, loads scene
// 0 of the build list (or the one --scene names) and runs frames until --frames, the end of a replayed
// recording, a quit request or SIGINT / SIGTERM. The signals only set a flag, so the loop ends normally: the
// recording gets its end line and the preference store is flushed on the way out. A second signal
// ends the process at once.
//
// Exit codes: 0 done, 1 a failure while running (a bad recording, a scene that does not load, a file
// that cannot be written), 2 a bad command line.

#include <string>
#include <vector>

#include "platform/app/AppConfig.h"
#include "platform/app/AppOptions.h"

namespace Engine {

class App {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailure = 1;
    static constexpr int kExitUsage = 2;

    explicit App(AppConfig config);

    // Parses the arguments (without the program name) and runs.
    int Main(const std::vector<std::string>& args);
    int Main(int argc, char** argv);
    int Run(const AppOptions& options);

    // Ends the running loop after the current frame, as SIGINT does.
    static void RequestStop();
    static bool StopRequested();

private:
    AppConfig config_;
};

}  // namespace Engine
