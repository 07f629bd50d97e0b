#include "platform/app/App.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <random>

#include "platform/core/Log.h"
#include "platform/data/SceneFiles.h"
#include "platform/engine/World.h"
#include "platform/input/InputManager.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputRecording.h"
#include "platform/input/ReplayClock.h"
#include "platform/input/ReplayInput.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/SceneManager.h"

namespace Engine {

namespace {

volatile std::sig_atomic_t gStop = 0;

extern "C" void HandleStopSignal(int) {
    gStop = 1;
}

// Installs the stop handlers for the length of a run and puts the old ones back. SA_RESETHAND: the
// first signal asks the loop to end, a second one (a hung frame) ends the process as usual.
class SignalGuard {
public:
    SignalGuard() {
        struct sigaction sa {};
        sa.sa_handler = HandleStopSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESETHAND;
        sigaction(SIGINT, &sa, &oldInt_);
        sigaction(SIGTERM, &sa, &oldTerm_);
    }
    ~SignalGuard() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }
    SignalGuard(const SignalGuard&) = delete;
    SignalGuard& operator=(const SignalGuard&) = delete;

private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

// What keeps a screenshot from being written where it is asked for, or "".
std::string ScreenshotFolderProblem(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(file, ec)) return "it is a folder, not a file name";
    fs::path folder = fs::path(file).parent_path();
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, ec)) return "the folder " + folder.string() + " does not exist";
    if (::access(folder.c_str(), W_OK) != 0)
        return "the folder " + folder.string() + " cannot be written to (" + std::strerror(errno) + ")";
    return {};
}

}  // namespace

App::App(AppConfig config) : config_(std::move(config)) {}

void App::RequestStop() {
    gStop = 1;
}

bool App::StopRequested() {
    return gStop != 0;
}

int App::Main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return Main(args);
}

int App::Main(const std::vector<std::string>& args) {
    AppOptions options;
    std::string error;
    if (!AppOptions::Parse(args, options, error)) {
        *config_.err << config_.program << ": " << error << '\n';
        return kExitUsage;
    }
    if (options.help) {
        *config_.out << AppOptions::Usage(config_.program);
        return kExitOk;
    }
    return Run(options);
}

