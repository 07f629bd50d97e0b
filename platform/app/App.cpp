#include "platform/app/App.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>

#include "platform/app/MainLoop.h"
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

// One run of the app, from the making of its world to the flush at its end.
class AppRun {
public:
    explicit AppRun(const AppConfig& config) : program_(config.program), err_(*config.err) {}
    // Everything before the first frame: the recording, the world, the window, scene 0. False, with
    // the exit code, when the run cannot start.
    bool Start(const AppConfig& config, const AppOptions& options, int& code);
    bool Windowed() const { return !headless_; }
    // One frame; false once the run is over (--frames, the recording's end, a quit, a signal, a
    // failure).
    bool Frame();
    // Reports a screenshot that was not written, ends the recording and flushes the preferences: the
    // run's exit code.
    int Finish();

private:
    // Whether the screenshot was written, and why not.
    struct Shot {
        bool reported = false, written = false;
        std::string error;
    };

    std::string program_;
    std::ostream& err_;
    std::shared_ptr<InputRecording> recording_;
    std::unique_ptr<InputRecorder> recorder_;
    std::unique_ptr<World> world_;
    std::optional<SignalGuard> guard_;
    std::shared_ptr<Shot> shot_ = std::make_shared<Shot>();
    std::string screenshotFile_;
    long screenshotFrame_ = 1;
    bool headless_ = true;
    long limit_ = -1;
    long framesRun_ = 0;
    int code_ = App::kExitOk;
};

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

