// The two singleton bases across scene loads: which component is registered, what is made on
// demand, what a losing copy does, and that teardown code can ask without making anything.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HelperTestWorld.h"
#include "helper/GenericSingleton.h"
#include "helper/LocalSingleton.h"
#include "platform/core/Ref.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Scene.h"

namespace SingletonTesting {

// These tests compare two ways of keeping a single component: one registered per scene, and one
// that survives scene loads and makes later copies destroy themselves. Small scenes are loaded one
// after another, and the tests check which component is registered and which objects remain.
// Instance may create an object when there is none, while InstanceIfExists only looks, so checks
// for absence and teardown code have to use the second. Loads and ordinary destruction take effect
// as frames run, which is why most tests step the world before they look.
class ScenePanel : public Bramble::Helper::LocalSingleton<ScenePanel> {
public:
    ScenePanel() { ++made; }
    // Stays 0 on a component made on demand, while the scenes give theirs 1, 2 or 3, so the value
    // tells which one was found.
    int value = 0;
    // Counts every construction, including objects that are gone again, so it reveals one made
    // during shutdown that no search could find afterwards.
    static inline int made = 0;
};

// Stands for a game's manager that lives across scenes and records whether its set-up ran.
class RunManager : public Bramble::Helper::GenericSingleton<RunManager> {
public:
    void Awake() override {
        // A false answer means that another instance is registered and this object is on its way
        // out. Set-up has to come after this check, or a losing copy would do it too.
        if (!RegisterInstance()) return;
        setUp = true;
    }
    bool setUp = false;
};

// Asks for both singletons while it is being destroyed, as listeners that unsubscribe do.
class Unsubscriber : public Engine::Component {
public:
    void OnDestroy() override {
        seenPanel = ScenePanel::InstanceIfExists() != nullptr;
        seenManager = RunManager::InstanceIfExists() != nullptr;
        ++calls;
    }
    static inline int calls = 0;
    // Starts as true, so a false can only have been written by OnDestroy.
    static inline bool seenPanel = true;
    static inline bool seenManager = true;
};

}  // namespace SingletonTesting

namespace {

using namespace SingletonTesting;
using Engine::GameObject;
using HelperTesting::HelperTestWorld;

// The value is set after the component was added, so it is not there yet while the component
// wakes.
GameObject* WithPanel(const char* name, int value) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<ScenePanel>()->value = value;
    return o;
}

// Begins each test in "first", with two panels and a manager. "second" has one of each to compete
// with what is there, and "empty" has none.
class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.SetScenes({
            {"first", "",
             [](Engine::Scene&) {
                 WithPanel("panel A", 1);
                 WithPanel("panel B", 2);
                 GameObject::Create("manager")->AddComponent<RunManager>();
             }},
            {"second", "",
             [](Engine::Scene&) {
                 WithPanel("panel C", 3);
                 GameObject::Create("manager copy")->AddComponent<RunManager>();
             }},
            {"empty", "", [](Engine::Scene&) {}},
        });
    }
    // Counts root objects with exactly this name in all loaded scenes. Those already waiting to be
    // destroyed are left out, so a losing copy does not count even before its frame ends.
    int Count(const char* name) {
        int n = 0;
        for (Engine::Scene* s : world.World().Scenes().LoadedScenes())
            for (GameObject* o : s->GetRootGameObjects())
                n += o->Name() == name && !o->IsDestroyPending();
        return n;
    }
    HelperTestWorld world;
};

// The two bases differ here: a second scene-local component loses the registration but is neither
// destroyed nor switched off.
TEST_F(SingletonTest, TheFirstSceneLocalComponentIsRegisteredAndTheSecondIsLeftAlone) {
    world.Step();
    ASSERT_NE(ScenePanel::Instance(), nullptr);
    EXPECT_EQ(ScenePanel::Instance()->value, 1);
    EXPECT_EQ(Count("panel B"), 1);
    EXPECT_TRUE(GameObject::Find("panel B")->GetComponent<ScenePanel>()->IsActiveAndEnabled());
}

TEST_F(SingletonTest, AfterASceneLoadTheNewScenesComponentIsRegistered) {
    Engine::Ref<ScenePanel> old = ScenePanel::Instance();
    world.World().Scenes().LoadScene("second");
    world.Step();
    EXPECT_FALSE(old);
    // Looks without creating, since Instance would make a panel and hide that none was registered.
    ASSERT_NE(ScenePanel::InstanceIfExists(), nullptr);
    EXPECT_EQ(ScenePanel::Instance()->value, 3);
    EXPECT_EQ(Count("ScenePanel"), 0);
}

