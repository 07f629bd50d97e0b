#pragma once
// MouseOnPlane: reports where the pointer meets a plane object on one physics layer ("MousePlane"
// by default), within 50 units of the main camera: the press and the release over the plane, and
// the position every frame while held (or every frame, hovering too, without _holdRequired).

#include <string>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace Bramble::Helper {

class MouseOnPlane : public Engine::Component {
public:
    // "_planeTransform", "_activated", "_holdRequired", "_planeLayerName".
    void Fields(Engine::Reflector& r) override;

    void Setup(Engine::Transform* plane, std::string planeLayerName = "MousePlane",
               bool holdRequired = true) {
        _planeTransform = plane;
        _planeLayerName = std::move(planeLayerName);
        _holdRequired = holdRequired;
    }
    void SetActive(bool value) { _activated = value; }

    Engine::Event<Engine::Vector3> OnMouseDown;
    Engine::Event<Engine::Vector3> OnMouseUp;
    Engine::Event<Engine::Vector3> OnMouseUpdate;

    // One frame's work; what the component runs every frame.
    void UpdateMouseEvents();
    void Update() override { UpdateMouseEvents(); }

private:
    Engine::Ref<Engine::Transform> _planeTransform;
    bool _activated = true;
    bool _holdRequired = true;
    std::string _planeLayerName = "MousePlane";
};

}  // namespace Bramble::Helper