int App::Run(const AppOptions& options) {
    std::ostream& err = *config_.err;
    const std::string& program = config_.program;
    gStop = 0;

    if (config_.buildList.empty()) {
        err << program << ": the build list is empty: there is no scene to start\n";
        return kExitFailure;
    }

    std::shared_ptr<InputRecording> recording;
    if (!options.inputFile.empty()) {
        try {
            recording = std::make_shared<InputRecording>(InputRecording::Load(options.inputFile));
        } catch (const std::exception& e) {
            err << program << ": " << e.what() << '\n';
            return kExitFailure;
        }
    }
    std::unique_ptr<InputRecorder> recorder;
    if (!options.recordFile.empty()) {
        try {
            recorder = std::make_unique<InputRecorder>(options.recordFile);
        } catch (const std::exception& e) {
            err << program << ": " << e.what() << '\n';
            return kExitFailure;
        }
    }

    bool headless = options.headless || !config_.openWindow;
    if (!options.headless && !config_.openWindow)
        Log::Info("this build has no window: running headless (simulated clock, no drawing, no audio)");
    if (!options.screenshotFile.empty() && headless) {
        err << program << ": --screenshot needs a window, and this build has none\n";
        return kExitUsage;
    }
    // A screenshot that cannot be written is said before the run, not after it.
    if (!options.screenshotFile.empty()) {
        std::string why = ScreenshotFolderProblem(options.screenshotFile);
        if (!why.empty()) {
            err << program << ": --screenshot " << options.screenshotFile << ": " << why << '\n';
            return kExitFailure;
        }
    }

    WorldOptions worldOptions;
    worldOptions.headless = headless;
    worldOptions.dataDir = options.dataDir;
    if (recording) {
        worldOptions.seed = recording->seed;
        worldOptions.clock = std::make_unique<ReplayClock>(recording);
        // A replay runs on the recorded preferences, in memory: the same run happens again, and the
        // player's own store is left as it is.
        worldOptions.volatilePreferences = true;
    } else if (!headless) {
        worldOptions.seed = std::random_device{}();  // every windowed session plays differently
    }
    World world(std::move(worldOptions));
    SceneFiles::Install(world);

    if (recording) {
        world.Preferences().Replace(recording->preferences);  // checked when the file was read
        InputManager::Of(world).SetScreenSize(recording->screenWidth, recording->screenHeight);
        InputManager::Of(world).SetReplaySource(std::make_unique<ReplayInput>(recording));
    }
    // Whether the screenshot was written, and why not.
    struct Shot {
        bool reported = false, written = false;
        std::string error;
    };
    auto shot = std::make_shared<Shot>();
    if (!headless) {
        WindowRequest request;
        request.liveInput = recording == nullptr;
        request.screenshotPath = options.screenshotFile;
        if (options.frames > 0) request.screenshotFrame = options.frames;
        request.onScreenshot = [shot](bool written, const std::string& why) {
            shot->reported = true;
            shot->written = written;
            shot->error = why;
        };
        request.fps = options.fps;
        if (recording) {
            request.width = recording->screenWidth;
            request.height = recording->screenHeight;
        }
        std::string error;
        if (!config_.openWindow(world, request, error)) {
            err << program << ": no window: " << error << '\n';
            return kExitFailure;
        }
        // Whatever size the window got, the replayed input lives on the recorded screen.
        if (recording) InputManager::Of(world).SetScreenSize(recording->screenWidth, recording->screenHeight);
    } else {
        // Headless drawing: nothing reaches a screen, but cameras, canvases, UI clicks and the
        // overlay keep their state.
        world.AddModule(std::make_unique<RenderModule>());
    }
    if (recorder) recorder->Attach(world);

    world.Scenes().SetBuildList(config_.buildList);
    int first = 0;
    if (!options.scene.empty()) {
        first = world.Scenes().BuildIndexOf(options.scene);
        if (first < 0) {
            std::string names;
            for (const SceneEntry& e : config_.buildList)
                names += (names.empty() ? "" : ", ") + ("\"" + e.name + "\"");
            err << program << ": --scene: no scene is named \"" << options.scene << "\" (there are " << names
                << ")\n";
            return kExitUsage;
        }
    }
    if (config_.setUp) config_.setUp(world);
    std::string error;
    if (!world.LoadSceneNow(first, &error)) {
        err << program << ": " << error << '\n';
        return kExitFailure;
    }
    if (config_.prepare) config_.prepare(world);

    long limit = options.frames;
    // A screenshot run stops after the frame it writes (the first one unless --frames says).
    if (!options.screenshotFile.empty() && limit < 0) limit = 1;
    if (limit < 0 && recording) limit = long(recording->frames.size());
    int code = kExitOk;
    long framesRun = 0;
    {
        SignalGuard guard;
        try {
            for (; limit < 0 || framesRun < limit; ++framesRun) {
                if (gStop || world.QuitRequested()) break;
                world.Frame();
            }
        } catch (const std::exception& e) {
            // The hooks are guarded; what still escapes a frame ends the run, but not before the
            // recording and the preferences are saved.
            err << program << ": the run stopped: " << e.what() << '\n';
            code = kExitFailure;
        }
    }

    if (!options.screenshotFile.empty() && !(shot->reported && shot->written)) {
        if (shot->reported)
            err << program << ": --screenshot: " << shot->error << '\n';
        else
            err << program << ": --screenshot " << options.screenshotFile << ": the run ended after "
                << framesRun << " frame" << (framesRun == 1 ? "" : "s") << ", before frame "
                << (options.frames > 0 ? options.frames : 1) << " was drawn; nothing was written\n";
        code = kExitFailure;
    }
    if (recorder && !recorder->Finish()) {
        err << program << ": " << recorder->Error() << '\n';
        code = kExitFailure;
    }
    if (!world.Preferences().Flush()) {
        err << program << ": the preferences could not be saved (see the log above)\n";
        code = kExitFailure;
    }
    return code;
}

}  // namespace Engine
