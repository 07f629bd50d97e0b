#pragma once
// TouchPlane: reports where the pointer meets a plane object: on the press, on the release and
// every frame in between (or every frame, pressed or not, without _holdRequired). The ray goes
// from the main camera through the pointer, against the named layers, as far as the camera sees;
// only a ray whose first hit is the plane counts.

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace Bramble::Helper::World {

class TouchPlane : public Engine::Component {
public:
    // "_planeTransform", "_activated", "_holdRequired", "_layers".
    void Fields(Engine::Reflector& r) override;

    void Setup(Engine::Transform* plane, std::vector<std::string> layers, bool holdRequired = true) {
        _planeTransform = plane;
        _layers = std::move(layers);
        _holdRequired = holdRequired;
    }
    // Switched off, it reports nothing.
    void SetActive(bool active) { _activated = active; }

    Engine::Event<Engine::Vector3> OnTouchDown;
    Engine::Event<Engine::Vector3> OnTouchUpdate;
    Engine::Event<Engine::Vector3> OnTouchUp;

    void Update() override;

private:
    Engine::Ref<Engine::Transform> _planeTransform;
    bool _activated = true;
    bool _holdRequired = true;
    std::vector<std::string> _layers;
};

}  // namespace Bramble::Helper::World
