// The app's run loop on the sandbox scene: options, headless runs, recording and replay, failures.

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/sandbox/SandboxScene.h"
#include "platform/EngineRegistration.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineModule.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/World.h"
#include "platform/input/InputManager.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Screen.h"
#include "platform/time/Time.h"

using namespace Engine;

namespace {

namespace fs = std::filesystem;

// Runs the app's main loop inside the test process and checks exit codes, printed text and the
// files a run leaves behind. The fixture gives each test a fresh directory, and a config whose
// scene and app write to its string streams, so a test reads the outcome once Run has returned.
// Runs within one test share those streams and the preference store, which is why tests empty a
// stream before a run whose text must stand alone. Recordings travel from one run to the next as
// files in the same directory. Small components and modules beside their tests signal, save,
// report or throw at a chosen frame.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class AppRunTest : public ::testing::Test {
protected:
    AppRunTest() {
        RegisterEngineComponents();  // the composition root's part, as the executables do
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id together keep the directories apart when several test processes
        // run at the same time.
        dir_ = fs::temp_directory_path() /
               ("br-app-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        // A directory left by an earlier process with the same id would bring old preferences and
        // recordings into this test, so it is emptied before use.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~AppRunTest() override {
        // Screen is reached through static calls, so what a run left there is cleared before the
        // next test in this process.
        Screen::Reset();
        std::error_code ec;
        // The overload with an error code does not throw on a failed removal; an exception leaving
        // a destructor would end the whole test program.
        fs::remove_all(dir_, ec);
    }
    std::string File(const std::string& name) const { return (dir_ / name).string(); }
    std::string DataDir() const { return (dir_ / "data").string(); }

    // The scene and the app get the same stream, so their lines land in one text in the order they
    // were written. The config points into the fixture and must not outlive it.
    AppConfig Sandbox() {
        AppConfig c;
        c.buildList = {SandboxScene::Entry(out)};
        c.out = &out;
        c.err = &err;
        return c;
    }
    // Builds a new App for each call but gives it the same data directory, so a second run in a
    // test starts from the preferences the first one saved. The arguments are taken by value
    // because the directory option is appended to them.
    int Run(AppConfig config, std::vector<std::string> args) {
        args.push_back("--data-dir");
        args.push_back(DataDir());
        return App(std::move(config)).Main(args);
    }

    std::ostringstream out, err;
    // Catches what the app logs, as opposed to what it prints to err; Contains searches it.
    LogCapture log;

private:
    fs::path dir_;
};

TEST_F(AppRunTest, HeadlessSandboxRunsItsFramesAndExitsZero) {
    EXPECT_EQ(Run(Sandbox(), {"--headless", "--frames", "120"}), 0) << err.str();
    std::string text = out.str();
    EXPECT_NE(text.find("frame 0: sandbox started on a 540 x 960 screen"), std::string::npos) << text;
    // 1.01667 s is 61/60: at frame 60 the clock has advanced 61 steps of 1/60 s, because frame 0
    // counts as a step too.
    size_t second = text.find("frame 60: 1.01667 s, spinner at ");
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_NE(text.find(" degrees, hopper at (", second), std::string::npos) << text;
    // About two yoyo cycles of 0.5 s have run: the pulse is back near its start size.
    size_t pulse = text.find(", pulser at scale ", second);
    // The test must stop here if the text is missing: npos + 18 wraps round to 17, and stof would
    // then be given unrelated text.
    ASSERT_NE(pulse, std::string::npos) << text;
    // 18 is the length of ", pulser at scale ", so the substring starts at the number; stof stops
    // at the first character that does not belong to it.
    float scale = std::stof(text.substr(pulse + 18));
    EXPECT_GE(scale, 1.0f);
    EXPECT_LT(scale, 1.01f);
    EXPECT_NE(text.find("hopper landed at"), std::string::npos) << text;
    // Frames are numbered from 0, so a run of 120 frames ends with frame 119.
    EXPECT_EQ(text.find("frame 120"), std::string::npos) << "ran more than 120 frames";
    EXPECT_TRUE(err.str().empty()) << err.str();
}

TEST_F(AppRunTest, HelpAndBadCommandLines) {
    EXPECT_EQ(Run(Sandbox(), {"--help"}), App::kExitOk);
    EXPECT_NE(out.str().find("usage: beadrunner"), std::string::npos);
    // A command line that cannot be read has an exit code of its own, apart from the one for a run
    // that fails, and its message goes to err while the help text goes to out.
    EXPECT_EQ(Run(Sandbox(), {"--frames", "many"}), App::kExitUsage);
    EXPECT_NE(err.str().find("beadrunner: --frames: \"many\" is not a frame count"), std::string::npos)
        << err.str();
}

TEST_F(AppRunTest, FailuresToStartExitNonZeroWithTheirMessage) {
    struct Case {
        const char* name;
        std::vector<SceneEntry> scenes;
        std::vector<std::string> args;
        std::string says;
    };
    // Takes the output of the sandbox scenes in the table, so it stays out of the fixture's
    // stream.
    std::ostringstream sink;
    // Thrown while the scene loads; the app has to turn it into an exit code and a message, since
    // an exception leaving Run would fail the test.
    auto broken = [](Scene&) { throw std::runtime_error("the level file is missing its floor"); };
    std::string bad = File("bad.rec");
    // The unknown key name stands on the fifth line, which is the line number the message must
    // give. The temporary stream closes at the end of this statement, so the file is complete
    // before the app opens it.
    std::ofstream(bad) << "beadrunner-input 1\nseed 1\nscreen 540 960\nframe 0.1\nkey down Nope\nend 1\n";
    std::vector<Case> cases = {
        {"scene that does not load",
         {{"broken", "", broken}},
         {"--headless"},
         "the level file is missing its floor"},
        {"empty build list", {}, {"--headless"}, "the build list is empty"},
        {"missing recording",
         {SandboxScene::Entry(sink)},
         {"--input", File("none.rec")},
         "none.rec\" cannot be opened"},
        {"bad recording",
         {SandboxScene::Entry(sink)},
         {"--input", bad},
         "bad.rec\", line 5: unknown key name"},
        {"recording nowhere",
         {SandboxScene::Entry(sink)},
         {"--record", "/nonexistent-dir/r.rec"},
         "cannot be created"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a message from an earlier case could satisfy the search below.
        err.str("");
        AppConfig config = Sandbox();
        config.buildList = c.scenes;
        EXPECT_EQ(Run(config, c.args), App::kExitFailure);
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }
}

// A recorded run played back prints exactly the same, and recording the replay gives the same file.
TEST_F(AppRunTest, RecordThenReplayPrintsTheSameRun) {
    std::string first = File("first.rec"), second = File("second.rec");
    AppConfig config = Sandbox();
    // The script is added through the config's hook rather than by the scene, so the scene itself
    // is the same in the recorded run and in the replay.
    config.prepare = [](World& world) {
        auto& script = InputManager::Of(world).AddSource<ScriptedInput>();
        // Twenty frames of waiting, 0 to 19, put the press on frame 20. The drag covers 120 units
        // in 6 steps, 20 at a time, so its first step reaches (270, 500) with a delta of (0, 20).
        script.Wait(20).Press({270, 480}).Drag({{270, 600}}, 6).Release();
        // The second finger goes from (100, 100) to (100, 50), which is the movement of (0, -50)
        // reported when it lifts.
        script.Wait(10)
            .KeyTap(KeyCode::Space)
            .TouchDown(1, {100, 100})
            .TouchDrag(1, {{100, 50}}, 3)
            .TouchUp(1);
    };
    ASSERT_EQ(Run(config, {"--headless", "--frames", "150", "--record", first}), 0) << err.str();
    std::string recorded = out.str();
    // One press is reported twice, as a finger and as a pointer, and both reports must fall in the
    // same frame.
    EXPECT_NE(recorded.find("frame 20: finger 0 down at (270, 480)"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("frame 20: pointer 0 down at (270, 480)"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("finger 0 drags to (270, 500), scaled delta (0, 20)"), std::string::npos)
        << recorded;
    EXPECT_NE(recorded.find("key Space down"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("finger 1 up at (100, 50) after moving (0, -50)"), std::string::npos) << recorded;

    out.str("");
    // A fresh config without the script and without --frames: the input and the length of the run
    // both come from the recording.
    ASSERT_EQ(Run(Sandbox(), {"--input", first, "--record", second}), 0) << err.str();
    EXPECT_EQ(out.str(), recorded);
    EXPECT_EQ(ReadFile(second), ReadFile(first));
}

TEST_F(AppRunTest, EscapeInAReplayQuitsEarly) {
    std::string path = File("escape.rec");
    std::string text = "beadrunner-input 1\nseed 5\nscreen 540 960\n";
    for (int f = 0; f < 100; ++f) {
        text += "frame 0.016666668\n";
        // Events follow the line of the frame they belong to, so the key goes after the sixth
        // frame line, which is frame 5.
        if (f == 5) text += "key down Escape\n";
    }
    text += "end 100\n";
    std::ofstream(path) << text;
    EXPECT_EQ(Run(Sandbox(), {"--input", path}), 0) << err.str();
    EXPECT_NE(out.str().find("frame 5: Escape: quitting"), std::string::npos) << out.str();
    // The search would also match "frame 60", so the scene's later report must be missing as well,
    // although the recording holds 100 frames.
    EXPECT_EQ(out.str().find("frame 6"), std::string::npos) << out.str();
}

// A run that reads its progress from the preferences and advances it: its replay starts from the
// recorded progress, whatever the store holds by then, and leaves the store as it is.
class LevelCounter : public Component {
public:
    // Static because AddComponent constructs the component without arguments; the test sets it
    // before the run starts.
    static inline std::ostream* out = nullptr;
    void Start() override {
        // Reads the level before raising it, so the printed number is the one the run started
        // from: 4 in the store prints "level 4" and leaves 5.
        const int level = Preferences::GetInt("HCLevel");
        *out << "level " << level << ", " << Preferences::GetString("name", "nobody") << '\n';
        Preferences::SetInt("HCLevel", level + 1);
    }
};

TEST_F(AppRunTest, AReplayStartsFromTheRecordedPreferencesAndLeavesTheStoreAlone) {
    AppConfig config = Sandbox();
    LevelCounter::out = &out;
    config.buildList = {
        {"levels", "", [](Scene&) { GameObject::Create("c")->AddComponent<LevelCounter>(); }}};
    {
        // The inner scope closes this store before the app opens the same directory.
        PreferenceStore store(DataDir(), true);
        store.SetInt("HCLevel", 4);
        store.SetString("name", "Ann Lee");
        ASSERT_TRUE(store.Flush());
    }
    const std::string rec = File("levels.rec");
    ASSERT_EQ(Run(config, {"--headless", "--frames", "3", "--record", rec}), 0) << err.str();
    EXPECT_EQ(out.str(), "level 4, Ann Lee\n");
    // A newly built store reads the value back from disk, not from the memory of the finished run.
    EXPECT_EQ(PreferenceStore(DataDir(), true).GetInt("HCLevel"), 5);

    const std::string stored = ReadFile(DataDir() + "/prefs.json");
    out.str("");
    // The store now holds level 5. A replay that started from the store would print "level 5", so
    // seeing 4 again shows that the level came from the recording.
    ASSERT_EQ(Run(config, {"--input", rec}), 0) << err.str();
    EXPECT_EQ(out.str(), "level 4, Ann Lee\n") << "the replay plays the recorded level";
    EXPECT_EQ(ReadFile(DataDir() + "/prefs.json"), stored) << "the replay did not write the store";
}

// SIGTERM ends the loop after the frame; the preferences written during the run are on disk.
class Terminator : public Component {
public:
    // Static so that the test can read the count after the run, when the world holding the
    // component is gone.
    static inline int frames = 0;
    void Update() override {
        ++frames;
        if (Time::FrameCount() == 5) Preferences::SetInt("terminator.frames", 5);
        // raise returns after the signal handler has run on this thread, so Update and the rest of
        // the frame still complete and the loop stops afterwards.
        if (Time::FrameCount() == 10) std::raise(SIGTERM);
    }
};

TEST_F(AppRunTest, SigtermEndsTheRunNormallyAndFlushesPreferences) {
    // A static keeps its value between tests, so a repeated run of this test would otherwise count
    // on from 11.
    Terminator::frames = 0;
    AppConfig config = Sandbox();
    config.buildList = {
        {"terminate", "", [](Scene&) { GameObject::Create("t")->AddComponent<Terminator>(); }}};
    // There is no frame limit here; the signal is what ends the loop.
    EXPECT_EQ(Run(config, {"--headless"}), 0) << err.str();
    // Frames 0 to 10 were updated, the one that raised the signal included.
    EXPECT_EQ(Terminator::frames, 11);
    PreferenceStore reread(DataDir(), true);
    EXPECT_EQ(reread.GetInt("terminator.frames"), 5);
}

TEST_F(AppRunTest, TheWindowIsOpenedOnlyForWindowedRuns) {
    struct Seen {
        int calls = 0;
        bool liveInput = false;
        bool headlessWorld = true;
        int width = 0;
    };
    // Shared ownership because copying a config copies its callback too; all the copies then write
    // to this one record.
    auto seen = std::make_shared<Seen>();
    auto config = [&](bool succeed) {
        AppConfig c = Sandbox();
        // succeed is captured by value since it is a parameter of the outer lambda and is gone
        // once the config has been returned.
        c.openWindow = [seen, succeed](World& world, const WindowRequest& request, std::string& error) {
            ++seen->calls;
            seen->liveInput = request.liveInput;
            seen->headlessWorld = world.Options().headless;
            seen->width = request.width;
            // Plays a window that gets a size other than the requested one. A live run takes this
            // size over; a replay must not, or its recorded positions would belong to another
            // screen.
            InputManager::Of(world).SetScreenSize(1080, 1920);
            if (!succeed) error = "the display is gone";
            return succeed;
        };
        return c;
    };
    // The callback is set, yet --headless must keep it from being called.
    EXPECT_EQ(Run(config(true), {"--headless", "--frames", "2"}), 0);
    EXPECT_EQ(seen->calls, 0);
    EXPECT_EQ(Run(config(true), {"--frames", "2"}), 0) << err.str();
    EXPECT_EQ(seen->calls, 1);
    EXPECT_TRUE(seen->liveInput);
    EXPECT_FALSE(seen->headlessWorld) << "a windowed world runs on the real clock";
    EXPECT_NE(out.str().find("on a 1080 x 1920 screen"), std::string::npos);
    // Refusing the window is a failure to start, unlike having no callback at all, which falls
    // back to a headless run at the end of this test.
    EXPECT_EQ(Run(config(false), {"--frames", "2"}), App::kExitFailure);
    EXPECT_NE(err.str().find("no window: the display is gone"), std::string::npos) << err.str();
    // A replay asks for the recorded screen and keeps it whatever the window got; no live input.
    std::string rec = File("small.rec");
    std::ofstream(rec) << "beadrunner-input 1\nseed 3\nscreen 600 800\nframe 0.02\nend 1\n";
    out.str("");
    EXPECT_EQ(Run(config(true), {"--input", rec}), 0) << err.str();
    EXPECT_FALSE(seen->liveInput);
    EXPECT_EQ(seen->width, 600);
    EXPECT_NE(out.str().find("on a 600 x 800 screen"), std::string::npos) << out.str();
    // Without a window module the app says so and runs headless.
    EXPECT_EQ(Run(Sandbox(), {"--frames", "2"}), 0);
    EXPECT_TRUE(log.Contains("running headless"));
}

// A window stand-in that draws frames and, at the screenshot's frame, reports what its case says;
// or asks to quit first.
class ShotModule : public EngineModule {
public:
    ShotModule(WindowRequest request, int quitAfter, bool writes)
        : request_(std::move(request)), quitAfter_(quitAfter), writes_(writes) {}
    // Frames are counted from 1, after the increment, so a quitAfter of 0 never matches. Quit does
    // not leave Draw: the screenshot check still runs on the frame that asked to quit.
    void Draw() override {
        ++drawn_;
        if (drawn_ == quitAfter_) World::Current().Quit();
        if (drawn_ == request_.screenshotFrame) {
            // The outcome goes back to the app through the request's callback, success and reason
            // together; the app makes its exit code and message from it.
            request_.onScreenshot(writes_,
                                  writes_ ? "" : "cannot write " + request_.screenshotPath + " (disk full)");
            World::Current().Quit();
        }
    }

private:
    // Held by value because Draw uses its path and callback long after the function that opened
    // the window has returned.
    WindowRequest request_;
    int quitAfter_, drawn_ = 0;
    bool writes_;
};

TEST_F(AppRunTest, AScreenshotThatIsNotWrittenExitsNonZeroAndSaysWhy) {
    struct Case {
        const char* name;
        std::string file;
        int quitAfter;  // 0: never
        bool writes;
        int code;
        std::string says;
        // False for paths the app must refuse before it opens a window; the open count below then
        // has to be 0.
        bool opensWindow = true;
    } cases[] = {
        {"written", File("shot.png"), 0, true, App::kExitOk, ""},
        {"the file cannot be written", File("shot.png"), 0, false, App::kExitFailure,
         "--screenshot: cannot write " + File("shot.png") + " (disk full)"},
        {"the run ends before the frame", File("shot.png"), 2, true, App::kExitFailure,
         "the run ended after 2 frames, before frame 5 was drawn; nothing was written"},
        {"no such folder", File("nowhere/shot.png"), 0, true, App::kExitFailure,
         "the folder " + File("nowhere") + " does not exist", false},
        {"a folder, not a file", File(""), 0, true, App::kExitFailure, "it is a folder, not a file name",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        err.str("");
        int opened = 0, fps = 0;
        AppConfig config = Sandbox();
        // Capturing the loop's locals by reference works because Run returns, with the app
        // destroyed, before the iteration ends.
        config.openWindow = [&](World& world, const WindowRequest& request, std::string&) {
            ++opened;
            fps = request.fps;
            world.AddModule(std::make_unique<ShotModule>(request, c.quitAfter, c.writes));
            return true;
        };
        // The screenshot is due at the frame that --frames names, here 5, so quitting after 2
        // frames leaves it undrawn and the run must report a failure.
        EXPECT_EQ(Run(std::move(config), {"--frames", "5", "--fps", "30", "--screenshot", c.file}), c.code)
            << err.str();
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        EXPECT_EQ(opened, c.opensWindow ? 1 : 0);
        if (c.opensWindow) {
            EXPECT_EQ(fps, 30);
        }
    }
}

// Stands for a renderer that breaks in the middle of a run, after some frames have been drawn.
class FailingModule : public EngineModule {
public:
    void Draw() override {
        if (Time::FrameCount() == 3) throw std::runtime_error("the frame buffer is gone");
    }
};

TEST_F(AppRunTest, AFrameThatThrowsEndsTheRunWithItsMessageAndStillSaves) {
    std::string rec = File("r.rec");
    AppConfig config = Sandbox();
    config.prepare = [](World& world) {
        // Set before the first frame, so finding it on disk shows that the failing path saves
        // preferences too.
        Preferences::SetInt("saved", 1);
        world.AddModule(std::make_unique<FailingModule>());
    };
    EXPECT_EQ(Run(config, {"--headless", "--frames", "10", "--record", rec}), App::kExitFailure);
    EXPECT_NE(err.str().find("the run stopped: the frame buffer is gone"), std::string::npos) << err.str();
    EXPECT_EQ(PreferenceStore(DataDir(), true).GetInt("saved"), 1);
    // The exception came in frame 3, the fourth frame, and the recording is still closed with that
    // frame counted.
    EXPECT_NE(ReadFile(rec).find("end 4\n"), std::string::npos) << ReadFile(rec);
}

}  // namespace
