/*
 * Keeps a Bullet dynamics world in step with the engine's bodies, colliders and joints, and
 * carries the results back. Adding a component makes a record and sets flags; Sync later turns
 * these into Bullet objects, shapes first, then bodies, then joints, since each stage needs the
 * one before. FixedStep runs Sync, applies forces, steps Bullet, projects joints, writes poses to
 * the transforms and then delivers contact events. Raycast runs Sync too, so it sees transforms
 * moved since the last step. Animate and EndFrame bracket the display of interpolated poses.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsJoint.h"
#include "platform/physics/PhysicsMessages.h"
#include "platform/physics/PhysicsShape.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Engine {

namespace {

// Rays longer than this (an infinite one included) are cut here, where float precision still gives
// hit points to the centimetre.
constexpr float kMaxRayLength = 1e5f;

// The casts are unchecked, so an object put into this world must carry a PhysicsProxy or null as
// its user pointer. Callers test for null.
const PhysicsProxy* ProxyOf(const btBroadphaseProxy* p) {
    return static_cast<const PhysicsProxy*>(
        static_cast<const btCollisionObject*>(p->m_clientObject)->getUserPointer());
}

// Pairs tests a's layers against b's mask and not the reverse, which is enough because
// IgnoreLayerCollision keeps the masks symmetric. Bullet asks when two bounds start to overlap,
// not again while the pair lasts; a changed proxy therefore needs its object taken out and put
// back.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsProxy* a = ProxyOf(p0);
        const PhysicsProxy* b = ProxyOf(p1);
        return a && b && PhysicsProxy::Pairs(*a, *b);
    }
};

// Bodies pair when any of their colliders' layers meet; this decides for each pair of colliders
// inside them.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    const auto* a = static_cast<const PhysicsShape*>(s0->getUserPointer());
    const auto* b = static_cast<const PhysicsShape*>(s1->getUserPointer());
    // A shape without a collider record has no layer to test, so the broadphase's answer stands.
    if (!a || !b) return true;
    // For example, a on layer 3 has the bit 8; if b's layer ignores layer 3, that bit is clear in
    // b's mask, the result is 0 and this pair of children is skipped while others in the same
    // bodies may still touch.
    return (a->LayerBit() & b->collidesWith) != 0;
}

// Filters twice: needsCollision turns away whole objects by their proxy, and addSingleResult then
// checks the single collider, because a body's layerBits joins the layers of all its colliders and
// may match through a different one than the ray met.
struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, uint32_t layerMask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), mask(layerMask), triggers(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsProxy* p = ProxyOf(proxy);
        if (!p || (p->kind == PhysicsProxy::Kind::Trigger && !triggers)) return false;
        return (p->layerBits & mask) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet passes a compound's child index in m_triangleIndex. Without shape info -1 is
        // used, which Of ignores for a plain shape and answers with null for a compound.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        PhysicsShape* s = PhysicsShape::Of(r.m_collisionObject, child);
        // A ray that starts inside a collider leaves it without hitting it.
        if (!s || (s->LayerBit() & mask) == 0 || (s->trigger && !triggers) || r.m_hitFraction <= 0)
            return m_closestHitFraction;
        // Rejected hits returned the unchanged fraction above, so the ray was not shortened and
        // colliders behind them can still be found. An accepted one is remembered here, and the
        // base class then shortens the ray to it.
        shape = s;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    uint32_t mask;
    bool triggers;
    PhysicsShape* shape = nullptr;
};

// Keeps both the index into collisionMasks_ and the shift by a layer number within range; the
// caller's name goes into the logged error.
bool ValidLayer(int layer, const char* what) {
    if (layer >= 0 && layer < 32) return true;
    Log::Error(std::string(what) + ": layer " + std::to_string(layer) + " is not in 0..31");
    return false;
}

// The vector owns the record, so erasing destroys it: whatever still points at it, in Bullet or in
// a component, has to be cleared first. A record that is not in the list is ignored.
template <class T>
void EraseRecord(std::vector<std::unique_ptr<T>>& records, const T* record) {
    auto it =
        std::find_if(records.begin(), records.end(), [record](const auto& p) { return p.get() == record; });
    if (it != records.end()) records.erase(it);
}

// Trigger and collision callbacks go to the collider's object and, when the collider is part of a
// body on another object, to the body's object too.
template <class F>
void SendToCollider(Collider* collider, uint32_t hook, const char* name, F&& call) {
    GameObject* own = collider->GetGameObject();
    Rigidbody* body = collider->AttachedRigidbody();
    // Taken before the first Send, whose callbacks may destroy the collider or the body. It stays
    // null when the body sits on the collider's own object, so that object is not called twice.
    Ref<GameObject> bodyObject(body && body->GetGameObject() != own ? body->GetGameObject() : nullptr);
    PhysicsMessages::Send(own, hook, name, call);
    if (GameObject* o = bodyObject.Get()) PhysicsMessages::Send(o, hook, name, call);
}

// An event is stored once, as seen from its side a. For side b, flip turns the directions round: a
// normal of (0, 1, 0) becomes (0, -1, 0), and relative velocity and impulse change sign likewise.
Collision MakeRecord(const ContactTracker::Event& e, Collider* self, Collider* other, bool flip) {
    Collision c;
    c.collider = other;
    c.rigidbody = other->AttachedRigidbody();
    // With a body, transform and gameObject name the body's object, which may be a parent of the
    // collider's.
    c.transform = c.rigidbody ? c.rigidbody->GetTransform() : other->GetTransform();
    c.gameObject = c.transform->GetGameObject();
    c.contacts = e.contacts;
    for (ContactPoint& p : c.contacts) {
        if (flip) p.normal = -p.normal;
        p.thisCollider = self;
        p.otherCollider = other;
    }
    c.relativeVelocity = flip ? -e.relativeVelocity : e.relativeVelocity;
    c.impulse = flip ? -e.impulse : e.impulse;
    return c;
}

}  // namespace

// Each Bullet part keeps raw pointers to those passed into it, so they are made from the bottom up
// and the destructor releases them the other way round.
PhysicsWorld::PhysicsWorld() {
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    // Balls on boxes (the floor, most of the time) get the direct test instead of the general convex
    // one: several times faster, and exact.
    sphereBox_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    // The algorithm expects the sphere first; m_swapped tells it that the box comes first, so each
    // order of the pair needs a create function of its own.
    boxSphere_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    boxSphere_->m_swapped = true;
    // The dispatcher stores these pointers without owning them, so both functions must outlive it.
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, sphereBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, boxSphere_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get());
    // Gravity and damping are applied here, per body, the way the game expects them.
    world_->setGravity(btVector3(0, 0, 0));
    // Joints correct most of their drift in one step (Bullet's default of 0.2 lets a swinging rope
    // stretch by centimetres); contacts keep their own, split-impulse correction.
    world_->getSolverInfo().m_erp = 0.8f;
    // Friction directions are kept from step to step for resting contacts instead of being worked out
    // anew each time.
    world_->getSolverInfo().m_solverMode |= SOLVER_ENABLE_FRICTION_DIRECTION_CACHING;
    // The solver stops early once an iteration no longer changes any impulse: resting piles
    // (warm-started from the step before) settle in a few iterations instead of all ten.
    world_->getSolverInfo().m_leastSquaresResidualThreshold = 1e-10f;
    // Static colliders only move when their transforms do; their bounds are updated then.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<PairFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    emptyShape_ = std::make_unique<btEmptyShape>();
    // All bits set: every layer meets every other until IgnoreLayerCollision clears a pair.
    std::fill(std::begin(collisionMasks_), std::end(collisionMasks_), ~0u);
    // These hooks are globals of Bullet, shared by all worlds in the process. ChildPairAllowed
    // keeps no state of its own, so a second PhysicsWorld setting them again changes nothing.
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

// Constraints leave first because they refer to the rigid bodies. Clearing each component's
// physics_ turns its later Remove call into a no-op instead of a use of a freed record.
PhysicsWorld::~PhysicsWorld() {
    // The components normally leave first; any still registered forget this world.
    for (auto& j : joints_) {
        j->Remove(*world_);
        j->joint->physics_ = nullptr;
    }
    for (auto& s : shapes_) {
        s->RemoveStandalone(*world_);
        s->collider->physics_ = nullptr;
    }
    for (auto& b : bodies_) {
        b->RemoveFromWorld(*world_);
        b->rigidbody->physics_ = nullptr;
    }
    joints_.clear();
    bodies_.clear();
    shapes_.clear();
    // The dynamics world goes before its parts, since its own destructor still uses the broadphase
    // and the dispatcher to clean up.
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    configuration_.reset();
}

// Makes the module on first use and hands its ownership to the current World. Find does not create
// one, so it returns null while no World is current or the World has no physics yet.
PhysicsWorld& PhysicsWorld::Get() {
    World& w = World::Current();
    if (auto* m = w.GetModule<PhysicsWorld>()) return *m;
    return *static_cast<PhysicsWorld*>(w.AddModule(std::make_unique<PhysicsWorld>()));
}

PhysicsWorld* PhysicsWorld::Find() {
    World* w = World::CurrentOrNull();
    return w ? w->GetModule<PhysicsWorld>() : nullptr;
}

// ---- settings -------------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(Vector3 gravity) {
    // Integrate adds this to the bodies that use gravity; Bullet's own gravity stays zero, or it
    // would count twice.
    gravity_ = gravity;
    // Sleeping bodies would not notice otherwise.
    for (auto& b : bodies_)
        if (b->inWorld && !b->kinematic) b->rb->activate(true);
}

// Both masks change together to keep the table symmetric: ignoring 3 and 5 clears bit 5 in mask 3
// and bit 3 in mask 5. The filters rely on this, as they test one direction.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a, "Physics::IgnoreLayerCollision") || !ValidLayer(b, "Physics::IgnoreLayerCollision"))
        return;
    const uint32_t before = collisionMasks_[a];
    if (ignore) {
        collisionMasks_[a] &= ~(1u << b);
        collisionMasks_[b] &= ~(1u << a);
    } else {
        collisionMasks_[a] |= 1u << b;
        collisionMasks_[b] |= 1u << a;
    }
    // By that symmetry, comparing one mask is enough. A call that changes nothing costs no
    // rebuild, and several changes are gathered into one refresh at the next Sync.
    if (collisionMasks_[a] != before) filterDirty_ = true;
}

// A layer out of range is logged and answered with false, meaning not ignored.
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (!ValidLayer(a, "Physics::GetIgnoreLayerCollision") ||
        !ValidLayer(b, "Physics::GetIgnoreLayerCollision"))
        return false;
    return (collisionMasks_[a] & (1u << b)) == 0;
}

uint32_t PhysicsWorld::CollisionMask(int layer) const {
    return layer >= 0 && layer < 32 ? collisionMasks_[layer] : 0u;
}

// ---- registration ---------------------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody* r) {
    if (r->physics_) return;
    auto b = std::make_unique<PhysicsBody>(*this, r);
    r->physics_ = b.get();
    bodies_.push_back(std::move(b));
    // The new body may be a nearer owner for colliders below it, so every collider looks for its
    // owner again at the next Sync.
    bindingDirty_ = true;
    for (auto& j : joints_)
        j->dirty = true;
}

// Everything that refers to the body is detached before its record is freed: constraints, then
// colliders, then the Bullet body itself. The colliders stay registered and find another owner, or
// become static, at the next Sync.
void PhysicsWorld::Remove(Rigidbody* r) {
    PhysicsBody* b = r->physics_;
    if (!b) return;
    // Read before the colliders are unbound below, because unbinding a solid one already takes the
    // body out of Bullet's world.
    if (b->inWorld && !b->kinematic) {
        // Kept for when it comes back.
        r->velocity_ = FromBullet(b->rb->getLinearVelocity());
        r->angularVelocity_ = FromBullet(b->rb->getAngularVelocity());
    }
    for (auto& j : joints_)
        if (j->Uses(b)) {
            j->Remove(*world_);
            j->dirty = true;
        }
    // Triggers attached to the body are included: they have no place in its shape list, but they
    // point to it as well.
    for (auto& s : shapes_)
        if (s->bound && s->body == b) {
            Unbind(*s);
            s->rebind = true;
        }
    b->RemoveFromWorld(*world_);
    r->physics_ = nullptr;
    EraseRecord(bodies_, b);
    bindingDirty_ = true;
}

void PhysicsWorld::Add(Collider* c) {
    if (c->physics_) return;
    auto s = std::make_unique<PhysicsShape>(*this, c, nextSerial_++);
    // Clamped so that LayerBit's shift stays valid: layer 40 counts as 31 and -1 as 0. The Bullet
    // shape and the owning body are left to the next Sync.
    s->layer = std::clamp(c->GetGameObject()->Layer(), 0, 31);
    s->collidesWith = CollisionMask(s->layer);
    c->physics_ = s.get();
    contacts_.Track(s.get());
    shapes_.push_back(std::move(s));
}

void PhysicsWorld::Remove(Collider* c) {
    PhysicsShape* s = c->physics_;
    if (!s) return;
    // A body's compound or the standalone object still points to the Bullet shape this record
    // owns, so it must leave the simulation before the record is erased.
    Unbind(*s);
    contacts_.Forget(s);
    c->physics_ = nullptr;
    EraseRecord(shapes_, s);
}

// Only sets a flag, so several changes in one frame lead to one search for the owner. An
// unregistered collider needs nothing, as a new record starts with the flag set.
void PhysicsWorld::Rebind(Collider* c) {
    if (c->physics_) c->physics_->rebind = true;
}

// No constraint exists yet; SyncJoints makes it once the bodies it needs are in the world.
void PhysicsWorld::Add(CharacterJoint* j) {
    if (j->physics_) return;
    auto p = std::make_unique<PhysicsJoint>(*this, j);
    j->physics_ = p.get();
    joints_.push_back(std::move(p));
}

void PhysicsWorld::Remove(CharacterJoint* j) {
    PhysicsJoint* p = j->physics_;
    if (!p) return;
    // The record owns the constraint, so it has to leave Bullet's world before the record goes.
    p->Remove(*world_);
    j->physics_ = nullptr;
    EraseRecord(joints_, p);
}

PhysicsBody* PhysicsWorld::BodyOf(const Rigidbody* r) const {
    return r ? r->physics_ : nullptr;
}

// Climbs from the collider's own object to the root, so the nearest Rigidbody wins. One without a
// record is passed over and the search goes on above it; null means that the collider is static.
PhysicsBody* PhysicsWorld::FindOwner(const Collider* c) const {
    for (const Transform* t = c->GetTransform(); t; t = t->Parent())
        for (const auto& comp : t->GetGameObject()->Components())
            if (const auto* r = dynamic_cast<const Rigidbody*>(comp.get()); r && r->physics_)
                return r->physics_;
    return nullptr;
}

// ---- sync -----------------------------------------------------------------------------------------

void PhysicsWorld::Unbind(PhysicsShape& s) {
    // A trigger is not in its body's shape list, so detaching it leaves the body alone.
    if (s.bound && s.body && !s.trigger) {
        std::erase(s.body->shapes, &s);
        // Its compound still names this shape: out of the simulation until it is rebuilt.
        s.body->RemoveFromWorld(*world_);
        s.body->dirty = true;
    }
    // Does nothing for a shape that is not standalone. The flag set next makes SyncShape add the
    // object if the shape is bound as standalone later.
    s.RemoveStandalone(*world_);
    s.standaloneDirty = true;
    s.body = nullptr;
    s.bound = false;
}

void PhysicsWorld::Bind(PhysicsShape& s, PhysicsBody* owner) {
    // Has to come before the new values are stored, because it reads the old body and trigger flag
    // to find where the shape sits now.
    Unbind(s);
    s.trigger = s.collider->IsTrigger();
    s.body = owner;
    s.bound = true;
    if (owner && !s.trigger) {
        owner->shapes.push_back(&s);
        owner->dirty = true;
    } else {
        // A trigger keeps its owner in s.body although it is an object of its own: the owner is
        // copied into its proxy, which stops it from pairing with its own body's colliders.
        s.standaloneDirty = true;
    }
}

// Layer masks are copied into shapes and proxies, so a change in the table takes effect only by
// remaking what holds the copies. Unbound shapes just take the new mask, as their objects are
// still to be made.
void PhysicsWorld::RefreshFilters() {
    filterDirty_ = false;
    for (auto& s : shapes_) {
        s->collidesWith = CollisionMask(s->layer);
        if (!s->bound) continue;
        if (s->IsStandalone())
            s->standaloneDirty = true;
        else
            s->body->dirty = true;
    }
}

// Works in four stages: layer, owner, geometry, placement. Earlier stages set flags that the last
// one acts on, while changes to a body's compound are left to the body loop in Sync.
void PhysicsWorld::SyncShape(PhysicsShape& s) {
    Collider* c = s.collider;
    Transform* t = c->GetTransform();
    bool moved = t->HasChanged();

    const int layer = std::clamp(c->GetGameObject()->Layer(), 0, 31);
    if (layer != s.layer) {
        s.layer = layer;
        s.collidesWith = CollisionMask(layer);
        if (s.bound && s.IsStandalone()) s.standaloneDirty = true;
        if (s.bound && !s.IsStandalone()) s.body->dirty = true;
    }

    if (moved || s.rebind || !s.bound) {
        // Moving may have been a change of parent, under another body or none.
        PhysicsBody* owner = FindOwner(c);
        // Binding again is costly, as it takes the body out of the world, so plain movement under
        // the same owner skips it. A change of the trigger flag alone is noticed here only if
        // rebind was set.
        if (!s.bound || owner != s.body || c->IsTrigger() != s.trigger) Bind(s, owner);
        s.rebind = false;
    }

    if (moved || s.geometryDirty || !s.shape) {
        // Movement may include a change of scale, but the comparison allows for rounding, so
        // moving or turning alone keeps the shape.
        if (s.NeedsNewShape()) {
            // Nothing may hold the old shape while it is replaced.
            if (s.IsStandalone()) {
                s.RemoveStandalone(*world_);
                s.standaloneDirty = true;
            } else {
                s.body->RemoveFromWorld(*world_);
                s.body->dirty = true;
            }
            s.BuildShape();
        }
        s.geometryDirty = false;
        // A changed centre can leave the size as it was yet shift the pose, so the placement below
        // must run even if the transform did not move.
        moved = true;
    }

    if (s.IsStandalone()) {
        if (s.standaloneDirty) {
            // Also sets the current pose, so no separate move is needed in this branch.
            s.AddStandalone(*world_);
            s.standaloneDirty = false;
        } else if (moved) {
            s.MoveStandalone(*world_);
        }
    } else if (moved && s.body->inWorld && !s.body->dirty) {
        // A dirty body is skipped, since Sync rebuilds it right after the shapes.
        s.body->MoveChild(s);
    }
}

void PhysicsWorld::SyncJoints() {
    for (auto& j : joints_) {
        CharacterJoint* cj = j->joint;
        PhysicsBody* a = BodyOf(cj->GetGameObject()->GetComponent<Rigidbody>());
        // Tells a joint with no connected body, which is tied to the world, from one whose
        // connected body cannot be found. The latter must wait rather than be pinned to the world.
        const bool wantsConnected = !cj->connectedBody_.Id().IsNull();
        PhysicsBody* b = BodyOf(cj->connectedBody_.Get());
        const bool ready = a && a->inWorld && (!wantsConnected || (b && b->inWorld)) && a != b;
        if (!ready) {
            // Not final: the joint is looked at again at every Sync. A joint of a body with itself
            // ends here too.
            j->Remove(*world_);
            continue;
        }
        if (j->NeedsBuild(a, b)) j->Build(*world_, a, b);
    }
}

// Shapes come before bodies because they may mark a body dirty or change its shape list, and
// joints come last because they need both bodies in the world.
void PhysicsWorld::Sync() {
    if (filterDirty_) RefreshFilters();
    if (bindingDirty_) {
        bindingDirty_ = false;
        for (auto& s : shapes_)
            s->rebind = true;
    }
    for (auto& s : shapes_)
        SyncShape(*s);
    for (auto& b : bodies_) {
        if (b->dirty)
            b->Rebuild(*world_, emptyShape_.get());
        else if (b->rigidbody->GetTransform()->HasChanged())
            b->PushPose(*world_);
    }
    SyncJoints();
    // Cleared only after all stages, because one transform may serve several colliders and a body,
    // and each of them has to see the change.
    for (auto& s : shapes_)
        s->collider->GetTransform()->ClearChanged();
    for (auto& b : bodies_)
        b->rigidbody->GetTransform()->ClearChanged();
}

// ---- the step -------------------------------------------------------------------------------------

void PhysicsWorld::Integrate(float dt) {
    const btVector3 gravity = ToBullet(gravity_);
    for (auto& bp : bodies_) {
        PhysicsBody& b = *bp;
        Rigidbody& r = *b.rigidbody;
        b.activeBeforeStep = false;
        const bool simulated = b.inWorld && !b.kinematic && b.rb->isActive();
        if (simulated) {
            btRigidBody& rb = *b.rb;
            const btScalar invMass = rb.getInvMass();
            const btMatrix3x3& invInertia = rb.getInvInertiaTensorWorld();
            btVector3 v = rb.getLinearVelocity();
            btVector3 w = rb.getAngularVelocity();
            // Impulses count once and forces over the step. With mass 2 and dt 0.02, an impulse of
            // 10 adds 5 to the velocity, a force of 10 adds 0.1; velocity changes and
            // accelerations leave the mass out.
            if (r.pending_) {
                v += ToBullet(r.impulse_) * invMass + ToBullet(r.velocityChange_);
                v += (ToBullet(r.force_) * invMass + ToBullet(r.acceleration_)) * dt;
                w += invInertia * ToBullet(r.angularImpulse_) + ToBullet(r.angularVelocityChange_);
                w += (invInertia * ToBullet(r.torque_) + ToBullet(r.angularAcceleration_)) * dt;
            }
            if (r.useGravity_) v += gravity * dt;
            // A factor of 0 on an axis removes motion along it, pushes and gravity included, so
            // this follows all additions.
            v *= rb.getLinearFactor();
            w *= rb.getAngularFactor();
            // Damping as the game's physics always had it: a factor per step, never below zero.
            // (Values from files skip the setters' checks: negative drag would add energy.)
            v *= btScalar(1) - std::clamp(r.drag_ * dt, 0.0f, 1.0f);
            // An angular drag of 0.05 with dt 0.02 gives a factor of 0.999; a drag of 60 would
            // give 1.2, is held at 1 and stops the spin.
            w *= btScalar(1) - std::clamp(r.angularDrag_ * dt, 0.0f, 1.0f);
            const btScalar spin = w.length();
            // Shortens the vector but keeps its axis: spin 10 with a limit of 7 is scaled by 0.7.
            // The test for a spin above 0 prevents a division by zero when the limit is negative.
            if (spin > r.maxAngularVelocity_ && spin > 0) w *= std::max(r.maxAngularVelocity_, 0.0f) / spin;
            rb.setLinearVelocity(v);
            rb.setAngularVelocity(w);
            // The velocity before Bullet's solver changes it in this step.
            b.stepVelocity = FromBullet(v);
            b.activeBeforeStep = true;
        } else if (b.inWorld) {
            b.stepVelocity = FromBullet(b.rb->getLinearVelocity());
        }
        // Queued pushes belong to this step; a kinematic body drops them. (A sleeping body has none:
        // queuing one wakes it.)
        if (r.pending_ && b.inWorld) {
            // A body outside the world keeps its queue until it is back in.
            r.force_ = r.acceleration_ = r.impulse_ = r.velocityChange_ = Vector3::zero();
            r.torque_ = r.angularAcceleration_ = r.angularImpulse_ = r.angularVelocityChange_ =
                Vector3::zero();
            r.pending_ = false;
        }
    }
}

// Runs between Bullet's step and Pull, so that the corrected poses are the ones that reach the
// transforms.
void PhysicsWorld::ProjectJoints() {
    projectOrder_.clear();
    for (auto& j : joints_)
        if (j->Active() && j->joint->EnableProjection()) projectOrder_.push_back(j.get());
    if (projectOrder_.empty()) return;
    // Joints nearer the root first, so that each one corrects its body against an already corrected
    // parent.
    std::stable_sort(projectOrder_.begin(), projectOrder_.end(),
                     [](const PhysicsJoint* x, const PhysicsJoint* y) { return x->Depth() < y->Depth(); });
    for (PhysicsJoint* j : projectOrder_)
        j->Project();
}

void PhysicsWorld::Pull() {
    pullOrder_.clear();
    bool nested = false;
    for (auto& b : bodies_) {
        // Kinematic bodies are led by their transforms, so nothing is written back for them.
        if (!b->inWorld || b->kinematic) continue;
        // A body that fell asleep in this step still moved in it.
        if (b->activeBeforeStep || b->rb->isActive()) {
            pullOrder_.push_back(b.get());
            // Without a nested body the order does not matter and the sort is saved.
            nested |= b->depth > 0;
        }
    }
    // A parent's pose moves its children's transforms: write parents first.
    if (nested)
        std::stable_sort(pullOrder_.begin(), pullOrder_.end(),
                         [](const PhysicsBody* x, const PhysicsBody* y) { return x->depth < y->depth; });
    for (PhysicsBody* b : pullOrder_)
        b->PullPose();
}

void PhysicsWorld::FixedStep(float dt) {
    // Written this way round so that NaN is turned away as well as zero and negative steps.
    if (!(dt > 0)) return;
    Sync();
    // After Sync, which may have moved a body to a new transform pose, and before the step that
    // moves it on.
    for (auto& b : bodies_)
        if (b->inWorld && b->rigidbody->interpolation_ == RigidbodyInterpolation::Interpolate)
            b->KeepPreviousPose();
    Integrate(dt);
    // One step of exactly dt: no sub-steps, no interpolation, the same result on every run.
    world_->stepSimulation(dt, 0);
    ProjectJoints();
    Pull();
    // Bullet worked out the bounds before it moved the bodies, so the next Raycast has to refresh
    // them.
    aabbsStale_ = true;

    // The list is walked in a local, so a callback that re-enters this class cannot change it.
    // Swapping with events_ before and after keeps the allocated memory for the next step.
    std::vector<ContactTracker::Event> events;
    events.swap(events_);
    events.clear();
    contacts_.Update(*dispatcher_, events);
    Deliver(events);
    events.swap(events_);
}

// With false it picks simulated, interpolating bodies not yet shown; with true, those now shown.
// Parents come first. The result is a shared buffer that the next call overwrites, so it must not
// be kept.
std::vector<PhysicsBody*>& PhysicsWorld::Interpolating(bool shown) {
    interpolating_.clear();
    bool nested = false;
    for (auto& b : bodies_) {
        if (b->shown != shown) continue;
        if (shown) {
            // Moved by code while shown (in LateUpdate): that move stands, and the next sync takes it.
            if (b->rigidbody->GetTransform()->HasChanged()) {
                b->shown = false;
                continue;
            }
        } else if (!b->inWorld || b->kinematic ||
                   b->rigidbody->interpolation_ != RigidbodyInterpolation::Interpolate) {
            continue;
        }
        interpolating_.push_back(b.get());
        nested |= b->depth > 0;
    }
    if (nested)
        std::stable_sort(interpolating_.begin(), interpolating_.end(),
                         [](const PhysicsBody* x, const PhysicsBody* y) { return x->depth < y->depth; });
    return interpolating_;
}

// Kept for Animate, so it has to be set before Animate runs to count in that frame.
void PhysicsWorld::AfterFixedSteps(double stepFraction) {
    stepFraction_ = stepFraction;
}

void PhysicsWorld::Animate(float, float) {
    for (PhysicsBody* b : Interpolating(false))
        b->ShowPoseBetweenSteps(float(stepFraction_));
}

// Undoes Animate, so that the next step does not start from poses meant for display.
void PhysicsWorld::EndFrame() {
    for (PhysicsBody* b : Interpolating(true))
        b->RestoreHeldPose();
}

// In each event side a hears first, then side b. Colliders are fetched through their references
// before each use, because any callback may destroy either of them.
void PhysicsWorld::Deliver(std::vector<ContactTracker::Event>& events) {
    using Kind = ContactTracker::Event::Kind;
    for (const ContactTracker::Event& e : events) {
        // Sides that died in an earlier callback of this step are skipped.
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (!a || !b) continue;
        switch (e.kind) {
            case Kind::TriggerEnter:
                SendToCollider(a, Hook::OnTriggerEnter, "OnTriggerEnter", [&e](Component* c) {
                    if (Collider* other = e.b.Get()) c->OnTriggerEnter(other);
                });
                // Fetched again, since a's callbacks may have destroyed b; the lambda checks a in
                // the same way.
                if ((b = e.b.Get()))
                    SendToCollider(b, Hook::OnTriggerEnter, "OnTriggerEnter", [&e](Component* c) {
                        if (Collider* other = e.a.Get()) c->OnTriggerEnter(other);
                    });
                break;
            // Both colliders must still exist, so the survivor of a destroyed one gets no exit
            // from here.
            case Kind::TriggerExit:
                SendToCollider(a, Hook::OnTriggerExit, "OnTriggerExit", [&e](Component* c) {
                    if (Collider* other = e.b.Get()) c->OnTriggerExit(other);
                });
                if ((b = e.b.Get()))
                    SendToCollider(b, Hook::OnTriggerExit, "OnTriggerExit", [&e](Component* c) {
                        if (Collider* other = e.a.Get()) c->OnTriggerExit(other);
                    });
                break;
            case Kind::CollisionEnter:
                SendToCollider(a, Hook::OnCollisionEnter, "OnCollisionEnter", [&e](Component* c) {
                    Collider* self = e.a.Get();
                    Collider* other = e.b.Get();
                    // A fresh record for each receiver, so that one component changing its copy
                    // does not affect the next.
                    if (self && other) c->OnCollisionEnter(MakeRecord(e, self, other, false));
                });
                if ((b = e.b.Get()))
                    SendToCollider(b, Hook::OnCollisionEnter, "OnCollisionEnter", [&e](Component* c) {
                        Collider* self = e.b.Get();
                        Collider* other = e.a.Get();
                        if (self && other) c->OnCollisionEnter(MakeRecord(e, self, other, true));
                    });
                break;
        }
    }
}

// ---- queries --------------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q,
                           RaycastHit* hit) {
    // Normalized so that distances come out in world units whatever the length of the given
    // direction. A zero direction stays zero and hits nothing.
    const Vector3 dir = ray.direction.Normalized();
    if (dir.SqrMagnitude() == 0.0f || !(maxDistance > 0)) return false;
    const float length = std::min(maxDistance, kMaxRayLength);
    Sync();
    // Done by the first ray after a step; later rays reuse the bounds.
    if (aabbsStale_) {
        world_->updateAabbs();
        aabbsStale_ = false;
    }
    const bool triggers =
        q == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers_ : q == QueryTriggerInteraction::Collide;
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.origin + dir * length);
    // The cast keeps the bit pattern, so a mask of -1 selects all 32 layers.
    RayCallback cb(from, to, uint32_t(layerMask), triggers);
    world_->rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.shape) return false;
    if (hit) {
        Collider* c = cb.shape->collider;
        hit->point = FromBullet(cb.m_hitPointWorld);
        hit->normal = FromBullet(cb.m_hitNormalWorld.normalized());
        // The fraction runs along the cut length: 0.25 of a ray of 8 gives a distance of 2.
        hit->distance = float(cb.m_closestHitFraction) * length;
        hit->collider = c;
        hit->rigidbody = cb.shape->body ? cb.shape->body->rigidbody : nullptr;
        // As in collision records, the body's transform takes precedence over the collider's own.
        hit->transform = hit->rigidbody ? hit->rigidbody->GetTransform() : c->GetTransform();
    }
    return true;
}

// Counts rigid bodies together with standalone objects, that is triggers and static colliders.
int PhysicsWorld::CollisionObjectCount() const {
    return world_->getNumCollisionObjects();
}

int PhysicsWorld::RigidBodyCount() const {
    int n = 0;
    // The world keeps all its objects in one array; upcast gives null for those that are not rigid
    // bodies, which leaves out the standalone ones.
    const btCollisionObjectArray& objects = world_->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        if (btRigidBody::upcast(objects[i])) ++n;
    return n;
}

int PhysicsWorld::ConstraintCount() const {
    return world_->getNumConstraints();
}

}  // namespace Engine
