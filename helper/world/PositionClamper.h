#pragma once
// PositionClamper: while active, keeps its object's position (world or local) inside a box, axis by
// axis, every frame; inactive it leaves the position alone.

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace Bramble::Helper::World {

class PositionClamper : public Engine::Component {
public:
    // "_active", "_isLocal", "_minPosition", "_maxPosition".
    void Fields(Engine::Reflector& r) override;

    bool Active() const { return _active; }
    void SetActive(bool active) { _active = active; }
    void SetBox(Engine::Vector3 min, Engine::Vector3 max, bool isLocal = false) {
        _minPosition = min;
        _maxPosition = max;
        _isLocal = isLocal;
    }

    void Update() override;

private:
    bool _active = false;
    bool _isLocal = false;
    Engine::Vector3 _minPosition;
    Engine::Vector3 _maxPosition;
};

}  // namespace Bramble::Helper::World
