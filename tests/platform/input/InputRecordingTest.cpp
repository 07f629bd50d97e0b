// Input recordings: every event reads back, bad files are refused by file and line, replays run the
// session again.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BuildKind.h"
#include "base/BitCast.h"
#include "platform/TestWorld.h"
#include "platform/core/Random.h"
#include "platform/input/Fingers.h"
#include "platform/input/Input.h"
#include "platform/input/InputManager.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputRecording.h"
#include "platform/input/ReplayClock.h"
#include "platform/input/ReplayInput.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/system/Screen.h"
#include "platform/time/Time.h"

using namespace Engine;
using Engine::Testing::HeadlessOptions;

namespace {

namespace fs = std::filesystem;

// Checks the text format of input recordings from both ends: recordings built in memory or written
// by a recorder are parsed back and compared exactly, and damaged text has to be refused with a
// message that names the place. The central test runs a world on an uneven clock with a recorder
// attached, loads the file, and runs a second world whose seed, screen size, frame times and
// events all come from it. Both runs log one snapshot per frame, and the two logs must be equal
// without tolerance. A recorder is attached before the frames run and finished before its file is
// read.
class TempDir {
public:
    TempDir() {
        // current_test_info() is null while no test is running, so a TempDir has to be made inside
        // a test body.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process tag keep tests that run side by side in separate
        // folders.
        path_ = fs::temp_directory_path() /
                ("br-input-" + std::string(info->name()) + "-" + TestBuild::ProcessTag());
        // Clears what an earlier run may have left under the same name, so a test starts with an
        // empty folder.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // The overload with an error code does not report a failed removal by throwing, which
        // would end the process from inside a destructor.
        fs::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// Binary mode keeps the line ends as they are in the file, which the checks on text positions rely
// on. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the text is on file before
    // the caller loads it. Existing content is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(InputRecordingTest, EveryEventKindReadsBackBitForBit) {
    InputRecording r;
    // Larger than 2147483647, so it would not survive being read as a signed 32-bit number.
    r.seed = 4000000000u;
    r.screenWidth = 1080;
    r.screenHeight = 2340;
    r.preferences = R"({"HCLevel":3,"name":"Ann Lee \u00e9","volume":0.1})";
    r.frames.push_back(
        {1.0 / 60.0,
         {InputEvent::KeyDown(KeyCode::Space), InputEvent::KeyUp(KeyCode::F12),
          InputEvent::ButtonDown(2, {0.1f, 1e-7f}), InputEvent::ButtonUp(0, {-3.25f, 123456.79f}),
          InputEvent::PointerMove({1.0f / 3.0f, 2.0f / 3.0f})}});
    // A frame without events still has to be written, or the later frames would move up by one and
    // replay at the wrong time.
    r.frames.push_back({0.0f, {}});
    r.frames.push_back({7.25,  // a stall: kept whole
                        {InputEvent::TouchDown(11, {5, 6}), InputEvent::TouchMove(11, {7.5f, 8}),
                         InputEvent::TouchUp(11, {7.5f, 8}), InputEvent::Resize(1920, 1080)}});
    InputRecording back = InputRecording::Parse(r.ToText(), "memory");
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.screenWidth, 1080);
    EXPECT_EQ(back.screenHeight, 2340);
    PreferenceStore prefs("", false);
    // The preferences are compared through a store and not as text, so only the values have to
    // match, not the spelling of the JSON.
    ASSERT_TRUE(prefs.Replace(back.preferences));
    EXPECT_EQ(prefs.GetInt("HCLevel"), 3);
    EXPECT_EQ(prefs.GetString("name"), "Ann Lee \u00e9");
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
    ASSERT_EQ(back.frames.size(), r.frames.size());
    for (size_t i = 0; i < r.frames.size(); ++i) {
        EXPECT_EQ(back.frames[i].deltaTime, r.frames[i].deltaTime) << "frame " << i;
        EXPECT_EQ(back.frames[i].events, r.frames[i].events) << "frame " << i;
    }
    // Comments, blank lines and Windows line ends are fine.
    InputRecording tolerant = InputRecording::Parse(
        "# made by hand\r\nbeadrunner-input 1\r\n\r\nseed 7\r\nscreen 10 20\r\nframe 0.5\r\nend 1\r\n",
        "hand");
    EXPECT_EQ(tolerant.seed, 7u);
    EXPECT_EQ(tolerant.frames.size(), 1u);
    EXPECT_EQ(tolerant.preferences, "{}") << "a version 1 file starts from an empty store";
    // Before version 3 frame times were the world's floats, and they come back as those floats.
    const std::string head = "seed 7\nscreen 10 20\nframe 0.016666668\nend 1\n";
    // The same digits give two different doubles: rounded to a float first and then widened for
    // version 2, read directly as a double for version 3. Reading an old file at full precision
    // would change its frame times slightly, and the replay with them.
    EXPECT_EQ(InputRecording::Parse("beadrunner-input 2\n" + head, "v2").frames[0].deltaTime,
              double(0.016666668f));
    EXPECT_EQ(InputRecording::Parse("beadrunner-input 3\n" + head, "v3").frames[0].deltaTime, 0.016666668);
}

// Random positions and frame times over every exponent, subnormals among them, read back bit
// for bit: a recording made by one build replays on another.
TEST(InputRecordingTest, RandomFloatsReadBackBitForBit) {
    // A fixed seed, so a failure shows up again with the same values.
    std::mt19937_64 rng(17);
    auto anyFloat = [&rng] {
        for (;;) {
            // Filling a float with random bits makes each exponent equally likely, while a uniform
            // range would hardly ever give tiny values. About 1 in 256 has the lowest exponent, so
            // the 8000 floats used here include some thirty subnormals. Infinities and NaNs are
            // drawn again, because the format refuses them.
            const float f = Base::BitCast<float>(std::uint32_t(rng()));
            if (std::isfinite(f)) return f;
        }
    };
    InputRecording r;
    r.screenWidth = 1080;
    r.screenHeight = 2340;
    auto anyDouble = [&rng] {
        for (;;) {
            const double d = Base::BitCast<double>(std::uint64_t(rng()));
            if (std::isfinite(d)) return d;
        }
    };
    for (int i = 0; i < 2000; ++i) {
        // The sign is dropped because a negative frame time is refused by the parser.
        const double delta = std::fabs(anyDouble());
        r.frames.push_back({delta,
                            {InputEvent::PointerMove({anyFloat(), anyFloat()}),
                             InputEvent::TouchDown(i % 10, {anyFloat(), anyFloat()})}});
    }
    const InputRecording back = InputRecording::Parse(r.ToText(), "memory");
    ASSERT_EQ(back.frames.size(), r.frames.size());
    for (size_t i = 0; i < r.frames.size(); ++i) {
        // Comparing the bits is stricter than ==, which takes 0 and -0 for equal.
        ASSERT_EQ(Base::BitCast<std::uint64_t>(back.frames[i].deltaTime),
                  Base::BitCast<std::uint64_t>(r.frames[i].deltaTime))
            << "frame " << i;
        ASSERT_EQ(back.frames[i].events.size(), 2u);
        for (size_t e = 0; e < 2; ++e) {
            const Vector2 a = back.frames[i].events[e].position;
            const Vector2 b = r.frames[i].events[e].position;
            ASSERT_EQ(Base::BitCast<std::uint32_t>(a.x), Base::BitCast<std::uint32_t>(b.x)) << "frame " << i;
            ASSERT_EQ(Base::BitCast<std::uint32_t>(a.y), Base::BitCast<std::uint32_t>(b.y)) << "frame " << i;
        }
    }
}

// Each bad file is refused with the file's name, the line and what is wrong.
TEST(InputRecordingTest, BadAndTruncatedFilesAreRefusedNamingFileAndLine) {
    const std::string head = "beadrunner-input 1\nseed 1\nscreen 540 960\n";
    struct Case {
        std::string text;
        int line;
        std::string says;
    };
    // Each case has one mistake and the line that should be blamed. For a file that stops without
    // its end line this is the line after the last one: head, frame and move make five lines, so
    // the message says 6, whether or not the fifth has its line end.
    std::vector<Case> cases = {
        {"", 1, "empty"},
        {"hello world\n", 1, "not an input recording"},
        {"beadrunner-input 4\n", 1, "version 4 is not supported"},
        {"beadrunner-input one\n", 1, "version \"one\""},
        {"beadrunner-input 1\nframe 0.1\nend 1\n", 2, "before the \"seed\""},
        {"beadrunner-input 1\nseed 1\nend 0\n", 3, "before the \"seed\" and \"screen\""},
        {"beadrunner-input 1\nseed -4\n", 2, "seed \"-4\""},
        {"beadrunner-input 1\nseed 1\nseed 2\n", 3, "second \"seed\""},
        {"beadrunner-input 1\nseed 1\nscreen 0 960\n", 3, "width \"0\""},
        {head + "move 1 2\n", 4, "before the first \"frame\""},
        {head + "prefs [1]\n", 4, "preferences are not usable: it does not hold a JSON object"},
        {head + "prefs {\"a\": {\"b\": 1}}\n", 4, "the value of \"a\" is neither"},
        {head + "prefs {\"a\": 1\n", 4, "not valid JSON"},
        {head + "prefs\n", 4, "not valid JSON"},
        {head + "prefs {}\nprefs {}\n", 5, "second \"prefs\""},
        {head + "frame 0.1\nprefs {}\nend 1\n", 5, "\"prefs\" must come before the first frame"},
        {head + "frame -0.1\nend 1\n", 4, "negative"},
        {head + "frame nan\nend 1\n", 4, "not a finite number"},
        {head + "frame 0.1\nkey down Spcae\nend 1\n", 5, "unknown key name \"Spcae\""},
        {head + "frame 0.1\nkey down Mouse0\nend 1\n", 5, "pointer button"},
        {head + "frame 0.1\nkey sideways A\nend 1\n", 5, "\"down\" or \"up\""},
        {head + "frame 0.1\nbutton down 3 1 2\nend 1\n", 5, "button \"3\""},
        {head + "frame 0.1\nbutton down 0 1\nend 1\n", 5, "incomplete line"},
        {head + "frame 0.1\nmove 1 2 3\nend 1\n", 5, "unexpected text"},
        {head + "frame 0.1\nmove 1 inf\nend 1\n", 5, "y \"inf\""},
        {head + "frame 0.1\ntouch down -1 1 2\nend 1\n", 5, "finger id \"-1\""},
        {head + "frame 0.1\ntouch wiggle 1 1 2\nend 1\n", 5, "\"down\", \"move\" or \"up\""},
        {head + "frame 0.1\nresize 10 x\nend 1\n", 5, "height \"x\""},
        {head + "frame 0.1\njump 1\nend 1\n", 5, "unknown line \"jump\""},
        {head + "frame 0.1\nframe 0.1\nend 3\n", 6, "counts 3 frames but the file holds 2"},
        {head + "frame 0.1\nend 1\nframe 0.1\n", 6, "after the \"end\" line"},
        {head + "frame 0.1\nmove 1 2\n", 6, "truncated"},
        {head + "frame 0.1\nmove 1 2", 6, "truncated"},
    };
    TempDir dir;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        std::string path = dir.File("case" + std::to_string(i) + ".rec");
        WriteFile(path, c.text);
        try {
            InputRecording::Load(path);
            // Records the failure without leaving the test, so the remaining cases are still
            // tried.
            ADD_FAILURE() << "case " << i << " was accepted:\n" << c.text;
        } catch (const std::runtime_error& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("\"" + path + "\""), std::string::npos) << m;
            EXPECT_NE(m.find("line " + std::to_string(c.line)), std::string::npos)
                << "case " << i << ": " << m;
            EXPECT_NE(m.find(c.says), std::string::npos) << "case " << i << ": " << m;
        }
    }
    // A folder exists under its name but holds no recording, so it needs a message of its own,
    // different from that for a missing file.
    std::filesystem::create_directories(dir.File("folder.rec"));
    for (auto [name, says] : {std::pair{"missing.rec", "\" cannot be opened"},
                              std::pair{"folder.rec", "\" is a folder, not a recording file"}}) {
        try {
            InputRecording::Load(dir.File(name));
            ADD_FAILURE() << name << " was accepted";
        } catch (const std::runtime_error& e) {
            // The name is joined to the closing quote and the reason, so the message must have
            // them next to each other.
            EXPECT_NE(std::string(e.what()).find(name + std::string(says)), std::string::npos) << e.what();
        }
    }
}

