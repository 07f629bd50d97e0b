#pragma once
// DragNotifier: reports a drag that began with a press on its object's collider: the start, the
// pointer's movement on the z = 0 plane every frame (movements shorter than the threshold are
// dropped, not added up), and the end when that press is released, wherever the pointer then is.

#include "platform/core/Event.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

class DragNotifier : public Engine::Component {
public:
    // "_thresholdMagnitude".
    void Fields(Engine::Reflector& r) override;

    void SetThresholdMagnitude(float value) { _thresholdMagnitude = value; }
    bool IsHolding() const { return _holding; }

    Engine::Event<> OnDragStarted;
    Engine::Event<> OnDragFinished;
    // The pointer's movement since the previous frame (z is always 0).
    Engine::Event<Engine::Vector3> OnDrag;

    void OnMouseDown() override;
    void Update() override;
    void OnMouseUp() override;
    // Switched off while held, it would never see the release: the drag ends here instead.
    void OnDisable() override;

private:
    void Finish();

    float _thresholdMagnitude = 0.0f;
    bool _holding = false;
    Engine::Vector3 _lastPosition;
};
