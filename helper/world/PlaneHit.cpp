/*
 * Turns the pointer's screen position into a camera ray and accepts the nearest hit only if it is
 * the wanted plane. The caller's point is written only on success.
 */
#include "helper/world/PlaneHit.h"

#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"

namespace Bramble::Helper::World {

bool PlaneHit::Cast(const Engine::Transform* plane, int layerMask, float maxDistance,
                    Engine::Vector3& point) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera || !plane) return false;
    const Engine::Ray ray = camera->ScreenPointToRay(Engine::Input::MousePosition());
    Engine::RaycastHit hit;
    // Colliders on layers outside the mask are ignored by the ray, so they cannot hide the plane.
    if (!Engine::Physics::Raycast(ray, hit, maxDistance, layerMask)) return false;
    if (hit.transform != plane) return false;
    point = hit.point;
    return true;
}

}  // namespace Bramble::Helper::World
