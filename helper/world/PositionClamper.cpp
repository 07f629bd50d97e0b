#include "helper/world/PositionClamper.h"

#include "platform/data/Reflector.h"
#include "platform/scene/Transform.h"

namespace Bramble::Helper::World {

void PositionClamper::Fields(Engine::Reflector& r) {
    r.Field("_active", _active);
    r.Field("_isLocal", _isLocal);
    r.Field("_minPosition", _minPosition);
    r.Field("_maxPosition", _maxPosition);
}

void PositionClamper::Update() {
    if (!_active) return;
    Engine::Transform* t = GetTransform();
    Engine::Vector3 p = _isLocal ? t->LocalPosition() : t->Position();
    const Engine::Vector3 before = p;
    // Minimum first, then maximum: with a box given upside down the maximum wins, as it would for
    // any clamp done in this order.
    for (int axis = 0; axis < 3; ++axis) {
        if (p[axis] < _minPosition[axis]) p[axis] = _minPosition[axis];
        if (p[axis] > _maxPosition[axis]) p[axis] = _maxPosition[axis];
    }
    // Writing an unchanged position would still mark the transform moved (and wake physics).
    if (p.x == before.x && p.y == before.y && p.z == before.z) return;
    if (_isLocal)
        t->SetLocalPosition(p);
    else
        t->SetPosition(p);
}

}  // namespace Bramble::Helper::World
