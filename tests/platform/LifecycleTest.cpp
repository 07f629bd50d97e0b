/*
 * Drives components through a headless world frame by frame and checks when their hooks run, when
 * destroyed objects disappear and which objects a type search finds. Recorder components append to
 * the shared gCalls log, which the fixture empties before each of its tests. Creating, activating
 * and deactivating take effect inside the call itself, while Start and the actual destruction wait
 * for a step, so the tests look at the state on both sides of w.Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/routine/Routine.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

std::vector<std::string> gCalls;

// The tag keeps the entries of several recorders apart in the one log.
class Recorder : public Component {
public:
    std::string tag = "r";
    void Awake() override { gCalls.push_back(tag + ".Awake"); }
    void OnEnable() override { gCalls.push_back(tag + ".OnEnable"); }
    void Start() override { gCalls.push_back(tag + ".Start"); }
    void Update() override { gCalls.push_back(tag + ".Update"); }
    void LateUpdate() override { gCalls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(tag + ".OnDestroy"); }
};

class UpdateOnly : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    TestWorld w;
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
    GameObject* o = GameObject::Create("a");
    o->AddComponent<Recorder>();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    w.Step();
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
    gCalls.clear();
    Destroy(o);
    EXPECT_TRUE(o->IsDestroyPending());
    // An object waiting for destruction can no longer be found by name, although it still gets its
    // Update and LateUpdate in the coming frame.
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    w.Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, RefReadsNullAfterDestroy) {
    GameObject* o = GameObject::Create("a");
    Ref<GameObject> ref(o);
    Ref<Recorder> comp(o->AddComponent<Recorder>());
    EXPECT_TRUE(ref);
    Destroy(o);
    EXPECT_TRUE(ref);  // until the end of the frame
    w.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenActivated) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent->GetTransform());
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // Even Awake is held back while a parent is inactive, and stepping does not release it; only
    // activating the parent does.
    child->AddComponent<Recorder>();
    EXPECT_TRUE(gCalls.empty());
    w.Step();
    EXPECT_TRUE(gCalls.empty());
    parent->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(gCalls.back(), "r.OnDisable");
}

TEST_F(LifecycleTest, OnlyOverriddenHooksAreListed) {
    // The hooks are a bit mask, and equality shows that no bit but Update is set.
    EXPECT_EQ(TypeOf<UpdateOnly>().hooks, uint32_t(Hook::Update));
    EXPECT_EQ(TypeOf<Recorder>().hooks & Hook::FixedUpdate, 0u);
    EXPECT_EQ(TypeOf<Recorder>().name, "Recorder");
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
    GameObject* o = GameObject::Create("a");
    Ref<GameObject> ref(o);
    Destroy(o, 0.5f);
    // At 60 frames a second this is 27 frames, just short of the delay; the next 0.1 s carries the
    // time past 0.5.
    w.StepSeconds(0.45);
    EXPECT_TRUE(ref);
    w.StepSeconds(0.1);
    EXPECT_FALSE(ref);
}

// The routine keeps only the pointer between frames, so the counter must outlive it.
Routine Counter(int* n) {
    for (;;) {
        ++*n;
        co_await NextFrame();
    }
}

TEST_F(LifecycleTest, RoutineEndsWhenOwnerDeactivated) {
    GameObject* o = GameObject::Create("a");
    auto* c = o->AddComponent<UpdateOnly>();
    int n = 0;
    RoutineHandle h = c->StartRoutine(Counter(&n));
    // Starting runs the body up to its first wait, so the count is 1 before any frame; three
    // frames then make it 4.
    EXPECT_EQ(n, 1);
    w.Step(3);
    EXPECT_EQ(n, 4);
    o->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    w.Step(3);
    EXPECT_EQ(n, 4);
}

}  // namespace

namespace {

class Marker : public Component {};

TEST(FindObjectOfTypeTest, FindsActiveObjectsInSceneOrder) {
    TestWorld w;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* child = GameObject::Create("child", a->GetTransform());
    Marker* onChild = child->AddComponent<Marker>();
    Marker* onB = b->AddComponent<Marker>();
    EXPECT_EQ(FindObjectOfType<Marker>(), onChild);  // a's subtree comes before b
    EXPECT_EQ(FindObjectsOfType<Marker>(), (std::vector<Marker*>{onChild, onB}));
    a->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Marker>(), onB);
    EXPECT_EQ(FindObjectOfType<Marker>(true), onChild);
    onB->SetEnabled(false);  // a disabled component on an active object still counts
    EXPECT_EQ(FindObjectOfType<Marker>(), onB);
    Destroy(b);
    // The marker on b is pending destruction and the one on child is under an inactive parent, so
    // neither is found.
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    DontDestroyOnLoad(a);
    EXPECT_EQ(FindObjectOfType<Marker>(true), onChild);  // the kept scene is searched too
}

}  // namespace