TEST(InputRecordingTest, ARecorderThatCannotCreateItsFileSaysWhich) {
    try {
        // The file is created in the constructor, so a bad path shows before a session has been
        // played and lost.
        InputRecorder r("/nonexistent-folder/x.rec");
        ADD_FAILURE() << "the recorder opened a file in a missing folder";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"/nonexistent-folder/x.rec\" cannot be created (No such file"),
                  std::string::npos)
            << e.what();
    }
}

// ---- record, then replay -------------------------------------------------------------------------

// Frame lengths that wander like a real clock's, with one stall longer than the longest frame.
class JitterClock final : public Clock {
public:
    double NextFrameDelta() override {
        // Unsigned arithmetic wraps at 32 bits, so the sequence is the same in each run. The first
        // call gives 1873839200, whose last three digits are 200: 1/60 + 0.002 - 0.005, about
        // 0.0137 seconds. Ordinary frames lie between about 0.0117 and 0.0217 seconds.
        n_ = n_ * 1103515245u + 12345u;
        // The fiftieth call, which is frame 49 when counted from zero, is the stall.
        if (++frame_ == 50) return 1.7;
        return 1.0 / 60.0 + double(n_ % 1000) * 1e-5 - 0.005;
    }

private:
    uint32_t n_ = 99;
    int frame_ = 0;
};

