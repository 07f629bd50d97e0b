// Cost of one fixed step of the physics module: 1,000 dynamic spheres on a plane, packed so that
// each touches the ground and its neighbours. Kept awake, they are measured at their most expensive
// (a settled scene asleep costs next to nothing; see the Asleep figure).
//
// Target: BM_FallingSpheres1000 (the engine's step) at most 1.15 x BM_FallingSpheres1000Bullet, the
// same pile in a Bullet world of its own with the same settings and gravity applied by Bullet.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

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

// 40 x 25 spheres of radius 0.5 a diameter apart, dropped from up to a metre (drawn in this order from
// the world's seed) onto a plane.
constexpr int kSpheres = 1000;

Vector3 SphereStart(int i) {
    return {float(i % 40) - 20.0f, 0.5f + Random::Range(0.0f, 1.0f), float(i / 40) - 12.5f};
}

// Manifolds with at least one point: the pairs the solver works on.
double TouchingPairs(btDispatcher& dispatcher) {
    int n = 0;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
        n += dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
    return n;
}

// The pile; after `settle` steps the spheres rest against the ground and each other.
void BuildPile(int settle, bool keepAwake) {
    GameObject* ground = GameObject::Create("ground");
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    for (int i = 0; i < kSpheres; ++i) {
        GameObject* s = GameObject::Create("sphere");
        s->GetTransform()->SetPosition(SphereStart(i));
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
    state.counters["touching"] = TouchingPairs(*physics.Bullet().getDispatcher());
    state.SetLabel("target: <= 1.15 x BM_FallingSpheres1000Bullet");
}
BENCHMARK(BM_FallingSpheres1000)->Unit(benchmark::kMillisecond);

// The same pile in a Bullet world made here, with nothing of the engine: the collision set-up, solver
// settings, bodies and shapes the physics module gives it, but gravity set in Bullet (the module
// applies gravity itself, in its velocity pass), settled the same 150 steps from the same start.
class BulletPile {
public:
    BulletPile()
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
        sphereBox_.m_swapped = false;
        boxSphere_.m_swapped = true;
        dispatcher_.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox_);
        dispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere_);
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.getSolverInfo().m_erp = 0.8f;
        world_.getSolverInfo().m_solverMode |= SOLVER_ENABLE_FRICTION_DIRECTION_CACHING;
        world_.getSolverInfo().m_leastSquaresResidualThreshold = 1e-10f;
        world_.setForceUpdateAllAabbs(false);

        groundShape_.setMargin(0.04f);
        ground_.setCollisionShape(&groundShape_);
        ground_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        btTransform groundPose = btTransform::getIdentity();
        groundPose.setOrigin(btVector3(0, -0.5f, 0));
        ground_.setWorldTransform(groundPose);
        world_.addCollisionObject(&ground_);
        ground_.forceActivationState(ISLAND_SLEEPING);

        // The world's seed, so that the spheres start where the engine's do.
        Random::InitState(WorldOptions().seed);
        btVector3 inertia;
        sphereShape_.calculateLocalInertia(1, inertia);
        bodies_.reserve(kSpheres);
        for (int i = 0; i < kSpheres; ++i) {
            const Vector3 p = SphereStart(i);
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &sphereShape_, inertia);
            info.m_startWorldTransform.setIdentity();
            info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            auto& body = bodies_.emplace_back(std::make_unique<btRigidBody>(info));
            body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
            body->setDamping(0, 0);
            body->setSleepingThresholds(0.1f, 0.1f);
            world_.addRigidBody(body.get());
            body->forceActivationState(DISABLE_DEACTIVATION);
        }
        for (int i = 0; i < 150; ++i)
            world_.stepSimulation(kStep, 0);
    }
    ~BulletPile() {
        for (auto& body : bodies_)
            world_.removeRigidBody(body.get());
        world_.removeCollisionObject(&ground_);
    }

    btDiscreteDynamicsWorld& World() { return world_; }
    btDispatcher& Dispatcher() { return dispatcher_; }

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere_;
    btBoxShape groundShape_{btVector3(100, 0.5f, 100)};
    btSphereShape sphereShape_{0.5f};
    btCollisionObject ground_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

void BM_FallingSpheres1000Bullet(benchmark::State& state) {
    BulletPile pile;
    for (auto _ : state)
        pile.World().stepSimulation(kStep, 0);
    state.counters["bodies"] = pile.World().getNumCollisionObjects() - 1;
    state.counters["touching"] = TouchingPairs(pile.Dispatcher());
}
BENCHMARK(BM_FallingSpheres1000Bullet)->Unit(benchmark::kMillisecond);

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
