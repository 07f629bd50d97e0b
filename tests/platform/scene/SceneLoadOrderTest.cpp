// Scene loads: objects wake after the whole scene is built, kept objects, refused requests and
// failed builds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TestWorld.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// Loads scenes and steps frames in a TestWorld, then checks what the engine did. Tracer components
// append their object's name and the callback to the shared gCalls, so a test empties that list,
// steps the world and compares the exact order. LoadScene only asks for a load that a later Step
// carries out, while LoadSceneNow builds at once and returns whether it worked. The last test
// leaves scenes aside and checks the clock under a time scale.
std::vector<std::string> gCalls;

class Tracer : public Component {
public:
    void Awake() override { gCalls.push_back(Name() + ".Awake"); }
    void OnEnable() override { gCalls.push_back(Name() + ".OnEnable"); }
    void Start() override { gCalls.push_back(Name() + ".Start"); }
    void OnDisable() override { gCalls.push_back(Name() + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(Name() + ".OnDestroy"); }
};

// Looks at the other object in its Awake: everything of the scene must exist by then.
class Peer : public Component {
public:
    bool sawOther = false;
    void Awake() override { sawOther = GameObject::Find("other") != nullptr; }
};

class SceneLoadOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        w.SetScenes({
            {"start", "",
             [](Scene&) {
                 // Build index 0. The tests find "keeper" and "a" without having stepped first, so
                 // they rely on SetScenes having built this scene already.
                 GameObject::Create("keeper")->AddComponent<Tracer>();
                 GameObject::Create("a")->AddComponent<Tracer>();
             }},
            {"game", "",
             [](Scene&) {
                 // The Peer is created before "other", so waking it as soon as it was added would
                 // leave sawOther false.
                 GameObject::Create("b")->AddComponent<Peer>();
                 GameObject::Create("b")->AddComponent<Tracer>();
                 GameObject::Create("other");
             }},
        });
    }
    TestWorld w;
};

TEST_F(SceneLoadOrderTest, ObjectsWakeAfterTheWholeSceneIsBuilt) {
    w.world().Scenes().LoadScene("game");
    w.Step();
    auto* peer = GameObject::Find("b")->GetComponent<Peer>();
    ASSERT_NE(peer, nullptr);
    EXPECT_TRUE(peer->sawOther);
}

TEST_F(SceneLoadOrderTest, ReloadKeepsTheKeptObjectAndReplacesTheRest) {
    DontDestroyOnLoad(GameObject::Find("keeper"));
    // Lets the Start calls still due from the first scene go out now, so that they cannot land in
    // the list compared below.
    w.Step();
    gCalls.clear();
    w.world().Scenes().LoadScene(1);
    EXPECT_NE(GameObject::Find("a"), nullptr);  // the load waits for the frame's end
    w.Step();
    // The old scene is taken down before the new one wakes, "keeper" gets no call at all, and b's
    // Start is left for the next frame.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable"}));
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(w.world().Scenes().GetActiveScene().Name(), "game");
    EXPECT_EQ(w.world().Scenes().GetActiveScene().BuildIndex(), 1);
    gCalls.clear();
    w.Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b.Start"}));
    // Reloading the same scene makes fresh objects.
    gCalls.clear();
    w.world().Scenes().LoadScene(1);
    w.Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b.OnDisable", "b.OnDestroy", "b.Awake", "b.OnEnable"}));
}

TEST_F(SceneLoadOrderTest, BadRequestsAreRefusedAndTheSceneStays) {
    w.world().Scenes().LoadScene(7);
    w.world().Scenes().LoadScene("nowhere");
    w.Step();
    EXPECT_EQ(w.world().Scenes().GetActiveScene().Name(), "start");
    EXPECT_TRUE(w.log().Contains("build index 7", LogLevel::Error));
    EXPECT_TRUE(w.log().Contains("\"nowhere\"", LogLevel::Error));
}

TEST_F(SceneLoadOrderTest, AFailedBuildLeavesTheOldSceneWhole) {
    w.world().Scenes().SetBuildList({
        {"start", "", [](Scene&) {}},
        {"broken", "",
         [](Scene&) {
             // The Tracer is added before the throw, so there is a half-built object to discard,
             // and any callback it got would show in gCalls.
             GameObject::Create("half")->AddComponent<Tracer>();
             throw std::runtime_error("field '_x': expected a number");
         }},
    });
    GameObject::Create("survivor");
    gCalls.clear();
    std::string error;
    EXPECT_FALSE(w.world().LoadSceneNow(1, &error));
    EXPECT_NE(error.find("expected a number"), std::string::npos);
    EXPECT_NE(GameObject::Find("survivor"), nullptr);
    EXPECT_EQ(GameObject::Find("half"), nullptr);
    EXPECT_TRUE(gCalls.empty());  // the half-built objects never woke
}

TEST(TimeTest, FixedStepsFollowScaledTime) {
    TestWorld w;
    w.StepSeconds(1.0);
    EXPECT_NEAR(Time::SinceStart(), 1.0, 1e-4);
    EXPECT_NEAR(Time::FixedTime(), 1.0, 0.021);
    EXPECT_EQ(Time::FrameCount(), 60);
    Time::SetTimeScale(0.5f);
    w.StepSeconds(1.0);
    // One second at full speed plus one at half speed gives 1.0 + 0.5 = 1.5, while unscaled time
    // counts both in full, 2.0. Fixed time moves in steps, hence its wider tolerance.
    EXPECT_NEAR(Time::SinceStart(), 1.5, 1e-3);
    EXPECT_NEAR(Time::UnscaledTime(), 2.0, 1e-3);
    EXPECT_NEAR(Time::FixedTime(), 1.5, 0.021);
}

}  // namespace
