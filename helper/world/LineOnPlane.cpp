/*
 * Start subscribes to the MouseOnPlane, whose reported positions then pass through the handler's
 * checks and are appended to the line renderer. The renderer holds the points themselves; this
 * component keeps only the last accepted position, to measure the next one from.
 */
#include "helper/world/LineOnPlane.h"

#include "platform/data/Reflector.h"

namespace Bramble::Helper {

void LineOnPlane::Fields(Engine::Reflector& r) {
    r.Field("_lineRenderer", _lineRenderer);
    r.Field("_mouseOnPlane", _mouseOnPlane);
    r.Field("_distanceThreshold", _distanceThreshold);
    r.Field("_vertexLimit", _vertexLimit);
    r.Field("_offsetPos", _offsetPos);
    r.Field("_activated", _activated);
}

void LineOnPlane::Start() {
    if (MouseOnPlane* source = _mouseOnPlane.Get()) {
        source->OnMouseUpdate.Add(this, &LineOnPlane::MouseOnPlane_OnMouseUpdate);
        _listeningTo = source;
    }
}

void LineOnPlane::OnDestroy() {
    // Uses the source that Start subscribed to, since Setup may have pointed _mouseOnPlane at
    // another one since then.
    if (MouseOnPlane* source = _listeningTo.Get())
        source->OnMouseUpdate.Remove(this, &LineOnPlane::MouseOnPlane_OnMouseUpdate);
    _listeningTo = nullptr;
}

std::vector<Engine::Vector3> LineOnPlane::GetPositions() const {
    const Engine::LineRenderer* line = _lineRenderer.Get();
    return line ? line->Positions() : std::vector<Engine::Vector3>{};
}

void LineOnPlane::Clear() {
    if (Engine::LineRenderer* line = _lineRenderer.Get()) line->SetPositionCount(0);
}

void LineOnPlane::MouseOnPlane_OnMouseUpdate(Engine::Vector3 pos) {
    // Exactly zero, not the tolerant vector equality: only the untouched start value seeds.
    if (_lastPos.x == 0.0f && _lastPos.y == 0.0f && _lastPos.z == 0.0f) _lastPos = pos;
    Engine::LineRenderer* line = _lineRenderer.Get();
    if (!line || line->PositionCount() >= _vertexLimit || !_activated) return;
    // The first position only seeds _lastPos: with a threshold of 0.1, x = 1 gives distance 0 and
    // no point, 1.05 is dropped, and 1.12 is recorded because it is 0.12 from the seed.
    if (!(Engine::Vector3::Distance(_lastPos, pos) > _distanceThreshold)) return;
    const int count = line->PositionCount() + 1;
    line->SetPositionCount(count);
    line->SetPosition(count - 1, pos + _offsetPos);
    // Stored without the offset, so that distances compare pointer positions with each other.
    _lastPos = pos;
    if (count >= _vertexLimit) OnLimitReached.Invoke();
}

}  // namespace Bramble::Helper
