#pragma once
// LineOnPlane: draws the path of the pointer on a plane: a polyline that takes the positions a
// MouseOnPlane reports, each more than a threshold from the last, up to a vertex limit (then it
// tells its listeners once and stops growing until cleared).

#include <vector>

#include "helper/world/MouseOnPlane.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Component.h"

namespace Bramble::Helper {

class LineOnPlane : public Engine::Component {
public:
    // "_lineRenderer", "_mouseOnPlane", "_distanceThreshold", "_vertexLimit", "_offsetPos", "_activated".
    void Fields(Engine::Reflector& r) override;

    void Setup(Engine::LineRenderer* line, MouseOnPlane* source, float distanceThreshold = 0.1f,
               int vertexLimit = 50, Engine::Vector3 offsetPos = {}) {
        _lineRenderer = line;
        _mouseOnPlane = source;
        _distanceThreshold = distanceThreshold;
        _vertexLimit = vertexLimit;
        _offsetPos = offsetPos;
    }
    void SetActive(bool active) { _activated = active; }
    // Every point of the line, in order.
    std::vector<Engine::Vector3> GetPositions() const;
    // Empties the line; the next point is still measured from the last recorded position.
    void Clear();

    Engine::Event<> OnLimitReached;

    // The handler on the MouseOnPlane's OnMouseUpdate.
    void MouseOnPlane_OnMouseUpdate(Engine::Vector3 pos);

    // Listens to the MouseOnPlane from the first frame until it is destroyed.
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::LineRenderer> _lineRenderer;
    Engine::Ref<MouseOnPlane> _mouseOnPlane;
    float _distanceThreshold = 0.1f;
    int _vertexLimit = 50;
    Engine::Vector3 _offsetPos;
    Engine::Vector3 _lastPos;
    bool _activated = false;
    Engine::Ref<MouseOnPlane> _listeningTo;
};

}  // namespace Bramble::Helper
