// The component lifecycle: hook order, Ref after destroy, activation, delayed destroys and dying
// trees.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/routine/RoutineScheduler.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

std::vector<std::string> gCalls;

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
    EXPECT_EQ(TypeOf<UpdateOnly>().hooks, uint32_t(Hook::Update));
    EXPECT_EQ(TypeOf<Recorder>().hooks & Hook::FixedUpdate, 0u);
    EXPECT_EQ(TypeOf<Recorder>().name, "Recorder");
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
    GameObject* o = GameObject::Create("a");
    Ref<GameObject> ref(o);
    Destroy(o, 0.5f);
    w.StepSeconds(0.45);
    EXPECT_TRUE(ref);
    w.StepSeconds(0.1);
    EXPECT_FALSE(ref);
}

// What IsDestroyPending reads is what the lookups do: an object found by Find is never pending,
// and one that Find skips for its Destroy always is, down to the components of its descendants.
TEST_F(LifecycleTest, DestroyPendingAgreesWithTheLookups) {
    struct Case {
        const char* name;
        float delay;  // of Destroy(parent); < 0: the child's component alone is destroyed
        bool pendingNow;
        bool componentPendingNow;
    } cases[] = {
        {"destroy now", 0.0f, true, true},
        {"destroy after 0.5 s", 0.5f, false, false},
        {"destroy the child's component", -1.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::Create("parent");
        GameObject* child = GameObject::Create("child", parent->GetTransform());
        auto* part = child->AddComponent<UpdateOnly>();
        Ref<GameObject> ref(child);
        Ref<UpdateOnly> partRef(part);
        if (c.delay >= 0)
            Destroy(parent, c.delay);
        else
            Destroy(part);
        EXPECT_EQ(parent->IsDestroyPending(), c.delay == 0.0f);
        EXPECT_EQ(child->IsDestroyPending(), c.pendingNow);
        EXPECT_EQ(part->IsDestroyPending(), c.componentPendingNow);
        EXPECT_EQ(GameObject::Find("child") == nullptr, c.pendingNow);
        EXPECT_EQ(GameObject::Find("parent/child") == nullptr, c.pendingNow);
        EXPECT_EQ(FindObjectOfType<UpdateOnly>() == nullptr, c.componentPendingNow);
        EXPECT_EQ(child->GetComponent<UpdateOnly>() == nullptr, c.delay < 0);
        w.Step();
        EXPECT_EQ(!ref, c.pendingNow);
        EXPECT_EQ(!partRef, c.componentPendingNow);
        if (c.delay > 0) {
            w.StepSeconds(c.delay - 2.0 / 60);  // one frame short of the delay
            ASSERT_TRUE(ref) << "the delay is not over";
            EXPECT_FALSE(ref->IsDestroyPending());
            w.Step();
            EXPECT_FALSE(ref);
        }
        if (ref) Destroy(parent);
        w.Step();
    }
}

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
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    GameObject* doomed = GameObject::Create("doomed", a->GetTransform());
    Marker* onDoomed = doomed->AddComponent<Marker>();
    EXPECT_EQ(a->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{onChild, onDoomed}));
    Destroy(doomed);  // lookups in a subtree skip it too, like the scene-wide ones
    EXPECT_EQ(a->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{onChild}));
    Destroy(child);
    EXPECT_EQ(a->GetComponentInChildren<Marker>(true), nullptr);
    w.Step();
    child = GameObject::Create("child", a->GetTransform());
    onChild = child->AddComponent<Marker>();
    DontDestroyOnLoad(a);
    EXPECT_EQ(FindObjectOfType<Marker>(true), onChild);  // the kept scene is searched too
}

}  // namespace

