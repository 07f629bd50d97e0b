#include "platform/physics/PhysicsShape.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletMath.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Engine {

namespace {

// Degenerate sizes make Bullet's distance queries fail; a tenth of a millimetre stands in for zero.
constexpr float kMinExtent = 1e-4f;
// Bullet's default collision margin, cut down for small shapes so that it never exceeds their size.
constexpr float kBoxMargin = 0.04f;

btVector3 ScaledExtents(const Collider::Geometry& g, Vector3 lossy) {
    lossy = {std::fabs(lossy.x), std::fabs(lossy.y), std::fabs(lossy.z)};
    if (g.kind == Collider::Geometry::Kind::Sphere) {
        float r = std::fabs(g.radius) * std::max({lossy.x, lossy.y, lossy.z});
        return {std::max(r, kMinExtent), 0, 0};
    }
    Vector3 h = Vector3::Scale(g.size, lossy) * 0.5f;
    return {std::max(std::fabs(h.x), kMinExtent), std::max(std::fabs(h.y), kMinExtent),
            std::max(std::fabs(h.z), kMinExtent)};
}

bool Near(const btVector3& a, const btVector3& b) {
    btVector3 d = a - b;
    float scale = std::max(1.0f, float(a.length()));
    return float(d.length()) <= 1e-6f * scale;
}

}  // namespace

PhysicsShape::PhysicsShape(PhysicsWorld& world, Collider* c, uint32_t s)
    : collider(c), serial(s), world_(&world) {
    localInBody.setIdentity();
}

PhysicsShape::~PhysicsShape() = default;

PhysicsShape* PhysicsShape::Of(const btCollisionObject* object, int childIndex) {
    const btCollisionShape* s = object->getCollisionShape();
    if (!s) return nullptr;
    if (s->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(s);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        s = compound->getChildShape(childIndex);
    }
    return static_cast<PhysicsShape*>(s->getUserPointer());
}

bool PhysicsShape::NeedsNewShape() const {
    if (!shape) return true;
    Collider::Geometry g = collider->GetGeometry();
    if (g.kind != builtKind_) return true;
    return !Near(ScaledExtents(g, collider->GetTransform()->LossyScale()), builtExtents_);
}

void PhysicsShape::BuildShape() {
    Collider::Geometry g = collider->GetGeometry();
    btVector3 e = ScaledExtents(g, collider->GetTransform()->LossyScale());
    if (g.kind == Collider::Geometry::Kind::Sphere) {
        shape = std::make_unique<btSphereShape>(e.x());
    } else {
        auto box = std::make_unique<btBoxShape>(e);
        float smallest = std::min({float(e.x()), float(e.y()), float(e.z())});
        box->setMargin(std::min(kBoxMargin, 0.2f * smallest));
        shape = std::move(box);
    }
    shape->setUserPointer(this);
    builtKind_ = g.kind;
    builtExtents_ = e;
}

btTransform PhysicsShape::WorldPose() const {
    const Transform* t = collider->GetTransform();
    Vector3 centre = collider->GetGeometry().center;
    Vector3 p = centre.SqrMagnitude() == 0.0f ? t->Position() : t->TransformPoint(centre);
    return ToBullet(p, t->Rotation());
}

float PhysicsShape::Volume() const {
    if (builtKind_ == Collider::Geometry::Kind::Sphere) {
        float r = float(builtExtents_.x());
        return 4.18879020f * r * r * r;
    }
    return 8.0f * float(builtExtents_.x() * builtExtents_.y() * builtExtents_.z());
}

void PhysicsShape::AddStandalone(btCollisionWorld& world) {
    RemoveStandalone(world);
    if (!object) object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setWorldTransform(WorldPose());
    proxy.kind = trigger ? PhysicsProxy::Kind::Trigger : PhysicsProxy::Kind::Static;
    proxy.layerBits = LayerBit();
    proxy.collidesWith = collidesWith;
    proxy.owner = body;
    object->setUserPointer(&proxy);
    // What the contact tracker reads without touching the shape (see ContactTracker).
    object->setUserIndex(int(serial));
    object->setUserIndex2(trigger ? 1 : 0);
    world.addCollisionObject(object.get());
    // Triggers stay awake so that they notice whatever comes into them, sleeping bodies and static
    // colliders moved by their transforms included. Static solids sleep, as Bullet's own static
    // bodies do, so that bodies resting on them can sleep too.
    object->forceActivationState(trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    objectInWorld = true;
    if (!trigger) WakeBodiesAround(world);
}

void PhysicsShape::RemoveStandalone(btCollisionWorld& world) {
    if (!objectInWorld) return;
    if (!trigger) WakeBodiesAround(world);
    world.removeCollisionObject(object.get());
    objectInWorld = false;
}

void PhysicsShape::MoveStandalone(btCollisionWorld& world) {
    if (!objectInWorld) return;
    if (!trigger) WakeBodiesAround(world);
    object->setWorldTransform(WorldPose());
    world.updateSingleAabb(object.get());
    if (!trigger) WakeBodiesAround(world);
}

void PhysicsShape::WakeBodiesAround(btCollisionWorld& world) const {
    // Bodies asleep on (or under) a static collider that appears, moves or goes would otherwise
    // hang in the air or stay inside it until something else woke them.
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* p) override {
            auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
            if (btRigidBody* rb = btRigidBody::upcast(o); rb && !rb->isStaticOrKinematicObject())
                rb->activate(true);
            return true;
        }
    } waker;
    btVector3 mn, mx;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), mn, mx);
    btVector3 slack(0.05f, 0.05f, 0.05f);
    world.getBroadphase()->aabbTest(mn - slack, mx + slack, waker);
}

}  // namespace Engine
