#include "helper/world/TouchPlane.h"

#include "helper/world/PlaneHit.h"
#include "platform/data/Reflector.h"
#include "platform/input/Input.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"

namespace Bramble::Helper::World {

void TouchPlane::Fields(Engine::Reflector& r) {
    r.Field("_planeTransform", _planeTransform);
    r.Field("_activated", _activated);
    r.Field("_holdRequired", _holdRequired);
    r.Field("_layers", _layers);
}

void TouchPlane::Update() {
    if (!_activated) return;
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    const bool down = Engine::Input::GetMouseButtonDown(0);
    const bool up = Engine::Input::GetMouseButtonUp(0);
    const bool held = Engine::Input::GetMouseButton(0);
    // Nothing to cast for while the pointer is up, unless it went up just now.
    if (_holdRequired && !held && !up) return;
    Engine::Vector3 point;
    if (!PlaneHit::Cast(_planeTransform.Get(), Engine::LayerMask::GetMask(_layers), camera->FarClipPlane(),
                        point))
        return;
    if (down)
        OnTouchDown.Invoke(point);
    else if (up)
        OnTouchUp.Invoke(point);
    // The release is reported as such, not as one more held position.
    if (_holdRequired && !held) return;
    OnTouchUpdate.Invoke(point);
}

}  // namespace Bramble::Helper::World
