// The runner lane playground headless: the runner runs down the lane, the stick strafes it and the
// lane's edge holds it, and the swipes of the finger on the stick are counted on the label.

#include <gtest/gtest.h>

#include "apps/playgrounds/RunnerLanePlayground.h"
#include "apps/playgrounds/SwipeReadout.h"
#include "helper/HelperTestWorld.h"
#include "helper/ui/HelperUIRegistration.h"
#include "helper/world/HelperWorldRegistration.h"
#include "platform/input/InputManager.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/system/Screen.h"

using Engine::GameObject;
using Engine::Vector3;

namespace {

TEST(RunnerLanePlayground, TheStickStrafesTheRunnerWithinTheLaneWhileSwipesAreCounted) {
    HelperTesting::HelperTestWorld w;
    Bramble::Helper::UI::RegisterHelperUIComponents();
    Bramble::Helper::World::RegisterHelperWorldComponents();
    Engine::Screen::SetSize(540, 960);
    w.World().AddModule(std::make_unique<Engine::RenderModule>());
    auto& script = Engine::InputManager::Of(w.World()).AddSource<Engine::ScriptedInput>();
    w.World().Scenes().SetBuildList({Playgrounds::RunnerLanePlayground::Entry()});
    ASSERT_TRUE(w.World().LoadSceneNow(0));

    GameObject* runner = GameObject::Find("Runner");
    ASSERT_NE(runner, nullptr);
    w.Step(60);  // a second of running straight
    const Vector3 after = runner->GetTransform()->Position();
    EXPECT_NEAR(after.x, 0.0f, 1e-3f);
    EXPECT_GT(after.z, 5.0f);

    // The stick's base is in the bottom middle: 330 canvas units up is 165 pixels on this screen.
    script.Press({270, 165}).Drag({{370, 165}}, 5);
    w.Step(6 + 120);
    const Vector3 strafed = runner->GetTransform()->Position();
    EXPECT_NEAR(strafed.x, 3.5f, 1e-2f);  // held at the lane's edge
    EXPECT_GT(strafed.z, after.z + 10);
    auto* readout = GameObject::Find("Swipe source")->GetComponent<Playgrounds::SwipeReadout>();
    EXPECT_EQ(readout->Count(), 5);  // the five moves of the drag
    script.Release();
    w.Step(2);
    Engine::Screen::Reset();
}

}  // namespace
