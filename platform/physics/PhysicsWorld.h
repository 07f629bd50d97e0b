#pragma once
// PhysicsWorld: the world's physics on Bullet, an engine module added on first use. It owns the
// Bullet world and the Bullet side of every enabled Rigidbody, Collider and CharacterJoint.
//
// Components only register and mark what changed; the Bullet objects are made and updated at the
// next sync point (each fixed step, each query), so that the order in which components wake does not
// matter and a body gains its colliders at once. Each fixed step:
//   sync (bind colliders to bodies, push moved transforms, rebuild what changed) -> velocities
//   (queued forces, gravity, drag) -> one Bullet step of exactly the fixed step -> joint projection
//   -> simulated poses written back to the Transforms -> contact callbacks.
// While the time scale is 0 the world runs no fixed steps, so nothing here moves or calls back.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Physics.h"

class btBroadphaseInterface;
struct btCollisionAlgorithmCreateFunc;
class btCollisionDispatcher;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;

namespace Engine {

class CharacterJoint;
class Collider;
class PhysicsBody;
class PhysicsJoint;
class PhysicsShape;
class Rigidbody;
struct RaycastHit;

class PhysicsWorld final : public EngineModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current world's physics, made on first use.
    static PhysicsWorld& Get();
    // The current world's physics, or null when it has none yet.
    static PhysicsWorld* Find();

    void FixedStep(float fixedDeltaTime) override;
    // Interpolating bodies: their Transforms hold the simulated pose while Update code runs (so
    // that code that reads it and writes it back, a clamp, moves the body from where it is); for
    // LateUpdate and drawing (a following camera) they are shown as far behind as the pose between
    // the last two steps is, and at the end of the frame they hold their pose again. A move made
    // by code in Update is shown so too and taken by the next sync; one made in LateUpdate stands.
    void AfterFixedSteps(double stepFraction) override;
    void Animate(float deltaTime, float unscaledDeltaTime) override;
    void EndFrame() override;

    Vector3 Gravity() const { return gravity_; }
    void SetGravity(Vector3 gravity);
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // Layers that colliders on `layer` meet.
    uint32_t CollisionMask(int layer) const;

    bool Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction queryTriggers,
                 RaycastHit* hit);
    void SyncTransforms() { Sync(); }

    // What is in the Bullet world now (tests and tools).
    int CollisionObjectCount() const;
    int RigidBodyCount() const;
    int ConstraintCount() const;
    size_t ContactPairCount() const { return contacts_.PairCount(); }
    btDiscreteDynamicsWorld& Bullet() { return *world_; }

    // Plumbing for the components.
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void Add(CharacterJoint* joint);
    void Remove(CharacterJoint* joint);
    // A collider's trigger flag changed.
    void Rebind(Collider* collider);

private:
    void Sync();
    void RefreshFilters();
    void Bind(PhysicsShape& shape, PhysicsBody* owner);
    void Unbind(PhysicsShape& shape);
    PhysicsBody* FindOwner(const Collider* collider) const;
    PhysicsBody* BodyOf(const Rigidbody* rigidbody) const;
    void SyncShape(PhysicsShape& shape);
    void SyncJoints();
    void Integrate(float dt);
    void ProjectJoints();
    void Pull();
    void Deliver(std::vector<ContactTracker::Event>& events);
    // The bodies to show between steps (shown false) or to put back (shown true), parents first.
    std::vector<PhysicsBody*>& Interpolating(bool shown);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btCollisionShape> emptyShape_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxSphere_;

    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::vector<std::unique_ptr<PhysicsShape>> shapes_;
    std::vector<std::unique_ptr<PhysicsJoint>> joints_;
    ContactTracker contacts_;
    std::vector<ContactTracker::Event> events_;
    std::vector<PhysicsBody*> pullOrder_;
    std::vector<PhysicsBody*> interpolating_;
    double stepFraction_ = 0;
    std::vector<PhysicsJoint*> projectOrder_;

    Vector3 gravity_{0, -9.81f, 0};
    uint32_t collisionMasks_[32];
    bool queriesHitTriggers_ = true;
    bool bindingDirty_ = false;  // a body came or went: every collider looks for its owner again
    bool filterDirty_ = false;   // the collision matrix changed
    bool aabbsStale_ = false;    // bodies moved in a step; their bounds are refreshed before a query
    uint32_t nextSerial_ = 1;
};

}  // namespace Engine
