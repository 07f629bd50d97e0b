// The tutorial hand: hidden at rest, swipes, presses and clicks on real time, stops mid-gesture, no
// hand or canvas.

#include "helper/ui/TutorialHandUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "helper/GameUtility.h"
#include "helper/ui/UITestWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/system/Screen.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

using Bramble::Helper::GameUtility;
using Bramble::Helper::UI::TutorialHandUI;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// A 1080 x 1920 canvas on a 540 x 960 screen, the main camera at z = -10 looking along +Z, and the
// hand (at scale 2, so that a scale lost to zero or to a press shows) under the canvas.
class TutorialHandTest : public ::testing::Test {
protected:
    TutorialHandTest() {
        Engine::Screen::SetSize(540, 960);
        w.World().AddModule(std::make_unique<Engine::RenderModule>());
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Engine::Camera>();
        camera->GetTransform()->SetPosition({0, 0, -10});
        canvasObject = GameObject::Create("Canvas");
        canvasRect = canvasObject->AddComponent<Engine::RectTransform>();
        canvasObject->AddComponent<Engine::Canvas>();
        canvasObject->AddComponent<Engine::CanvasScaler>();
        GameObject* handObject = GameObject::Create("Hand", canvasObject->GetTransform());
        handRect = handObject->AddComponent<Engine::RectTransform>();
        image = handObject->AddComponent<Engine::Image>();
        handObject->GetTransform()->SetLocalScale(kScale);
        // As a scene file makes it: fields set before the creation hook.
        Engine::World::ConstructionScope scope(w.World());
        hand = canvasObject->AddComponent<TutorialHandUI>();
        hand->Setup(canvasRect, image);
    }
    ~TutorialHandTest() override {
        Engine::Time::SetTimeScale(1);
        Engine::Screen::Reset();
    }

    Vector2 CanvasPos(Vector3 world) const {
        return GameUtility::GetCanvasPositionFromWorldPosition(world, canvasRect);
    }
    Vector2 Pos() const { return handRect->AnchoredPosition(); }
    float Scale() const { return handRect->GetTransform()->LocalScale().x; }
    bool Shown() const { return image->Enabled(); }
    void Seconds(double s) { w.World().RunSeconds(s); }

    // Follows the hand frame by frame while it is shown, for at most `seconds` of real time.
    struct Path {
        Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
        int turns = 0;        // reversals of the direction along the axis
        double shownFor = 0;  // seconds of real time until it hid
    };
    Path Follow(int axis, double seconds) {
        Path p;
        float last = Pos()[axis];
        float direction = 0;
        const float start = Engine::Time::UnscaledTime();
        while (Shown() && Engine::Time::UnscaledTime() - start < seconds) {
            w.Step();
            const Vector2 now = Pos();
            p.min = {std::min(p.min.x, now.x), std::min(p.min.y, now.y)};
            p.max = {std::max(p.max.x, now.x), std::max(p.max.y, now.y)};
            const float d = now[axis] - last;
            if (d != 0) {
                if (direction != 0 && (d > 0) != (direction > 0)) ++p.turns;
                direction = d;
            }
            last = now[axis];
        }
        p.shownFor = Engine::Time::UnscaledTime() - start;
        return p;
    }

    static constexpr Vector3 kScale{2, 2, 2};
    HelperUITesting::UITestWorld w;
    GameObject* canvasObject;
    Engine::RectTransform* canvasRect;
    Engine::RectTransform* handRect;
    Engine::Image* image;
    TutorialHandUI* hand;
};

TEST_F(TutorialHandTest, IsTheScenesInstanceAndStartsHiddenAtItsScale) {
    EXPECT_EQ(TutorialHandUI::Instance(), hand);
    w.Step();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Scale(), 2.0f);
    EXPECT_FALSE(hand->IsPlaying());
}

