// Pointer input turned into world events: positions on planes, lines drawn along them, drags that
// start on a collider, contacts and clicks on colliders. Scripted pointer input, the main camera's
// ray and the physics raycast, end to end.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "helper/world/ColliderButton.h"
#include "helper/world/ColliderNotifier.h"
#include "helper/world/DragNotifier.h"
#include "helper/world/LineOnPlane.h"
#include "helper/world/MouseOnPlane.h"
#include "helper/world/TouchPlane.h"
#include "helper/world/WorldTestWorld.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/LayerNames.h"
#include "platform/input/InputManager.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/Lifetime.h"
#include "platform/system/Screen.h"
#include "platform/time/Time.h"

using namespace Bramble::Helper;
using namespace Bramble::Helper::World;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using HelperWorldTesting::ExpectNear;
using HelperWorldTesting::WorldTestWorld;

namespace {

// The tests rely on this differing from layer 0, which stands for "another layer" further down;
// the behaviours themselves are given the name "MousePlane".
constexpr int kPlaneLayer = 8;

// Records "<event>@<frame>" and the positions reported.
struct Recorder {
    std::vector<std::string> events;
    std::vector<Vector3> points;
    // Makes a listener for one event name. The listener keeps a pointer to this recorder and to
    // the text, so neither may go away or move while the event can still fire; the callers pass
    // literals.
    auto Note(const char* what) {
        return [this, what](Vector3 p) {
            events.push_back(std::string(what) + "@" + std::to_string(Engine::Time::FrameCount()));
            points.push_back(p);
        };
    }
};

// The camera looks straight down from 10 units onto a ground plane (a thin box whose top is at
// y = 0) on the layer "MousePlane".
class PlaneTest : public ::testing::Test {
public:
    PlaneTest() {
        Engine::LayerNames::SetName(kPlaneLayer, "MousePlane");
        w.World().AddModule(std::make_unique<Engine::RenderModule>());
        script = &Engine::InputManager::Of(w.World()).AddSource<Engine::ScriptedInput>();
        camera = w.Make("Main Camera", {0, 10, 0});
        camera->SetTag("MainCamera");
        camera->GetTransform()->SetEulerAngles({90, 0, 0});
        cam = camera->AddComponent<Engine::Camera>();
        // Half of the 0.1 thickness below zero, which puts the top face, where the pointer's ray
        // lands, at y = 0.
        ground = w.Make("ground", {0, -0.05f, 0});
        ground->SetLayer(kPlaneLayer);
        ground->AddComponent<Engine::BoxCollider>()->SetSize({40, 0.1f, 40});
    }

    // Where the pointer must be to point at a world point.
    Vector2 Screen(Vector3 world) const {
        // Projected with the same main camera the behaviours cast from, so the ray through the
        // result leads back to the world point. It holds for the camera's pose at the time of the
        // call.
        const Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    MouseOnPlane* MakeMouseOnPlane(bool holdRequired = true) {
        auto* m = w.Make("mouse on plane")->AddComponent<MouseOnPlane>();
        m->Setup(ground->GetTransform(), "MousePlane", holdRequired);
        m->OnMouseDown.Add(rec.Note("down"));
        m->OnMouseUpdate.Add(rec.Note("update"));
        m->OnMouseUp.Add(rec.Note("up"));
        return m;
    }

    // Public, unlike in the other fixtures here, because the case table's lambdas reach the
    // members through a PlaneTest reference. A test class derived from the fixture could use
    // protected members through its own type only.
    WorldTestWorld w;
    Engine::ScriptedInput* script;
    GameObject* camera;
    Engine::Camera* cam;
    GameObject* ground;
    Recorder rec;
};

// Three held frames after the idle frame 0: the press and its first update share frame 1, updates
// follow on 2 and 3, and frame 4 brings the release alone. The fifth step shows that nothing comes
// after it.
TEST_F(PlaneTest, ATapReportsThePressTheHeldFramesAndTheReleaseButNoUpdateOnRelease) {
    MakeMouseOnPlane();
    w.Step();  // frame 0: nothing pressed, nothing reported
    script->Tap(Screen({2, 0, 3}), 3);
    w.Step(5);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"down@1", "update@1", "update@2", "update@3", "up@4"}));
    for (Vector3 p : rec.points)
        ExpectNear(p, {2, 0, 3});
}