struct Snapshot {
    Vector3 position;
    float draw;
    float deltaTime;
    double time;
    double realTime;
    bool held;
    Vector3 pointer;
    int touches;
    bool operator==(const Snapshot& o) const {
        // Bit for bit: a replay is the same run, not a similar one.
        return position.x == o.position.x && position.y == o.position.y && position.z == o.position.z &&
               draw == o.draw && deltaTime == o.deltaTime && time == o.time && realTime == o.realTime &&
               held == o.held && pointer.x == o.pointer.x && pointer.y == o.pointer.y && touches == o.touches;
    }
};

// Moves with drags, jumps at random on Space, and draws a random number every frame.
class Wanderer : public Component {
public:
    // Not owned. It has to be set before the first Update, which writes through it without a
    // check.
    std::vector<Snapshot>* out = nullptr;
    void Start() override { Fingers::OnFingerUpdate().Add(this, &Wanderer::Drag); }
    void OnDestroy() override { Fingers::OnFingerUpdate().Remove(this, &Wanderer::Drag); }
    void Update() override {
        // Drawn before any input is read, so each frame uses at least one number. A jump uses one
        // more, so a Space press replayed in the wrong frame would shift the later draws and show
        // up in the snapshots.
        float draw = Random::Value();
        Transform* t = GetTransform();
        if (Input::GetKeyDown(KeyCode::Space)) t->Translate({0, Random::Range(1.0f, 2.0f), 0});
        if (Input::GetMouseButton(0)) t->Translate(Vector3::forward() * Time::DeltaTime());
        out->push_back({t->Position(), draw, Time::DeltaTime(), Time::SinceStartAsDouble(),
                        Time::UnscaledTimeAsDouble(), Input::GetMouseButton(0), Input::MousePosition(),
                        Input::TouchCount()});
    }

private:
    void Drag(const Finger& f) {
        // A drag of 100 scaled pixels moves the object by 1 unit; up the screen becomes z.
        GetTransform()->Translate({f.ScaledDelta().x * 0.01f, 0, f.ScaledDelta().y * 0.01f});
    }
};

