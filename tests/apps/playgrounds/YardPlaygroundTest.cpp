// The third-person yard headless: the character walks where the stick points and plays its clips,
// the camera follows, the posts start and wipe a line drawn on the ground, and the crate breaks.

#include <gtest/gtest.h>

#include "animation/CharacterAnimationRegistration.h"
#include "animation/SimpleClipAnimator.h"
#include "apps/playgrounds/YardPlayground.h"
#include "helper/HelperTestWorld.h"
#include "helper/ui/HelperUIRegistration.h"
#include "helper/world/DestructibleObject.h"
#include "helper/world/HelperWorldRegistration.h"
#include "helper/world/LineOnPlane.h"
#include "platform/animation/ClipState.h"
#include "platform/core/Log.h"
#include "platform/input/InputManager.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/system/Screen.h"

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

namespace {

class YardTest : public ::testing::Test {
protected:
    YardTest() {
        Bramble::Helper::UI::RegisterHelperUIComponents();
        Bramble::Helper::World::RegisterHelperWorldComponents();
        Bramble::Helper::RegisterCharacterAnimationComponents();
        Engine::Screen::SetSize(540, 960);
        w.World().AddModule(std::make_unique<Engine::RenderModule>());
        script = &Engine::InputManager::Of(w.World()).AddSource<Engine::ScriptedInput>();
        w.World().Scenes().SetBuildList({Playgrounds::YardPlayground::Entry()});
        EXPECT_TRUE(w.World().LoadSceneNow(0));
        player = GameObject::Find("Player");
        animator = player->GetComponentInChildren<Bramble::Helper::TPS::SimpleClipAnimator>();
    }
    ~YardTest() override { Engine::Screen::Reset(); }

