// Scene changes through the kit's loader: with and without a fader, requests while a change is under
// way, and the ways a change can go wrong without leaving the screen covered.

#include "helper/SceneLoader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "HelperTestWorld.h"
#include "helper/ScreenFader.h"
#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

namespace SceneLoaderTesting {

// A fader that only tells what was asked of it, waiting on real time as the UI kit's does.
class RecordingFader : public Bramble::Helper::ScreenFader {
public:
    // Makes this the current fader, which is where the loader finds it. The loader is never handed
    // a fader directly.
    void Awake() override { SetCurrent(this); }
    // Marks the screen as covered when the closing starts, not when it ends, so a change cut short
    // during the closing still counts as covered. The call is noted with four characters of the
    // time: 0.25 becomes "0.250000" and then "0.25".
    Engine::Routine CloseTheater(float time) override {
        calls.push_back("close " + std::to_string(time).substr(0, 4));
        closed = true;
        co_await Engine::WaitForSecondsRealtime(time);
    }
    // The cover is gone only after the whole wait, so a test that sees it cleared knows the
    // opening ran to its end. The delay lengthens the wait but is not noted in the calls.
    Engine::Routine OpenTheater(float time, float delay) override {
        calls.push_back("open " + std::to_string(time).substr(0, 4));
        co_await Engine::WaitForSecondsRealtime(time + delay);
        closed = false;
    }
    std::vector<std::string> calls;
    bool closed = false;
};

// Counts the scenes it wakes in.
class Marker : public Engine::Component {
public:
    void Awake() override { ++woken; }
    static inline int woken = 0;
};

// Runs a change inside a routine of its own, as game code may.
class Caller : public Engine::Component {
public:
    // The routine belongs to this component, so destroying the object ends the routine and
    // whatever it awaits.
    void Begin(const std::string& scene) { StartRoutine(Run(scene)); }
    // Takes the name by value because the routine outlives the call that started it. A reference
    // could point to a string that is gone once the routine resumes.
    Engine::Routine Run(std::string scene) {
        co_await Bramble::Helper::SceneLoader::Instance()->LoadSceneCo(scene);
    }
};

}  // namespace SceneLoaderTesting

namespace {

using namespace SceneLoaderTesting;
using Bramble::Helper::SceneLoader;
using Engine::GameObject;
using HelperTesting::HelperTestWorld;

// Sets up three scenes, one of which throws while it is being built. There is no fader unless a
// test adds one, so both ways through the loader can be tried.
class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Marker::woken = 0;
        world.SetScenes({
            {"start", "", [](Engine::Scene&) { GameObject::Create("start marker")->AddComponent<Marker>(); }},
            {"game", "", [](Engine::Scene&) { GameObject::Create("game marker")->AddComponent<Marker>(); }},
            {"broken", "", [](Engine::Scene&) { throw std::runtime_error("broken on purpose"); }},
        });
        // Setting the scenes leaves "start" loaded, and its marker has woken by then. Counting
        // from zero again means that a 1 later stands for exactly one further load.
        Marker::woken = 0;
        loader = SceneLoader::Instance();
    }
    // The fader has to outlive the scene change: it opens the screen after the load, and the tests
    // read its notes through this pointer.
    RecordingFader* AddFader() {
        GameObject* o = GameObject::Create("fader");
        Engine::DontDestroyOnLoad(o);
        return o->AddComponent<RecordingFader>();
    }
    std::string Active() { return world.World().Scenes().GetActiveScene().Name(); }

    HelperTestWorld world;
    SceneLoader* loader = nullptr;
};

TEST_F(SceneLoaderTest, WithoutAFaderTheSceneLoadsOneFrameLater) {
    loader->LoadScene("game");
    EXPECT_TRUE(loader->IsPassingScene());
    EXPECT_EQ(Active(), "start");
    world.Step();
    EXPECT_EQ(Active(), "game");
    EXPECT_EQ(Marker::woken, 1);
    EXPECT_FALSE(loader->IsPassingScene());
    // The loader is kept across the load.
    EXPECT_EQ(SceneLoader::Instance(), loader);
}

// The second request is dropped, not queued: three frames later "game" is still the active scene.
TEST_F(SceneLoaderTest, TwoRequestsInOneFrameLoadOnce) {
    loader->LoadScene("game");
    loader->LoadScene("start");
    world.Step(3);
    EXPECT_EQ(Active(), "game");
    EXPECT_EQ(Marker::woken, 1);
}

