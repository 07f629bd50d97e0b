#pragma once
// AppOptions: the game's command line.
//
//   --headless        simulated clock, no window, null drawing and audio
//   --frames N        stop after N frames (N >= 0)
//   --data-dir DIR    folder of the preference file (default: the user's data folder)
//   --input FILE      replay a recorded session (frame times, input, random seed)
//   --record FILE     record this session to FILE
//   --screenshot FILE write frame N (--frames N, default 1) as a PNG and quit (needs a window)
//   --fps N           frames a second of the window: 0 uncapped (benchmarks); default: the
//                     display's refresh, capped at 60 when vsync is not honoured
//   --fps-overlay     show the frame-time overlay (the shipped game keeps it off otherwise)
//   --scene NAME      start the build-list scene of that name instead of scene 0
//   --help            print the usage and exit
//
// Values follow their option as the next argument or after '=' (--frames=120). Every option may be
// given once.

#include <string>
#include <vector>

namespace Engine {

struct AppOptions {
    bool headless = false;
    long frames = -1;  // -1: no limit
    std::string dataDir;
    std::string inputFile;
    std::string recordFile;
    std::string screenshotFile;
    int fps = -1;  // -1: follow the display
    bool fpsOverlay = false;
    std::string scene;  // empty: scene 0
    bool help = false;

    // Parses the arguments after the program name. False, with a message naming the argument, for
    // anything it does not understand.
    static bool Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error);
    static constexpr int kMaxFps = 1000;
    static std::string Usage(const std::string& program = "beadrunner");
};

}  // namespace Engine