TEST_F(TutorialHandTest, BackAndForthSwipesPlayOneCycleOnRealTimeWhileThePauseLasts) {
    struct Case {
        const char* name;
        int axis;
        float lead, swing;
        double movesSeconds;  // lead + six swings at 600 units a second
    };
    const Case cases[] = {
        {"horizontal", 0, 100, 200, 100.0 / 600 + 6 * 200.0 / 600},
        {"vertical", 1, 200, 400, 200.0 / 600 + 6 * 400.0 / 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 runner{2, 1, 0};
        const Vector2 p = CanvasPos(runner);
        ASSERT_NE(p, Vector2());
        Engine::Time::SetTimeScale(0);
        if (c.axis == 0)
            hand->ShowHorizontalSwipe(runner, 600);
        else
            hand->ShowVerticalSwipe(runner, 600);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(Pos(), p);

        const Path path = Follow(c.axis, 10);
        EXPECT_NEAR(path.min[c.axis], p[c.axis] - c.lead, 1e-2f);
        EXPECT_NEAR(path.max[c.axis], p[c.axis] - c.lead + c.swing, 1e-2f);
        EXPECT_FLOAT_EQ(path.min[1 - c.axis], p[1 - c.axis]);  // the other axis stays put
        EXPECT_FLOAT_EQ(path.max[1 - c.axis], p[1 - c.axis]);
        EXPECT_EQ(path.turns, 6);
        // The moves, then 0.2 s of real time shown at rest (a frame or so per step of slack; the
        // clocks land on their deadlines, so it may be exactly that).
        EXPECT_GE(path.shownFor, c.movesSeconds + 0.2 - 1e-5);
        EXPECT_LT(path.shownFor, c.movesSeconds + 0.2 + 0.15);
        EXPECT_NEAR(Pos()[c.axis], p[c.axis] - c.lead, 1e-2f);

        Seconds(5);  // its hidden wait is game time: it stays hidden while the pause lasts
        EXPECT_FALSE(Shown());
        Engine::Time::SetTimeScale(1);
        Seconds(1.05);
        EXPECT_TRUE(Shown());  // the next cycle, from p again
        EXPECT_FLOAT_EQ(Pos()[1 - c.axis], p[1 - c.axis]);
        EXPECT_LE(Pos()[c.axis], p[c.axis]);
        EXPECT_GT(Pos()[c.axis], p[c.axis] - c.lead);

        hand->StopTutorial();
        EXPECT_FALSE(Shown());
        EXPECT_FALSE(hand->IsPlaying());
    }
}

TEST_F(TutorialHandTest, SwipePressesMovesByItsDeltaReleasesAndFreezesWithTheGame) {
    hand->ShowSwipe({-100, 50}, {300, 0}, 600);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Pos(), Vector2(-100, 50));
    Seconds(0.45);  // 0.2 s wait, then most of the 0.3 s press (OutQuad: 97 % of the way)
    EXPECT_NEAR(Scale(), 1.61f, 0.03f);
    EXPECT_EQ(Pos(), Vector2(-100, 50));
    Engine::Time::SetTimeScale(0);
    const float frozen = Scale();
    Seconds(1);
    EXPECT_EQ(Scale(), frozen);
    EXPECT_EQ(Pos(), Vector2(-100, 50));
    Engine::Time::SetTimeScale(1);
    Seconds(0.6);  // the move (300 units at 600 a second) is over
    EXPECT_NEAR(Pos().x, 200, 1e-2f);
    Seconds(0.35);  // released, hidden
    EXPECT_FALSE(Shown());
    EXPECT_NEAR(Scale(), 2.0f, 0.02f);
    Seconds(1.05);  // the next cycle starts again at the start
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Pos(), Vector2(-100, 50));
}