TEST_F(PlaneTest, AScriptedDragGivesTheWorldPointsUnderThePointer) {
    MakeMouseOnPlane();
    const Vector3 from{-4, 0, -2}, to{5, 0, 4};
    script->Press(Screen(from)).Drag({Screen(to)}, 12).Release();
    w.Step(16);
    ASSERT_EQ(rec.points.size(), 1u + 13u + 1u);  // down, the press frame's and 12 moves' updates, up
    ExpectNear(rec.points.front(), from);
    ExpectNear(rec.points.back(), to);
    // Every position lies on the line from start to end, at even steps along it.
    for (size_t i = 1; i + 1 < rec.points.size(); ++i) {
        // Entry 0 is the press and entry 1 the update of the same frame, so entry i is i - 1
        // twelfths along: entry 7 is half-way, at {0.5, 0, 1}. Even pointer steps give even ground
        // steps because the camera looks at the plane head-on.
        const float along = float(i - 1) / 12.0f;
        ExpectNear(rec.points[i], from + (to - from) * along, 5e-3f);
    }
}

TEST_F(PlaneTest, APlaneTooFarOnAnotherLayerOrBehindAnotherColliderNeverReports) {
    MakeMouseOnPlane();
    // Taken once with the camera at height 10. The point lies straight below the camera, so
    // raising the camera leaves it at the same place on the screen.
    const Vector2 p = Screen({0, 0, 0});
    struct Case {
        const char* name;
        void (*set)(PlaneTest&);
        void (*undo)(PlaneTest&);
    };
    const Case cases[] = {
        {"more than 50 units away",
         [](PlaneTest& t) {
             t.camera->GetTransform()->SetPosition({0, 51, 0});
         },
         [](PlaneTest& t) {
             t.camera->GetTransform()->SetPosition({0, 10, 0});
         }},
        {"on another layer", [](PlaneTest& t) { t.ground->SetLayer(0); },
         [](PlaneTest& t) { t.ground->SetLayer(kPlaneLayer); }},
        {"hidden behind a box on its layer",
         [](PlaneTest& t) {
             // On the plane's own layer, so the layer filter lets it through and the ray ends at
             // the box. Another object being hit first must count as no hit on the plane.
             GameObject* box = t.w.Make("box", {0, 3, 0});
             box->SetLayer(kPlaneLayer);
             box->AddComponent<Engine::BoxCollider>();
         },
         [](PlaneTest&) { Engine::Destroy(Engine::GameObject::Find("box")); }},
    };
    for (const Case& c : cases) {
        c.set(*this);
        rec.events.clear();
        script->Tap(p, 2);
        w.Step(4);
        EXPECT_TRUE(rec.events.empty()) << c.name;
        c.undo(*this);
        w.Step();
    }
    script->Tap(p, 2);  // all put back: it reports again
    w.Step(4);
    EXPECT_FALSE(rec.events.empty());
}

TEST_F(PlaneTest, WithoutHoldRequiredTheHoveringPointerIsReportedAndOffItReportsNothing) {
    MouseOnPlane* m = MakeMouseOnPlane(false);
    script->Move(Screen({1, 0, 1}));
    w.Step(3);
    EXPECT_EQ(rec.events.size(), 3u);
    m->SetActive(false);
    script->Tap(Screen({1, 0, 1}));
    w.Step(3);
    EXPECT_EQ(rec.events.size(), 3u);
}

TEST_F(PlaneTest, TouchPlaneReportsThePressTheHeldFramesAndTheRelease) {
    auto* touch = w.Make("touch plane")->AddComponent<TouchPlane>();
    touch->Setup(ground->GetTransform(), {"MousePlane"});
    touch->OnTouchDown.Add(rec.Note("down"));
    touch->OnTouchUpdate.Add(rec.Note("update"));
    touch->OnTouchUp.Add(rec.Note("up"));
    w.Step();
    script->Move(Screen({1, 0, 1}));  // hovering: nothing while not held
    w.Step();
    script->Tap(Screen({-1, 0, 2}), 2);
    w.Step(4);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"down@2", "update@2", "update@3", "up@4"}));
    ExpectNear(rec.points.back(), {-1, 0, 2});

    touch->SetActive(false);
    script->Tap(Screen({-1, 0, 2}), 2);
    w.Step(4);
    EXPECT_EQ(rec.events.size(), 4u);
    touch->SetActive(true);
    touch->Setup(ground->GetTransform(), {"Default"});  // the plane's layer is not cast against
    script->Tap(Screen({-1, 0, 2}), 2);
    w.Step(4);
    EXPECT_EQ(rec.events.size(), 4u);
}

