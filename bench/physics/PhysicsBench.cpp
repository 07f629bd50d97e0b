// Cost of one fixed step of the physics module: 1,000 dynamic spheres on a plane, packed so that
// each touches the ground and its neighbours. Kept awake, they are measured at their most expensive
// (a settled scene asleep costs next to nothing; see the Asleep figure).

#include <benchmark/benchmark.h>

#include <memory>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

using namespace Engine;

namespace {

constexpr float kStep = 0.02f;

WorldOptions Options() {
    WorldOptions o;
    o.headless = true;
    o.frameSeconds = kStep;  // one fixed step per frame
    o.volatilePreferences = true;
    return o;
}

// 40 x 25 spheres of radius 0.5 a diameter apart, dropped from up to a metre onto a plane; after
// `settle` steps they rest against the ground and each other.
void BuildPile(int settle, bool keepAwake) {
    GameObject* ground = GameObject::Create("ground");
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    for (int i = 0; i < 1000; ++i) {
        GameObject* s = GameObject::Create("sphere");
        s->GetTransform()->SetPosition(
            {float(i % 40) - 20.0f, 0.5f + Random::Range(0.0f, 1.0f), float(i / 40) - 12.5f});
        s->AddComponent<SphereCollider>()->SetRadius(0.5f);
        s->AddComponent<Rigidbody>();
    }
    PhysicsWorld& physics = PhysicsWorld::Get();
    physics.SyncTransforms();
    if (keepAwake) {
        btCollisionObjectArray& objects = physics.Bullet().getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i)
            if (!objects[i]->isStaticObject()) objects[i]->forceActivationState(DISABLE_DEACTIVATION);
    }
    World::Current().RunFrames(settle);
}

void BM_FallingSpheres1000(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world(Options());
    BuildPile(150, true);
    PhysicsWorld& physics = PhysicsWorld::Get();
    for (auto _ : state)
        physics.FixedStep(kStep);
    state.counters["bodies"] = physics.RigidBodyCount();
    state.counters["contacts"] = double(physics.ContactPairCount());
}
BENCHMARK(BM_FallingSpheres1000)->Unit(benchmark::kMillisecond);

// Bullet's own step of the same pile, without the engine's work around it (syncing, velocities,
// writing poses back, contact tracking): the difference to BM_FallingSpheres1000 is the engine's.
void BM_FallingSpheres1000BulletOnly(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world(Options());
    BuildPile(150, true);
    btDiscreteDynamicsWorld& bullet = PhysicsWorld::Get().Bullet();
    for (auto _ : state)
        bullet.stepSimulation(kStep, 0);
}
BENCHMARK(BM_FallingSpheres1000BulletOnly)->Unit(benchmark::kMillisecond);

// The same pile in whole frames of the engine (one fixed step each, plus the rest of the frame).
void BM_FallingSpheres1000Frame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world(Options());
    BuildPile(150, true);
    for (auto _ : state)
        world.Frame();
}
BENCHMARK(BM_FallingSpheres1000Frame)->Unit(benchmark::kMillisecond);

// The first second of the drop, rebuilt for every measured batch: falling, bouncing, first contacts.
void BM_FallingSpheres1000Landing(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>(Options());
        BuildPile(0, false);
        PhysicsWorld& physics = PhysicsWorld::Get();
        state.ResumeTiming();
        for (int i = 0; i < 50; ++i)
            physics.FixedStep(kStep);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_FallingSpheres1000Landing)->Unit(benchmark::kMillisecond);

// A settled pile left to fall asleep.
void BM_FallingSpheres1000Asleep(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world(Options());
    BuildPile(400, false);
    PhysicsWorld& physics = PhysicsWorld::Get();
    for (auto _ : state)
        physics.FixedStep(kStep);
}
BENCHMARK(BM_FallingSpheres1000Asleep)->Unit(benchmark::kMillisecond);

}  // namespace