TEST_F(SceneLoaderTest, TheFaderClosesBeforeTheLoadAndOpensOnceTheSceneIsThere) {
    RecordingFader* fader = AddFader();
    loader->LoadScene("game");
    // No frame has run yet: the closing starts within the call to LoadScene, up to its first wait.
    EXPECT_EQ(fader->calls, std::vector<std::string>{"close 0.25"});
    world.Step(14);  // 0.233 s: still closing
    EXPECT_EQ(Active(), "start");
    EXPECT_TRUE(fader->closed);
    // 16 frames at 60 a second are 0.267 seconds, just past the 0.25 of the closing.
    world.Step(2);
    EXPECT_EQ(Active(), "game");
    EXPECT_EQ(fader->calls, (std::vector<std::string>{"close 0.25", "open 0.25"}));
    world.Step(16);
    EXPECT_FALSE(fader->closed);
}

TEST_F(SceneLoaderTest, AChangeAskedForWhileTheGameIsPausedStillHappens) {
    AddFader();
    // With the time scale at 0, scaled time stands still and a wait on it would never end. The 20
    // frames give 0.33 seconds of real time, enough for the closing.
    Engine::Time::SetTimeScale(0);
    loader->LoadScene("game");
    world.Step(20);
    EXPECT_EQ(Active(), "game");
    // The time scale is set through the type and not the fixture, so it is put back by hand.
    Engine::Time::SetTimeScale(1);
}

// The name is checked before anything else starts: no closing, no busy state, only a warning that
// quotes the name.
TEST_F(SceneLoaderTest, AnUnknownSceneIsReportedAndTheScreenStaysOpen) {
    RecordingFader* fader = AddFader();
    Engine::LogCapture log;
    loader->LoadScene("gmae");
    EXPECT_FALSE(loader->IsPassingScene());
    EXPECT_TRUE(fader->calls.empty());
    EXPECT_TRUE(log.Contains("no scene named \"gmae\"", Engine::LogLevel::Warning));
    world.Step(20);
    EXPECT_EQ(Active(), "start");
}

TEST_F(SceneLoaderTest, AFailedLoadOpensTheFaderAgainOnTheOldScene) {
    RecordingFader* fader = AddFader();
    Engine::LogCapture log;
    loader->LoadScene("broken");
    // 40 frames are 0.67 seconds, room for a closing and an opening of 0.25 each.
    world.Step(40);
    EXPECT_EQ(Active(), "start");
    EXPECT_EQ(fader->calls, (std::vector<std::string>{"close 0.25", "open 0.25"}));
    EXPECT_FALSE(fader->closed);
    EXPECT_FALSE(loader->IsPassingScene());
    // The next change goes ahead.
    loader->LoadScene("game");
    world.Step(40);
    EXPECT_EQ(Active(), "game");
}

TEST_F(SceneLoaderTest, AChangeCutShortLeavesNeitherTheScreenCoveredNorTheLoaderBusy) {
    RecordingFader* fader = AddFader();
    GameObject* callerObject = GameObject::Create("caller");
    callerObject->AddComponent<Caller>()->Begin("game");
    // Five frames are 0.083 seconds, so the change is stopped in the middle of the closing.
    world.Step(5);
    EXPECT_TRUE(loader->IsPassingScene());
    Engine::Destroy(callerObject);  // its routine, and the change awaited in it, end with it
    world.Step();
    EXPECT_FALSE(loader->IsPassingScene());
    // The opening is started although the awaited change never got to its end. It cannot depend on
    // the caller's routine, which is already gone.
    EXPECT_EQ(fader->calls, (std::vector<std::string>{"close 0.25", "open 0.25"}));
    world.Step(40);
    EXPECT_EQ(Active(), "start");
    EXPECT_FALSE(fader->closed);
}

TEST_F(SceneLoaderTest, AChangeRunInsideACallersRoutineStillOpensTheNewScene) {
    RecordingFader* fader = AddFader();
    // The caller lives in the scene being replaced, so the load destroys the very object whose
    // routine awaits the change. The opening must still follow.
    GameObject::Create("caller")->AddComponent<Caller>()->Begin("game");
    world.Step(40);
    EXPECT_EQ(Active(), "game");
    EXPECT_EQ(fader->calls, (std::vector<std::string>{"close 0.25", "open 0.25"}));
    EXPECT_FALSE(fader->closed);
}

TEST_F(SceneLoaderTest, ADestroyedLoaderStopsListeningForLoads) {
    Engine::Event<Engine::Scene&>& loaded = world.World().Scenes().sceneLoaded;
    const size_t listening = loaded.ListenerCount();
    // Destroyed at once and not at the end of the frame, so the listener count can be compared on
    // the next line. If the loader stayed in the list, the load below would call into a destroyed
    // object.
    Engine::DestroyImmediate(loader->GetGameObject());
    EXPECT_EQ(loaded.ListenerCount(), listening - 1);
    world.World().Scenes().LoadScene("game");
    world.Step();
    EXPECT_EQ(Active(), "game");
}

}  // namespace
