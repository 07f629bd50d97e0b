// The runner lane playground headless: the runner character stands until the stick is taken, then
// runs down the lane with its stride matching its speed, the stick strafes it and the lane's edge
// holds it, and the swipes of the finger on the stick are counted on the label.

#include <gtest/gtest.h>

#include "animation/SimpleClipAnimator.h"
#include "apps/playgrounds/RunnerLanePlayground.h"
#include "apps/playgrounds/SwipeReadout.h"
#include "helper/HelperTestWorld.h"
#include "helper/ui/HelperUIRegistration.h"
#include "helper/world/HelperWorldRegistration.h"
#include "platform/animation/ClipState.h"
#include "platform/core/Log.h"
#include "platform/input/InputManager.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/system/Screen.h"

using Engine::GameObject;
using Engine::Vector3;

namespace {

void ExpectNear(Vector3 got, Vector3 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

}  // namespace

namespace {

TEST(RunnerLanePlayground, TheRunnerWaitsForTheStickThenRunsAndStrafesWithinTheLaneWhileSwipesAreCounted) {
    Engine::LogCapture log;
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
    auto* animator = runner->GetComponentInChildren<Bramble::Helper::TPS::SimpleClipAnimator>();
    ASSERT_NE(animator, nullptr);  // the runner character, not a stand-in
    auto playing = [&]() -> std::string {
        auto* state = dynamic_cast<Engine::ClipState*>(animator->CurrentState());
        return state && state->Clip() ? state->Clip()->Name() : "";
    };
    w.Step(60);  // standing until the stick is taken
    EXPECT_EQ(playing(), "Idle");
    ExpectNear(runner->GetTransform()->Position(), {0, 0, 0});

    // The stick's base is in the bottom middle: 330 canvas units up is 165 pixels on this screen.
    script.Press({270, 165}).Move({270, 166});
    w.Step(2 + 60);  // a second of running nearly straight
    const Vector3 after = runner->GetTransform()->Position();
    EXPECT_NEAR(after.x, 0.0f, 0.1f);
    EXPECT_NEAR(after.z, Playgrounds::RunnerLanePlayground::kForwardSpeed, 0.2f);
    EXPECT_EQ(playing(), "Run");
    // The stride covers the ground the runner covers.
    auto* state = dynamic_cast<Engine::ClipState*>(animator->CurrentState());
    const Vector3 v = runner->GetComponent<Engine::Rigidbody>()->Velocity();
    EXPECT_NEAR(state->Speed() * state->Clip()->GroundSpeed(), v.Magnitude(), 1e-3f);

    script.Drag({{370, 165}}, 5);
    w.Step(5 + 120);
    const Vector3 strafed = runner->GetTransform()->Position();
    EXPECT_NEAR(strafed.x, 3.5f, 1e-2f);  // held at the lane's edge
    EXPECT_GT(strafed.z, after.z + 8);
    auto* readout = GameObject::Find("Swipe source")->GetComponent<Playgrounds::SwipeReadout>();
    EXPECT_EQ(readout->Count(), 6);  // the first nudge and the five moves of the drag
    script.Release();
    w.Step(60);
    EXPECT_GT(runner->GetTransform()->Position().z, strafed.z + 4);  // it runs on without the stick
    EXPECT_EQ(playing(), "Run");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
    Engine::Screen::Reset();
}

}  // namespace