TEST_F(PlaneTest, LineOnPlaneDrawsTheDraggedPathOnTheGroundAndStopsListeningWhenDestroyed) {
    MouseOnPlane* m = MakeMouseOnPlane();
    GameObject* lineObject = w.Make("line");
    auto* renderer = lineObject->AddComponent<Engine::LineRenderer>();
    auto* line = lineObject->AddComponent<LineOnPlane>();
    line->Setup(renderer, m, 0.4f, 50, {0, 0.01f, 0});
    line->SetActive(true);
    // Not from the origin: a first position of exactly zero would only seed again.
    script->Press(Screen({0.25f, 0, 0})).Drag({Screen({6.25f, 0, 0})}, 12).Release();
    w.Step(16);
    const std::vector<Vector3> points = line->GetPositions();
    // The press seeds the start; each 0.5 step of the drag is more than the threshold and makes a
    // point, lifted by the offset: 0.75, 1.25, ... 6.25.
    ASSERT_EQ(points.size(), 12u);
    for (size_t i = 0; i < points.size(); ++i)
        ExpectNear(points[i], {0.25f + 0.5f * float(i + 1), 0.01f, 0}, 5e-3f);

    // The recorder listens to the same event, so the count is compared before and after instead of
    // with zero: exactly the line's own listener must go.
    const size_t listeners = m->OnMouseUpdate.ListenerCount();
    Engine::Destroy(lineObject);
    w.Step();
    EXPECT_EQ(m->OnMouseUpdate.ListenerCount(), listeners - 1);
    script->Tap(Screen({3, 0, 3}));
    w.Step(3);  // reporting on: no listener left pointing at the destroyed line
}

// No MouseOnPlane is connected: the tests call the line's listener themselves, which gives it
// exact positions without camera, ray or screen coordinates in between.
class LineOnPlaneTest : public ::testing::Test {
protected:
    LineOnPlaneTest() {
        GameObject* o = w.Make("line");
        renderer = o->AddComponent<Engine::LineRenderer>();
        line = o->AddComponent<LineOnPlane>();
        line->Setup(renderer, nullptr);
        line->OnLimitReached.Add([this] { ++limits; });
    }
    WorldTestWorld w;
    Engine::LineRenderer* renderer;
    LineOnPlane* line;
    int limits = 0;
};

TEST_F(LineOnPlaneTest, WithTheDefaultsKeepsPointsApartAndStopsAtFifty) {
    line->SetActive(true);
    // Positions come 0.06 apart, below the 0.1 threshold, so every second one makes a point, 0.12
    // from the last. The first merely seeds; the 50th point falls on i = 100, and the 99 positions
    // after it must neither add a point nor report the limit again.
    for (int i = 0; i < 200; ++i)
        line->MouseOnPlane_OnMouseUpdate({0.06f * float(i) + 1, 0, 0});
    const std::vector<Vector3> points = line->GetPositions();
    ASSERT_EQ(points.size(), 50u);
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_GT(Vector3::Distance(points[i], points[i - 1]), 0.1f);
    EXPECT_EQ(limits, 1);
    // The local points is a copy, so its last entry can still be used. Clear empties the line but
    // keeps the last position: 0.05 beyond it is too near, 0.2 is far enough.
    line->Clear();
    EXPECT_TRUE(line->GetPositions().empty());
    line->MouseOnPlane_OnMouseUpdate(points.back() + Vector3(0.05f, 0, 0));  // measured from the last point
    EXPECT_TRUE(line->GetPositions().empty());
    line->MouseOnPlane_OnMouseUpdate(points.back() + Vector3(0.2f, 0, 0));
    EXPECT_EQ(line->GetPositions().size(), 1u);
}

