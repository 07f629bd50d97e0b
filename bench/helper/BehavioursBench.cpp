// A level full of world behaviours: one frame with 1,000 of them running, a hundred of each of ten
// kinds (every-frame spinners, followers, angle holders, camera-facing billboards, position boxes,
// texture scrollers, and the tween and routine driven bobbing, pulses and move loops), on the
// headless world (target: at most 100 us a frame).
#include <benchmark/benchmark.h>

#include "helper/HelperRegistration.h"
#include "helper/world/BounceAnimation.h"
#include "helper/world/HelperWorldRegistration.h"
#include "helper/world/LookAtEuler.h"
#include "helper/world/MaterialTiler.h"
#include "helper/world/OffsetChanger.h"
#include "helper/world/PositionClamper.h"
#include "helper/world/RotationFreezer.h"
#include "helper/world/Rotator.h"
#include "helper/world/ScaleAnimationLoop.h"
#include "helper/world/SimpleMoveLoop1D.h"
#include "helper/world/TransformFollower.h"
#include "platform/EngineRegistration.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace {

using namespace Bramble::Helper::World;
using Engine::GameObject;
using Engine::Vector3;

void BM_Behaviours1000(benchmark::State& state) {
    Engine::RegisterEngineComponents();
    Bramble::Helper::RegisterHelperComponents();
    RegisterHelperWorldComponents();
    Engine::WorldOptions options;
    options.headless = true;
    options.volatilePreferences = true;
    Engine::World world(std::move(options));

    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Engine::Camera>();
    camera->GetTransform()->SetPosition({0, 5, -20});
    GameObject* leader = GameObject::Create("leader");

    constexpr int kEach = 100;
    for (int i = 0; i < kEach; ++i) {
        const float x = float(i % 10) * 2.0f, z = float(i / 10) * 2.0f;
        auto make = [&](const char* name, float y) {
            GameObject* o = GameObject::Create(name);
            o->GetTransform()->SetPosition({x, y, z});
            return o;
        };
        make("spinner", 0)->AddComponent<Rotator>()->SetVelocity({0, 90, 30});
        make("follower", 1)->AddComponent<TransformFollower>()->SetTarget(leader->GetTransform());
        make("held", 2)->AddComponent<RotationFreezer>()->SetTargetRotation({0, 45, 0});
        make("billboard", 3)->AddComponent<LookAtEuler>();
        auto* clamper = make("boxed", 4)->AddComponent<PositionClamper>();
        clamper->SetBox({-1, 0, -1}, {1, 8, 1});
        clamper->SetActive(true);
        GameObject* belt = make("belt", 5);
        belt->AddComponent<Engine::MeshRenderer>();
        belt->AddComponent<OffsetChanger>();
        GameObject* water = make("water", 6);
        water->AddComponent<Engine::MeshRenderer>();
        water->AddComponent<MaterialTiler>()->SetScrollVelocity({0.1f, 0.2f});
        make("bobber", 7)->AddComponent<BounceAnimation>();
        make("pulser", 8)->AddComponent<ScaleAnimationLoop>();
        make("mover", 9)->AddComponent<SimpleMoveLoop1D>()->Setup({x, 9, z + 50});
    }
    // Past the first frames: every component started, every tween and routine under way.
    world.RunFrames(3);
    for (auto _ : state) {
        leader->GetTransform()->Translate({0.01f, 0, 0});
        world.Frame();
    }
    state.SetItemsProcessed(state.iterations() * 10 * kEach);
}
BENCHMARK(BM_Behaviours1000)->Unit(benchmark::kMicrosecond);

}  // namespace