TEST_F(TutorialHandTest, AClickReplacesARunningDragAtOnce) {
    const Vector2 clickAt = CanvasPos({-1, -2, 0});
    hand->ShowDragDrop({0, 0, 0}, {3, 3, 0}, 400);
    Seconds(0.35);  // pressing
    EXPECT_LT(Scale(), 2.0f);
    hand->ShowClick({-1, -2, 0}, 4);
    EXPECT_EQ(Scale(), 2.0f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Pos(), clickAt);
    // A press and a release at 4 scale units a second: 0.4 units down and back up in 0.2 s.
    Seconds(0.2);
    EXPECT_NEAR(Scale(), 1.6f, 0.05f);
    Seconds(0.25);
    EXPECT_NEAR(Scale(), 2.0f, 0.05f);
    EXPECT_EQ(Pos(), clickAt);  // the drag's move never runs
    Seconds(0.1);
    EXPECT_FALSE(Shown());
}

TEST_F(TutorialHandTest, StoppingMidPressLeavesTheHandHiddenAtItsRestingScale) {
    hand->ShowDragDrop({0, 0, 0}, {3, 3, 0}, 400);
    Seconds(0.35);
    ASSERT_LT(Scale(), 1.95f);
    hand->StopTutorial();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Scale(), 2.0f);
    Seconds(1);
    EXPECT_EQ(Scale(), 2.0f);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(hand->IsPaintBucketTutorialActive());
}

// Deactivated, the hand's object ends its routines: the hand must not be left shown, half pressed.
// Only the component disabled, the gesture plays on, as the routines of a disabled component do.
TEST_F(TutorialHandTest, DeactivatedMidPressTheHandIsLeftHiddenAtItsRestingScale) {
    hand->ShowDragDrop({0, 0, 0}, {3, 3, 0}, 400);
    Seconds(0.35);
    ASSERT_LT(Scale(), 1.95f);
    canvasObject->SetActive(false);
    Seconds(0.5);
    canvasObject->SetActive(true);
    Seconds(2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Scale(), 2.0f);
    EXPECT_FALSE(hand->IsPlaying());
    hand->ShowClick({0, 0, 0}, 4);  // and it plays again from there
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Scale(), 2.0f);

    hand->SetEnabled(false);
    Seconds(0.1);
    EXPECT_TRUE(hand->IsPlaying());
    EXPECT_LT(Scale(), 2.0f);
}

TEST_F(TutorialHandTest, AGestureStartedAndStoppedBeforeTheFirstFrameKeepsTheRestingScale) {
    hand->ShowClick({0, 0, 0}, 4);
    hand->StopTutorial();
    EXPECT_EQ(Scale(), 2.0f);
    hand->ShowVerticalSwipe({0, 0, 0}, 600);
    w.Step();
    EXPECT_TRUE(Shown());  // the first frame does not hide a gesture already playing
    EXPECT_EQ(Scale(), 2.0f);
}

TEST_F(TutorialHandTest, SineStrokeRunsRightWhileRisingAndFalling) {
    const Vector2 p = CanvasPos({0, 0, 0});
    hand->ShowSineDraw({0, 0, 0}, 300);
    const Path path = Follow(0, 5);
    EXPECT_NEAR(path.max.x, p.x + 240, 1e-2f);
    EXPECT_FLOAT_EQ(path.min.x, p.x);
    EXPECT_GT(path.max.y, p.y + 100);
    // Shown for the wait, two runs of 0.4 s and the closing wait.
    EXPECT_NEAR(path.shownFor, 0.1 + 0.8 + 0.1, 0.1);
}

TEST_F(TutorialHandTest, WithoutAHandOrACanvasGesturesDoNothing) {
    hand->Setup(nullptr, image);
    hand->ShowClick({0, 0, 0}, 4);
    EXPECT_FALSE(hand->IsPlaying());
    hand->ShowSwipe({0, 0}, {10, 0}, 100);  // needs no canvas
    EXPECT_TRUE(hand->IsPlaying());
    hand->Setup(canvasRect, nullptr);
    hand->ShowSwipe({0, 0}, {10, 0}, 100);
    EXPECT_FALSE(hand->IsPlaying());
    hand->StopTutorial();
    w.Step();
}

}  // namespace