TEST_F(LineOnPlaneTest, OnlyAnExactlyZeroLastPositionIsReseeded) {
    line->SetActive(true);
    // The last position starts out as zero, which means not seeded. After this call it is 1e-6: a
    // comparison with tolerance would still take it for zero, seed again at 0.5 and record
    // nothing.
    line->MouseOnPlane_OnMouseUpdate({1e-6f, 0, 0});  // seeds; near zero, but not zero
    line->MouseOnPlane_OnMouseUpdate({0.5f, 0, 0});
    EXPECT_EQ(line->GetPositions().size(), 1u);

    // Clearing keeps the last position at 0.5, which is why the origin is far enough away to be
    // recorded. That makes the last position exactly zero, so {3, 0, 0} is taken as a new seed and
    // {4, 0, 0}, 1 unit on, is the second point.
    line->Clear();
    line->MouseOnPlane_OnMouseUpdate({0, 0, 0});  // recorded exactly at the origin
    EXPECT_EQ(line->GetPositions().size(), 1u);
    line->MouseOnPlane_OnMouseUpdate({3, 0, 0});  // only re-seeds
    EXPECT_EQ(line->GetPositions().size(), 1u);
    line->MouseOnPlane_OnMouseUpdate({4, 0, 0});
    EXPECT_EQ(line->GetPositions().size(), 2u);
}

TEST_F(LineOnPlaneTest, SwitchedOffItOnlySeeds) {
    line->MouseOnPlane_OnMouseUpdate({5, 0, 0});
    line->MouseOnPlane_OnMouseUpdate({6, 0, 0});
    EXPECT_TRUE(line->GetPositions().empty());
    line->SetActive(true);
    line->MouseOnPlane_OnMouseUpdate({5.5f, 0, 0});  // measured from the seed at 5
    EXPECT_EQ(line->GetPositions().size(), 1u);
}

// The camera looks along +Z from z = -10 at a box on the z = 0 plane: one pixel is about 0.012
// units there.
class DragTest : public ::testing::Test {
protected:
    DragTest() {
        w.World().AddModule(std::make_unique<Engine::RenderModule>());
        script = &Engine::InputManager::Of(w.World()).AddSource<Engine::ScriptedInput>();
        GameObject* camera = w.Make("Main Camera", {0, 0, -10});
        camera->SetTag("MainCamera");
        cam = camera->AddComponent<Engine::Camera>();
        box = w.Make("box");
        box->AddComponent<Engine::BoxCollider>();
        drag = box->AddComponent<DragNotifier>();
        drag->OnDragStarted.Add([this] { ++started; });
        drag->OnDragFinished.Add([this] { ++finished; });
        drag->OnDrag.Add([this](Vector3 d) { deltas.push_back(d); });
    }
    Vector2 Screen(Vector3 world) const {
        const Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    WorldTestWorld w;
    Engine::ScriptedInput* script;
    Engine::Camera* cam;
    GameObject* box;
    DragNotifier* drag;
    int started = 0, finished = 0;
    std::vector<Vector3> deltas;
};

TEST_F(DragTest, ADragFromTheColliderReportsFlatDeltasUntilReleasedAnywhere) {
    script->Press(Screen({0, 0, 0})).Drag({Screen({3, 1.5f, 0})}, 10).Release();
    w.Step(13);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);  // released far from the box
    ASSERT_GE(deltas.size(), 10u);
    Vector3 sum;
    for (Vector3 d : deltas) {
        EXPECT_EQ(d.z, 0.0f);
        sum += d;
    }
    ExpectNear(sum, {3, 1.5f, 0}, 1e-2f);
    EXPECT_FALSE(drag->IsHolding());
}

// 20 steps over 6 units are 0.3 each, under the threshold of 0.5. Were they added up, the second
// would reach 0.6 and be reported. The start of the drag does not depend on the threshold.
TEST_F(DragTest, MovesBelowTheThresholdAreDroppedNotAddedUp) {
    drag->SetThresholdMagnitude(0.5f);
    script->Press(Screen({0, 0, 0})).Drag({Screen({6, 0, 0})}, 20).Release();  // 0.3 a frame
    w.Step(23);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(deltas.empty());
}

// The pointer ends up on the box while held, so this also shows that moving onto the collider does
// not count as pressing it.
TEST_F(DragTest, APressBesideTheColliderStartsNothing) {
    script->Press(Screen({4, 0, 0})).Drag({Screen({0, 0, 0})}, 5).Release();
    w.Step(8);
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(deltas.empty());
}

