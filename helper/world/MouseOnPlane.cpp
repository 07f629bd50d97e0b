/*
 * Each frame makes one PlaneHit cast and reports its point through up to two events: first a press
 * or release, then the position. While switched off it casts nothing.
 */
#include "helper/world/MouseOnPlane.h"

#include "helper/world/PlaneHit.h"
#include "platform/data/Reflector.h"
#include "platform/input/Input.h"
#include "platform/physics/LayerMask.h"

namespace Bramble::Helper {

namespace {

constexpr float kMaxDistance = 50.0f;

}  // namespace

void MouseOnPlane::Fields(Engine::Reflector& r) {
    r.Field("_planeTransform", _planeTransform);
    r.Field("_activated", _activated);
    r.Field("_holdRequired", _holdRequired);
    r.Field("_planeLayerName", _planeLayerName);
}

void MouseOnPlane::UpdateMouseEvents() {
    if (!_activated) return;
    Engine::Vector3 point;
    // One cast serves the whole frame: the pointer and the scene do not move within it.
    const bool onPlane = World::PlaneHit::Cast(
        _planeTransform.Get(), Engine::LayerMask::GetMask({_planeLayerName}), kMaxDistance, point);
    const bool down = Engine::Input::GetMouseButtonDown(0);
    // A press or release off the plane raises nothing, so listeners must not count on a release
    // for every press.
    if (down && onPlane)
        OnMouseDown.Invoke(point);
    else if (Engine::Input::GetMouseButtonUp(0) && onPlane)
        OnMouseUp.Invoke(point);
    // Comes after the press and release checks, because a release has to be reported although the
    // button is no longer held.
    if (_holdRequired && !Engine::Input::GetMouseButton(0)) return;
    if (onPlane) OnMouseUpdate.Invoke(point);
}

}  // namespace Bramble::Helper
