/*
 * Gives static access to the current PhysicsWorld and keeps no state of its own, so each result
 * follows whichever world Get returns at that moment. The four Raycast overloads come down to one
 * world query that takes a Ray and an optional place for the hit. PickObject builds on the
 * overload that fills in a hit.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/GameObject.h"

namespace Engine {

Vector3 Physics::Gravity() {
    return PhysicsWorld::Get().Gravity();
}

void Physics::SetGravity(Vector3 gravity) {
    PhysicsWorld::Get().SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
    // This is the setting that QueryTriggerInteraction::UseGlobal refers to.
    return PhysicsWorld::Get().QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Get().SetQueriesHitTriggers(hit);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return PhysicsWorld::Get().GetIgnoreLayerCollision(layerA, layerB);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction queryTriggers) {
    // The null pointer says that only the yes or no is wanted, not the details of the hit.
    return PhysicsWorld::Get().Raycast(Ray(origin, direction), maxDistance, layerMask, queryTriggers,
                                       nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction queryTriggers) {
    return PhysicsWorld::Get().Raycast(Ray(origin, direction), maxDistance, layerMask, queryTriggers, &hit);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                      QueryTriggerInteraction queryTriggers) {
    return PhysicsWorld::Get().Raycast(ray, maxDistance, layerMask, queryTriggers, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction queryTriggers) {
    return PhysicsWorld::Get().Raycast(ray, maxDistance, layerMask, queryTriggers, &hit);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}

GameObject* Physics::PickObject(const Ray& pointerRay) {
    RaycastHit hit;
    // The default arguments apply here, so distance is unlimited and the nearest collider found
    // hides those behind it.
    if (!Raycast(pointerRay, hit)) return nullptr;
    // A hit that carries no collider is answered like a miss.
    return hit.collider ? hit.collider->GetGameObject() : nullptr;
}

}  // namespace Engine
