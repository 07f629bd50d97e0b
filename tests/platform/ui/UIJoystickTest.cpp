// The on-screen joystick: fingers and the mouse pressing its base, the knob following within its
// radius, the direction with its dead zone, and letting go.

#include <gtest/gtest.h>

#include <memory>

#include "platform/TestWorld.h"
#include "platform/input/InputManager.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/RenderModule.h"
#include "platform/system/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// A 1080 x 1920 canvas on a 540 x 960 screen (half a pixel per canvas unit); the joystick's base is
// 300 units wide, centred at (-300, -600) from the canvas centre, so on screen it is centred at
// pixel (120, 180) with a radius of 150 units = 75 pixels.
class JoystickTest : public ::testing::Test {
protected:
    JoystickTest() {
        Screen::SetSize(540, 960);
        w.world().AddModule(std::make_unique<RenderModule>());
        script = &InputManager::Of(w.world()).AddSource<ScriptedInput>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<GraphicRaycaster>();
        GameObject* base = GameObject::Create("Joystick", canvas->GetTransform());
        auto* baseRect = base->AddComponent<RectTransform>();
        baseRect->SetSizeDelta({300, 300});
        baseRect->SetAnchoredPosition({-300, -600});
        base->AddComponent<Image>();
        GameObject* knobObject = GameObject::Create("Knob", base->GetTransform());
        knob = knobObject->AddComponent<RectTransform>();
        knob->SetSizeDelta({120, 120});
        knobObject->AddComponent<Image>();
        stick = base->AddComponent<Joystick>();
        stick->SetKnob(knob);
        stick->SetDeadZone(0.2f);
        canvasObject = canvas;
    }
    ~JoystickTest() override { Screen::Reset(); }

    // Pixels from the base's centre.
    static Vector2 At(float dx, float dy) { return {120 + dx, 180 + dy}; }

    TestWorld w;
    ScriptedInput* script;
    GameObject* canvasObject;
    RectTransform* knob;
    Joystick* stick;
};

TEST_F(JoystickTest, DirectionAtTheCentreInTheDeadZoneAtTheRimAndBeyond) {
    struct Case {
        Vector2 offset;  // pixels from the centre
        Vector2 direction;
        Vector2 knob;  // canvas units from the centre
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, {0, 0}},
        {{10, 0}, {0, 0}, {20, 0}},              // 0.13 of the radius: in the dead zone, knob still moves
        {{0, -30}, {0, -0.4f}, {0, -60}},        // half-way-ish down
        {{75, 0}, {1, 0}, {150, 0}},             // at the rim
        {{-45, 60}, {-0.6f, 0.8f}, {-90, 120}},  // at the rim, up and left
        {{300, 400}, {0.6f, 0.8f}, {90, 120}},   // far beyond: held on the rim
    };
    for (const Case& c : cases) {
        script->Press(At(0, 0)).Move(At(c.offset.x, c.offset.y));
        w.Step(2);
        EXPECT_TRUE(stick->IsHeld());
        EXPECT_NEAR(stick->Direction().x, c.direction.x, 1e-3f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(stick->Direction().y, c.direction.y, 1e-3f) << c.offset.x << "," << c.offset.y;
        EXPECT_LE(stick->Direction().Magnitude(), 1.0f + 1e-5f);
        EXPECT_NEAR(knob->AnchoredPosition().x, c.knob.x, 1e-2f);
        EXPECT_NEAR(knob->AnchoredPosition().y, c.knob.y, 1e-2f);
        script->Release();
        w.Step();
        EXPECT_FALSE(stick->IsHeld());
        EXPECT_EQ(stick->Direction(), Vector2());
        EXPECT_EQ(knob->AnchoredPosition(), Vector2());
    }
}

TEST_F(JoystickTest, APressOutsideTheBaseOrOnAButtonOverItIsNotTaken) {
    script->Press(At(100, 0)).Move(At(40, 0));  // outside, then dragged inside: still not taken
    w.Step(2);
    EXPECT_FALSE(stick->IsHeld());
    script->Release();
    w.Step();

    GameObject* buttonObject = GameObject::Create("Pause", canvasObject->GetTransform());
    auto* rect = buttonObject->AddComponent<RectTransform>();
    rect->SetSizeDelta({100, 100});
    rect->SetAnchoredPosition({-300, -600});
    buttonObject->AddComponent<Image>();
    buttonObject->AddComponent<Button>();
    script->Press(At(0, 0)).Move(At(50, 0));
    w.Step(2);
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(stick->Direction(), Vector2());
}

TEST_F(JoystickTest, FollowsOnlyTheFingerThatTookItAndLetsGoWhenThatOneLifts) {
    script->TouchDown(3, {400, 800});  // another finger, elsewhere on the screen
    w.Step();
    script->TouchDown(5, At(0, 0));
    w.Step();
    ASSERT_TRUE(stick->IsHeld());
    script->TouchDrag(3, {{410, 500}}, 3).TouchDrag(5, {At(75, 0)}, 3);
    // Both drags are in the same frames: the joystick sees only finger 5.
    w.Step(6);
    EXPECT_NEAR(stick->Direction().x, 1.0f, 1e-3f);
    EXPECT_NEAR(stick->Direction().y, 0.0f, 1e-3f);
    script->TouchUp(3);
    w.Step();
    EXPECT_TRUE(stick->IsHeld());
    script->TouchDown(7, At(0, 30));  // a second finger inside the base changes nothing
    w.Step();
    EXPECT_NEAR(stick->Direction().x, 1.0f, 1e-3f);
    script->TouchUp(5);
    w.Step();
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(stick->Direction(), Vector2());
}

TEST_F(JoystickTest, SwitchingItOffLetsGo) {
    script->Press(At(0, 0)).Move(At(0, 75));
    w.Step(2);
    ASSERT_NEAR(stick->Vertical(), 1.0f, 1e-3f);
    stick->SetEnabled(false);
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(stick->Direction(), Vector2());
    EXPECT_EQ(knob->AnchoredPosition(), Vector2());
}

}  // namespace
