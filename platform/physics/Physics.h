#pragma once
// Physics: the queries and settings of the current world's physics: gravity, which layers collide,
// raycasts, and the pointer callbacks of colliders.
//
// Queries see every change made since the last step (moved transforms, new colliders): the
// simulation is brought up to date before each one. Casts ignore colliders whose object is on a
// layer outside the mask; triggers are hit unless the call or QueriesHitTriggers says otherwise.

#include <cstdint>

#include "platform/data/LayerNames.h"
#include "platform/math/Mathf.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace Engine {

// Whether a query hits triggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class GameObject;

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << LayerNames::kIgnoreRaycast;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    // Acceleration of every body that uses gravity (default (0, -9.81, 0)).
    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);
    // Whether queries hit triggers when the call does not say (default true).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Colliders on layers a and b pass through each other (and never report contacts) while ignored.
    // Layers outside 0..31 are refused with a logged error.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // The first collider along the ray within maxDistance whose layer is in layerMask. A ray that
    // starts inside a collider does not hit that collider.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);

    // Brings the simulation up to date with the transforms and components now (queries do it
    // themselves).
    static void SyncTransforms();

    // The object of the first collider the pointer's ray meets (default raycast layers, so never
    // "Ignore Raycast"; triggers as QueriesHitTriggers says), or nullptr. The input layer's pointer
    // callbacks (OnMouseDown / OnMouseUp / OnMouseUpAsButton) pick their object with it.
    static GameObject* PickObject(const Ray& pointerRay);
};

}  // namespace Engine