namespace {

bool AppRun::Start(const AppConfig& config, const AppOptions& options, int& code) {
    std::ostream& err = err_;
    const std::string& program = program_;
    auto refuse = [&code](int why) {
        code = why;
        return false;
    };

    if (config.buildList.empty()) {
        err << program << ": the build list is empty: there is no scene to start\n";
        return refuse(App::kExitFailure);
    }

    if (!options.inputFile.empty()) {
        try {
            recording_ = std::make_shared<InputRecording>(InputRecording::Load(options.inputFile));
        } catch (const std::exception& e) {
            err << program << ": " << e.what() << '\n';
            return refuse(App::kExitFailure);
        }
    }
    if (!options.recordFile.empty()) {
        try {
            recorder_ = std::make_unique<InputRecorder>(options.recordFile);
        } catch (const std::exception& e) {
            err << program << ": " << e.what() << '\n';
            return refuse(App::kExitFailure);
        }
    }

    headless_ = options.headless || !config.openWindow;
    if (!options.headless && !config.openWindow)
        Log::Info("this build has no window: running headless (simulated clock, no drawing, no audio)");
    const bool headless = headless_;
    if (!options.screenshotFile.empty() && headless) {
        err << program << ": --screenshot needs a window, and this build has none\n";
        return refuse(App::kExitUsage);
    }
    // A screenshot that cannot be written is said before the run, not after it.
    if (!options.screenshotFile.empty()) {
        std::string why = ScreenshotFolderProblem(options.screenshotFile);
        if (!why.empty()) {
            err << program << ": --screenshot " << options.screenshotFile << ": " << why << '\n';
            return refuse(App::kExitFailure);
        }
    }

    WorldOptions worldOptions;
    worldOptions.headless = headless;
    worldOptions.dataDir = options.dataDir;
    if (recording_) {
        worldOptions.seed = recording_->seed;
        worldOptions.clock = std::make_unique<ReplayClock>(recording_);
        // A replay runs on the recorded preferences, in memory: the same run happens again, and the
        // player's own store is left as it is.
        worldOptions.volatilePreferences = true;
    } else if (!headless) {
        worldOptions.seed = std::random_device{}();  // every windowed session plays differently
    }
    world_ = std::make_unique<World>(std::move(worldOptions));
    World& world = *world_;
    SceneFiles::Install(world);

    if (recording_) {
        world.Preferences().Replace(recording_->preferences);  // checked when the file was read
        InputManager::Of(world).SetScreenSize(recording_->screenWidth, recording_->screenHeight);
        InputManager::Of(world).SetReplaySource(std::make_unique<ReplayInput>(recording_));
    }
    screenshotFile_ = options.screenshotFile;
    screenshotFrame_ = options.frames > 0 ? options.frames : 1;
    auto shot = shot_;
    if (!headless) {
        WindowRequest request;
        request.liveInput = recording_ == nullptr;
        request.screenshotPath = options.screenshotFile;
        if (options.frames > 0) request.screenshotFrame = options.frames;
        request.onScreenshot = [shot](bool written, const std::string& why) {
            shot->reported = true;
            shot->written = written;
            shot->error = why;
        };
        request.fps = options.fps;
        if (recording_) {
            request.width = recording_->screenWidth;
            request.height = recording_->screenHeight;
        }
        std::string error;
        if (!config.openWindow(world, request, error)) {
            err << program << ": no window: " << error << '\n';
            return refuse(App::kExitFailure);
        }
        // Whatever size the window got, the replayed input lives on the recorded screen.
        if (recording_)
            InputManager::Of(world).SetScreenSize(recording_->screenWidth, recording_->screenHeight);
    } else {
        // Headless drawing: nothing reaches a screen, but cameras, canvases, UI clicks and the
        // overlay keep their state.
        world.AddModule(std::make_unique<RenderModule>());
    }
    if (recorder_) recorder_->Attach(world);

    world.Scenes().SetBuildList(config.buildList);
    int first = 0;
    if (!options.scene.empty()) {
        first = world.Scenes().BuildIndexOf(options.scene);
        if (first < 0) {
            std::string names;
            for (const SceneEntry& e : config.buildList)
                names += (names.empty() ? "" : ", ") + ("\"" + e.name + "\"");
            err << program << ": --scene: no scene is named \"" << options.scene << "\" (there are " << names
                << ")\n";
            return refuse(App::kExitUsage);
        }
    }
    if (config.setUp) config.setUp(world);
    std::string error;
    if (!world.LoadSceneNow(first, &error)) {
        err << program << ": " << error << '\n';
        return refuse(App::kExitFailure);
    }
    if (config.prepare) config.prepare(world);

    limit_ = options.frames;
    // A screenshot run stops after the frame it writes (the first one unless --frames says).
    if (!options.screenshotFile.empty() && limit_ < 0) limit_ = 1;
    if (limit_ < 0 && recording_) limit_ = long(recording_->frames.size());
    guard_.emplace();
    return true;
}

bool AppRun::Frame() {
    if ((limit_ >= 0 && framesRun_ >= limit_) || gStop || world_->QuitRequested()) return false;
    try {
        world_->Frame();
    } catch (const std::exception& e) {
        // The hooks are guarded; what still escapes a frame ends the run, but not before the
        // recording and the preferences are saved.
        err_ << program_ << ": the run stopped: " << e.what() << '\n';
        code_ = App::kExitFailure;
        return false;
    }
    ++framesRun_;
    return true;
}

int AppRun::Finish() {
    guard_.reset();
    std::ostream& err = err_;
    const std::string& program = program_;
    if (!screenshotFile_.empty() && !(shot_->reported && shot_->written)) {
        if (shot_->reported)
            err << program << ": --screenshot: " << shot_->error << '\n';
        else
            err << program << ": --screenshot " << screenshotFile_ << ": the run ended after " << framesRun_
                << " frame" << (framesRun_ == 1 ? "" : "s") << ", before frame " << screenshotFrame_
                << " was drawn; nothing was written\n";
        code_ = App::kExitFailure;
    }
    if (recorder_ && !recorder_->Finish()) {
        err << program << ": " << recorder_->Error() << '\n';
        code_ = App::kExitFailure;
    }
    if (!world_->Preferences().Flush()) {
        err << program << ": the preferences could not be saved (see the log above)\n";
        code_ = App::kExitFailure;
    }
    return code_;
}

}  // namespace

int App::Run(const AppOptions& options) {
    gStop = 0;
    // The run lives on the heap and the main loop holds it: in a browser the page calls its frames
    // after this function has returned.
    auto run = std::make_shared<AppRun>(config_);
    int code = kExitOk;
    if (!run->Start(config_, options, code)) return code;
    return MainLoop::Run(
        run->Windowed(), [run] { return run->Frame(); }, [run] { return run->Finish(); });
}

}  // namespace Engine