TEST_F(SingletonTest, TheFirstPersistentComponentSurvivesLoadsAndLaterCopiesDestroyThemselves) {
    Engine::Ref<RunManager> first = RunManager::Instance();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->setUp);
    world.World().Scenes().LoadScene("second");
    world.Step();
    EXPECT_TRUE(first);
    EXPECT_EQ(RunManager::Instance(), first.Get());
    // The copy of the second scene went at the end of the frame it was made in, without set-up.
    EXPECT_EQ(GameObject::Find("manager copy"), nullptr);
    // The name has to match in full, so "manager copy" would not be counted here. Going back to
    // "first" makes another object called "manager", and the count stays 1 because that copy
    // removes itself.
    EXPECT_EQ(Count("manager"), 1);
    world.World().Scenes().LoadScene("first");
    world.Step();
    EXPECT_EQ(RunManager::Instance(), first.Get());
    EXPECT_EQ(Count("manager"), 1);
}

TEST_F(SingletonTest, ALosingCopyIsToldSoAndDoesNoSetUp) {
    world.Step();
    // The component wakes while it is being added, so the outcome can be checked before any frame
    // runs.
    RunManager* copy = GameObject::Create("late copy")->AddComponent<RunManager>();
    EXPECT_FALSE(copy->setUp);
    // The whole object goes, not just the component, so anything else on it is lost as well.
    EXPECT_TRUE(copy->GetGameObject()->IsDestroyPending());
    EXPECT_NE(RunManager::Instance(), copy);
    world.Step();
    EXPECT_EQ(GameObject::Find("late copy"), nullptr);
}

TEST_F(SingletonTest, InstanceMakesAnObjectNamedAfterTheTypeWhenThereIsNone) {
    world.World().Scenes().LoadScene("empty");
    world.Step();
    EXPECT_EQ(ScenePanel::InstanceIfExists(), nullptr);
    // The manager of "first" came along into the empty scene, so nothing had to be made for it.
    EXPECT_EQ(RunManager::InstanceIfExists()->GetGameObject()->Name(), "manager");
    ScenePanel* made = ScenePanel::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject()->Name(), "ScenePanel");
    EXPECT_EQ(made->value, 0);
    EXPECT_EQ(ScenePanel::Instance(), made);
    EXPECT_EQ(Count("ScenePanel"), 1);
}

TEST_F(SingletonTest, APersistentComponentUnderAParentLeavesTheParentsTreeBehind) {
    world.World().Scenes().LoadScene("empty");
    world.Step();
    // The manager that survived the load has to go at once. While it is registered, the one added
    // below would be a losing copy.
    Engine::DestroyImmediate(RunManager::Instance()->GetGameObject());
    GameObject* canvas = GameObject::Create("canvas");
    canvas->GetTransform()->SetPosition({1, 2, 3});
    GameObject* holder = GameObject::Create("holder", canvas->GetTransform());
    holder->GetTransform()->SetLocalPosition({0, 1, 0});
    RunManager* manager = holder->AddComponent<RunManager>();
    EXPECT_TRUE(manager->setUp);
    EXPECT_EQ(holder->GetTransform()->Parent(), nullptr);
    // Leaving the parent keeps the place in the world: (1, 2, 3) plus the local (0, 1, 0) is (1,
    // 3, 3).
    EXPECT_TRUE(holder->GetTransform()->Position() == Engine::Vector3(1, 3, 3));
    world.World().Scenes().LoadScene("empty");
    world.Step();
    EXPECT_EQ(RunManager::Instance(), manager);
    // The former parent went with its scene. Had the holder still been under it, the manager would
    // have gone too.
    EXPECT_EQ(GameObject::Find("canvas"), nullptr);
}

TEST_F(SingletonTest, TeardownCodeMakesNothingWhenItAsksForASingleton) {
    world.World().Scenes().LoadScene("empty");
    world.Step();
    Engine::DestroyImmediate(RunManager::Instance()->GetGameObject());
    GameObject::Create("listener")->AddComponent<Unsubscriber>();
    Unsubscriber::calls = 0;
    // Loading the scene again destroys the listener, which asks for both singletons in the middle
    // of the change.
    world.World().Scenes().LoadScene("empty");
    world.Step();
    EXPECT_EQ(Unsubscriber::calls, 1);
    EXPECT_FALSE(Unsubscriber::seenPanel);
    EXPECT_FALSE(Unsubscriber::seenManager);
    EXPECT_EQ(Count("ScenePanel"), 0);
    EXPECT_EQ(Count("RunManager"), 0);
}

TEST(SingletonShutdownTest, AWorldShuttingDownMakesNoSingletons) {
    int made = 0;
    {
        // The inner block ends the world's life before the checks, so the listener is destroyed by
        // the shutdown and not by a scene load.
        HelperTestWorld world;
        GameObject::Create("listener")->AddComponent<Unsubscriber>();
        Unsubscriber::calls = 0;
        world.Step();
        // Read just before the shutdown, so any panel constructed during it makes the counts
        // differ.
        made = ScenePanel::made;
    }
    EXPECT_EQ(Unsubscriber::calls, 1);
    EXPECT_FALSE(Unsubscriber::seenPanel);
    EXPECT_EQ(ScenePanel::made, made);
    // Asking is allowed even when no world exists and gives null.
    EXPECT_EQ(ScenePanel::InstanceIfExists(), nullptr);
}

}  // namespace