// The component keeps a pointer to the local snaps, so the world must not run another frame after
// this returns. Both callers let their world end right away.
std::vector<Snapshot> RunWanderer(World& world, int frames) {
    std::vector<Snapshot> snaps;
    world.Scenes().SetBuildList(
        {{"wander", "", [&](Scene&) { GameObject::Create("w")->AddComponent<Wanderer>()->out = &snaps; }}});
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(world.LoadSceneNow(0));
    world.RunFrames(frames);
    return snaps;
}

TEST(InputRecordingTest, AReplayRunsTheRecordedSessionAgainFrameForFrame) {
    TempDir dir;
    std::string path = dir.File("session.rec");
    constexpr int kFrames = 90;

    std::vector<Snapshot> recorded;
    {
        WorldOptions o = HeadlessOptions();
        o.seed = 4242;
        o.clock = std::make_unique<JitterClock>();
        World world(std::move(o));
        // Set before the recorder is attached, so that the file starts with 720 x 1280 and the
        // resize later in the script is a change to replay.
        InputManager::Of(world).SetScreenSize(720, 1280);
        auto& script = InputManager::Of(world).AddSource<ScriptedInput>();
        // The script takes 39 of the 90 frames. The mouse path climbs 300 pixels and the touch
        // path 400; at a factor of 960 / 1280 = 0.75 and 0.01 units per pixel the drags alone give
        // z = 5.25. The two Space taps add at least 1 each to y.
        script.Wait(3)
            .Press({100, 100})
            .Drag({{100, 400}, {300, 400}}, 12)
            .Release()
            .KeyTap(KeyCode::Space, 2);
        script.Wait(5).TouchDown(2, {500, 500}).TouchDrag(2, {{520, 900}}, 8).TouchUp(2).Tap({10, 10});
        script.Add(InputEvent::Resize(1080, 1920)).KeyTap(KeyCode::Space);
        InputRecorder recorder(path);
        recorder.Attach(world);
        recorded = RunWanderer(world, kFrames);
        // Finish adds the closing line with the frame count, without which the file would be
        // refused on loading.
        ASSERT_TRUE(recorder.Finish()) << recorder.Error();
        EXPECT_EQ(recorder.FramesWritten(), size_t(kFrames));
    }

    // Shared, because the clock takes the frame times and the input source the events from the
    // same recording.
    auto recording = std::make_shared<InputRecording>(InputRecording::Load(path));
    EXPECT_EQ(recording->seed, 4242u);
    EXPECT_EQ(recording->screenWidth, 720);
    ASSERT_EQ(recording->frames.size(), size_t(kFrames));

    // Puts the generator in a different state from the first run, so equal draws can only come
    // from the recorded seed given to the new world.
    Random::InitState(1);  // whatever came before, the replay brings the seed back
    std::vector<Snapshot> replayed;
    {
        WorldOptions o = HeadlessOptions();
        o.seed = recording->seed;
        o.clock = std::make_unique<ReplayClock>(recording);
        World world(std::move(o));
        InputManager::Of(world).SetScreenSize(recording->screenWidth, recording->screenHeight);
        InputManager::Of(world).SetReplaySource(std::make_unique<ReplayInput>(recording));
        replayed = RunWanderer(world, kFrames);
        EXPECT_EQ(Screen::Width(), 1080) << "the recorded resize came back";
    }

    // There is no fixture to do this here. It comes before the comparisons, so an ASSERT that
    // fails below cannot leave the replayed size set for later tests.
    Screen::Reset();
    ASSERT_EQ(replayed.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i)
        ASSERT_TRUE(replayed[i] == recorded[i]) << "frame " << i << " differs";
    // The run did something worth replaying: it moved, jumped and saw touches.
    EXPECT_GT(recorded.back().position.y, 1.0f);
    EXPECT_GT(recorded.back().position.z, 1.0f);
    // Shows that the uneven clock reached the world; with equal frame times a replay that ignored
    // them could pass as well.
    EXPECT_NE(recorded[40].deltaTime, recorded[41].deltaTime);
    // The stall is in the file whole: game time took the longest frame, real time all of it.
    EXPECT_EQ(recording->frames[49].deltaTime, 1.7);
    // A snapshot holds the time after its frame has advanced it, so the difference from frame 48
    // to 49 is the length of frame 49.
    EXPECT_NEAR(recorded[49].realTime - recorded[48].realTime, 1.7, 1e-12);
    EXPECT_NEAR(recorded[49].time - recorded[48].time, 1.0 / 3.0, 1e-12);
}