namespace {

int gTicks = 0;

Routine Ticking() {
    for (;;) {
        ++gTicks;
        co_await NextFrame();
    }
}

class TicksFromAwake : public Component {
public:
    void Awake() override { StartRoutine(Ticking()); }
};

// Switches a sibling or a child back on while its own object is being destroyed, or gives its
// parent (whose own components are done with) a new component that starts a routine at once.
class ReenablesOnDestroy : public Component {
public:
    Component* sibling = nullptr;
    GameObject* child = nullptr;
    bool addToParent = false;
    void OnDestroy() override {
        if (sibling) sibling->SetEnabled(true);
        if (child) child->SetActive(true);
        if (addToParent) GetTransform()->Parent()->GetGameObject()->AddComponent<TicksFromAwake>();
    }
};

// Run under the address sanitizer, these show a freed component left in the per-frame lists or
// owning a routine.
TEST_F(LifecycleTest, SwitchingPartsOfADyingTreeBackOnLeavesNothingBehind) {
    const char* ways[] = {"sibling enabled", "child activated", "component added"};
    for (int way : {0, 1, 2}) {
        SCOPED_TRACE(ways[way]);
        GameObject* o = GameObject::Create("dying");
        if (way == 0) {
            auto* r = o->AddComponent<ReenablesOnDestroy>();
            auto* u = o->AddComponent<UpdateOnly>();
            u->SetEnabled(false);
            r->sibling = u;
        } else if (way == 1) {
            auto* r = o->AddComponent<ReenablesOnDestroy>();
            GameObject* c = GameObject::Create("child", o->GetTransform());
            c->AddComponent<UpdateOnly>();
            c->SetActive(false);
            r->child = c;
        } else {
            GameObject::Create("child", o->GetTransform())->AddComponent<ReenablesOnDestroy>()->addToParent =
                true;
        }
        w.Step();
        Destroy(o);
        gTicks = 0;
        w.Step(3);
        EXPECT_LE(gTicks, 1);  // at most the first stretch, run as it was started
        EXPECT_EQ(w.world().Routines().LiveCount(), 0u);
    }
}

// Hooks of a dying tree that try to change its shape: each change is refused with a message, and
// the tree is freed as it stood (under the address sanitizer a freed parent or a freed object
// still linked elsewhere would show here).
class ReshapesOnDestroy : public Component {
public:
    int way = 0;
    Transform* keeper = nullptr;
    void OnDisable() override {
        if (way == 0) GameObject::Create("late child", GetTransform());
        if (way == 1) GetTransform()->GetChild(0)->SetParent(keeper);
        if (way == 2) keeper->GetChild(0)->SetParent(GetTransform());
    }
};

TEST_F(LifecycleTest, ADyingTreeKeepsItsShapeWhileItsHooksRun) {
    struct Case {
        const char* what;
        const char* says;
        int keeperChildren;  // after the frame
        bool lateChildFound;
    };
    const Case cases[] = {
        {"a child made under it", "cannot go under \"dying\"", 1, true},
        {"a child moved out", "cannot move out of its tree", 1, false},
        {"an object moved in", "cannot move under \"dying\"", 1, false},
    };
    for (int way = 0; way < 3; ++way) {
        const Case& c = cases[way];
        SCOPED_TRACE(c.what);
        LogCapture log;
        GameObject* keeper = GameObject::Create("keeper");
        GameObject::Create("kept", keeper->GetTransform());
        GameObject* o = GameObject::Create("dying");
        GameObject::Create("inner", o->GetTransform());
        auto* r = o->AddComponent<ReshapesOnDestroy>();
        r->way = way;
        r->keeper = keeper->GetTransform();
        w.Step();
        Destroy(o);
        w.Step();
        EXPECT_TRUE(log.Contains(c.says, LogLevel::Error));
        EXPECT_EQ(GameObject::Find("inner"), nullptr);
        EXPECT_EQ(keeper->GetTransform()->ChildCount(), c.keeperChildren);
        EXPECT_NE(GameObject::Find("kept"), nullptr);
        GameObject* late = GameObject::Find("late child");
        EXPECT_EQ(late != nullptr, c.lateChildFound);
        if (late) {
            EXPECT_EQ(late->GetTransform()->Parent(), nullptr);
        }
        Destroy(keeper);
        if (late) Destroy(late);
        w.Step();
    }
}

// A sibling switched back on from OnDestroy gets no OnEnable (it would never get its OnDisable).
TEST_F(LifecycleTest, NothingInADyingTreeSwitchesOnAgain) {
    GameObject* o = GameObject::Create("dying");
    auto* r = o->AddComponent<ReenablesOnDestroy>();
    auto* probe = o->AddComponent<Recorder>();
    w.Step();
    probe->SetEnabled(false);
    r->sibling = probe;
    gCalls.clear();
    Destroy(o);
    w.Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.OnDestroy"}));
}

}  // namespace