    std::string Playing() const {
        auto* state = dynamic_cast<Engine::ClipState*>(animator->CurrentState());
        return state && state->Clip() ? state->Clip()->Name() : "";
    }
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 s = Engine::Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    Engine::LogCapture log;
    HelperTesting::HelperTestWorld w;
    Engine::ScriptedInput* script;
    GameObject* player;
    Bramble::Helper::TPS::SimpleClipAnimator* animator;
};

TEST_F(YardTest, TheCharacterWalksWhereTheStickPointsAndTheCameraFollows) {
    ASSERT_NE(animator, nullptr);
    w.Step(10);
    EXPECT_EQ(Playing(), "Idle");
    const Vector3 cameraStart = Engine::Camera::Main()->GetTransform()->Position();
    // The stick's base sits 330 canvas units above the bottom middle: 165 pixels on this screen;
    // its radius is 90 pixels. Full right, held for a second.
    script->Press({270, 165}).Move({360, 165});
    w.Step(2 + 60);
    EXPECT_EQ(Playing(), "Run");
    const Vector3 p = player->GetTransform()->Position();
    EXPECT_NEAR(p.x, 3.5f, 0.3f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    EXPECT_NEAR(animator->GetTransform()->EulerAngles().y, 90.0f, 0.1f);
    EXPECT_GT(Engine::Camera::Main()->GetTransform()->Position().x, cameraStart.x + 2);
    script->Release();
    w.Step(3);
    EXPECT_EQ(Playing(), "Idle");
}

// Notes where its object is seen in LateUpdate, where the camera follows it and it is drawn.
class SeenAt : public Engine::Component {
public:
    void LateUpdate() override { at = GetTransform()->Position(); }
    Vector3 at;
};

// At 60 frames a second the 50 physics steps fall unevenly into the frames; what the camera follows
// must still be seen moving the same way every frame, and the camera with it.
TEST_F(YardTest, TheCharacterAndTheCameraMoveEvenlyEveryFrame) {
    auto* seen = player->AddComponent<SeenAt>();
    script->Press({270, 165}).Move({270, 255});  // full up
    w.Step(2 + 90);
    Engine::Transform* camera = Engine::Camera::Main()->GetTransform();
    float lastPlayer = seen->at.z, lastCamera = camera->Position().z;
    for (int i = 0; i < 12; ++i) {
        w.Step();
        const float z = seen->at.z, c = camera->Position().z;
        EXPECT_NEAR(z - lastPlayer, Playgrounds::YardPlayground::kMoveSpeed / 60.0f, 1e-3f) << "frame " << i;
        EXPECT_NEAR(c - lastCamera, Playgrounds::YardPlayground::kMoveSpeed / 60.0f, 2e-3f) << "frame " << i;
        lastPlayer = z;
        lastCamera = c;
    }
}

// The feet must not slide: the clip's stride covers the ground the body covers, walking when slow.
TEST_F(YardTest, TheStrideFollowsTheGroundSpeedWalkingWhenSlow) {
    ASSERT_NE(animator, nullptr);
    struct Case {
        float deflection;  // of the stick's radius, up
        const char* clip;
    };
    const Case cases[] = {{0.4f, "Walk"}, {0.7f, "Run"}, {1.0f, "Run"}};
    w.Step(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deflection);
        script->Press({270, 165}).Move({270, 165 + 90 * c.deflection});
        w.Step(2 + 20);
        const float speed = Playgrounds::YardPlayground::kMoveSpeed * c.deflection;
        EXPECT_NEAR(player->GetComponent<Engine::Rigidbody>()->Velocity().z, speed, 1e-3f);
        EXPECT_EQ(Playing(), c.clip);
        auto* state = dynamic_cast<Engine::ClipState*>(animator->CurrentState());
        ASSERT_NE(state, nullptr);
        EXPECT_NEAR(state->Speed() * state->Clip()->GroundSpeed(), speed, 1e-3f);
        script->Release();
        w.Step(3);
        EXPECT_EQ(Playing(), "Idle");
    }
}

TEST_F(YardTest, PostsStartAndWipeTheLineAndTheCrateBreaksWhenTapped) {
    w.Step(2);
    auto* line = GameObject::Find("Pen")->GetComponent<Bramble::Helper::LineOnPlane>();
    script->Tap(ScreenOf(GameObject::Find("Draw Post")->GetTransform()->Position()));
    script->Press(ScreenOf({-2, 0, 2})).Drag({ScreenOf({2, 0, 3})}, 10).Release();
    w.Step(2 + 12);
    EXPECT_GT(line->GetPositions().size(), 10u);
    script->Tap(ScreenOf(GameObject::Find("Wipe Post")->GetTransform()->Position()));
    script->Press(ScreenOf({-2, 0, 2})).Drag({ScreenOf({2, 0, 3})}, 10).Release();
    w.Step(2 + 12);
    EXPECT_TRUE(line->GetPositions().empty());  // wiped, and off

    auto* crate = GameObject::Find("Crate")->GetComponent<Bramble::Helper::World::DestructibleObject>();
    const Vector3 crateAt = GameObject::Find("Crate")->GetTransform()->Position();
    script->Tap(ScreenOf(crateAt));
    w.Step(3);
    EXPECT_TRUE(crate->Destructed());
    // The pieces fly apart, and nothing stays where the crate stood: the way is clear.
    w.Step(60);
    Engine::Transform* pieces = crate->GetTransform();
    ASSERT_EQ(pieces->ChildCount(), 8);
    for (int i = 0; i < pieces->ChildCount(); ++i)
        EXPECT_GT(Vector3::Distance(pieces->GetChild(i)->Position(), crateAt), 0.6f) << i;
    Engine::RaycastHit hit;
    ASSERT_TRUE(Engine::Physics::Raycast({crateAt + Vector3{0, 5, 0}, {0, -1, 0}}, hit, 10.0f));
    EXPECT_EQ(hit.transform->Name(), "Ground");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
}

// A press on the stick is the stick's: walking with the pen on draws nothing on the ground under it.
TEST_F(YardTest, ThePenIgnoresAPressThatBeganOnTheStick) {
    w.Step(2);
    auto* line = GameObject::Find("Pen")->GetComponent<Bramble::Helper::LineOnPlane>();
    script->Tap(ScreenOf(GameObject::Find("Draw Post")->GetTransform()->Position()));
    script->Press({270, 165}).Drag({{340, 230}}, 20).Release();
    w.Step(2 + 22);
    EXPECT_TRUE(line->GetPositions().empty());
    script->Press(ScreenOf({-2, 0, 2})).Drag({ScreenOf({2, 0, 3})}, 10).Release();
    w.Step(2 + 12);
    EXPECT_GT(line->GetPositions().size(), 10u);  // the pen is still on
}

}  // namespace