TEST(InputRecordingTest, ARecordingCutBeforeItsEndIsRefused) {
    TempDir dir;
    std::string path = dir.File("cut.rec");
    {
        World world(HeadlessOptions());
        InputManager::Of(world).AddSource<ScriptedInput>().Tap({1, 1});
        InputRecorder recorder(path);
        recorder.Attach(world);
        world.RunFrames(3);
        ASSERT_TRUE(recorder.Finish());
    }
    std::string text = ReadFile(path);
    size_t end = text.rfind("end 3\n");
    // The line is six characters long, so this says that nothing follows it.
    ASSERT_NE(end, std::string::npos) << text;
    EXPECT_EQ(end + 6, text.size());
    // The whole file loads, so the refusal below can only come from the missing end line.
    EXPECT_EQ(InputRecording::Load(path).frames.size(), 3u);
    WriteFile(path, text.substr(0, end));  // what a process killed in the middle of the run leaves
    EXPECT_THROW(InputRecording::Load(path), std::runtime_error);
}

TEST(InputRecordingTest, ReplayClockAndInputGoOnQuietlyAfterTheLastFrame) {
    auto rec = std::make_shared<InputRecording>();
    rec->frames.push_back({0.25f, {InputEvent::KeyDown(KeyCode::A)}});
    ReplayClock clock(rec);
    ReplayInput input(rec);
    std::vector<InputEvent> events;
    EXPECT_EQ(clock.NextFrameDelta(), 0.25);
    input.Poll(events);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(input.Finished());
    // Past the end the clock repeats the last frame time instead of giving 0 or throwing, so a
    // world can go on stepping after the recording is used up.
    EXPECT_EQ(clock.NextFrameDelta(), 0.25);
    input.Poll(events);
    // The vector is not cleared between the polls, so a size still at 1 means that the second poll
    // added nothing.
    EXPECT_EQ(events.size(), 1u);
}

}  // namespace