TEST_F(DragTest, SwitchedOffWhileHeldItForgetsTheHold) {
    script->Press(Screen({0, 0, 0})).Drag({Screen({1, 0, 0})}, 3);
    w.Step(4);
    ASSERT_TRUE(drag->IsHolding());
    // Deactivating must end the drag by itself and report the finish at once, without waiting for
    // another frame or for the pointer to be let go.
    box->SetActive(false);
    EXPECT_FALSE(drag->IsHolding());
    EXPECT_EQ(finished, 1);
    // Let go while the box is inactive, so the next press is a fresh one and the counts of 2 below
    // come from a second whole drag.
    script->Release();
    w.Step(2);
    box->SetActive(true);
    deltas.clear();
    script->Press(Screen({0, 0, 0})).Drag({Screen({1, 0, 0})}, 3).Release();
    w.Step(6);
    EXPECT_EQ(started, 2);  // a new drag, not the forgotten one
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(deltas.empty());
}

// Counts the clicks a ColliderButton runs through its wired action.
class ClickCounter : public Engine::Component {
public:
    void Count() { ++count; }
    int count = 0;
};

TEST_F(DragTest, AColliderButtonRunsItsActionsOnAClickOnly) {
    Engine::ComponentRegistry::Register<ClickCounter>("ClickCounter").Method("Count", &ClickCounter::Count);
    GameObject* counterObject = w.Make("counter", {50, 50, 50});
    auto* counter = counterObject->AddComponent<ClickCounter>();
    auto* button = box->AddComponent<ColliderButton>();
    button->OnClick.Add(counterObject, "ClickCounter", "Count");
    script->Tap(Screen({0, 0, 0}));
    w.Step(3);
    EXPECT_EQ(counter->count, 1);
    // Pressed on the box but released 4 units beside it: a click needs both ends on the collider.
    script->Press(Screen({0, 0, 0})).Drag({Screen({4, 0, 0})}, 2).Release();  // let go beside it
    w.Step(5);
    EXPECT_EQ(counter->count, 1);
}

TEST(ColliderNotifier, ReactsToItsKindOfContactFromListedTags) {
    struct Case {
        bool isTrigger;  // the notifier's setting
        bool boxIsTrigger;
        std::vector<std::string> tags;
        const char* ballTag;
        bool reported;
    };
    // Two conditions must both hold: the notifier's kind equals the box's kind, and the ball's tag
    // is accepted. An empty list lets even an untagged ball through, and the comparison minds
    // upper and lower case, so "player" is not "Player".
    const Case cases[] = {
        {true, true, {}, "Untagged", true},
        {true, false, {}, "Untagged", false},  // a trigger notifier ignores solid collisions
        {false, false, {}, "Untagged", true},
        {false, true, {}, "Untagged", false},  // a solid one ignores trigger contacts
        {true, true, {"Enemy", "Player"}, "Player", true},
        {true, true, {"Enemy", "Player"}, "player", false},
    };
    for (const Case& c : cases) {
        WorldTestWorld w;
        GameObject* box = w.Make("box");
        box->AddComponent<Engine::BoxCollider>()->SetIsTrigger(c.boxIsTrigger);
        auto* notifier = box->AddComponent<ColliderNotifier>();
        notifier->Setup(c.isTrigger, c.tags);
        std::vector<std::string> seen;
        notifier->OnCollided.Add([&](GameObject* other) { seen.push_back(other->Name()); });
        GameObject* ball = w.Make("ball", {-2, 0, 0});
        ball->SetTag(c.ballTag);
        ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.25f);
        auto* body = ball->AddComponent<Engine::Rigidbody>();
        body->SetUseGravity(false);
        // At 8 units a second the ball covers 4 units in the 0.5 s below, from x = -2 to 2 if
        // nothing stops it, so it meets the box at the origin. The single expected name means one
        // report for the contact, not one per frame.
        body->SetVelocity({8, 0, 0});
        w.StepSeconds(0.5);
        EXPECT_EQ(seen, c.reported ? std::vector<std::string>{"ball"} : std::vector<std::string>{})
            << c.isTrigger << c.boxIsTrigger << c.ballTag;
    }
}

}  // namespace
