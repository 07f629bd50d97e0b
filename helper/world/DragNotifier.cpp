/*
 * A press opens the drag, Update measures each frame's step while _holding is set, and release and
 * disabling both close it through Finish.
 */
#include "helper/world/DragNotifier.h"

#include "helper/GameUtility.h"
#include "platform/data/Reflector.h"

using Bramble::Helper::GameUtility;

void DragNotifier::Fields(Engine::Reflector& r) {
    r.Field("_thresholdMagnitude", _thresholdMagnitude);
}

void DragNotifier::OnMouseDown() {
    if (_holding) return;
    _holding = true;
    _lastPosition = GameUtility::MouseWorldPosition(0);
    OnDragStarted.Invoke();
}

void DragNotifier::Update() {
    if (!_holding) return;
    const Engine::Vector3 p = GameUtility::MouseWorldPosition(0);
    const Engine::Vector3 delta = p - _lastPosition;
    // Moved on even when the step is dropped: with a threshold of 0.5, steps of 0.3 are never
    // reported, however many follow.
    _lastPosition = p;
    if (delta.Magnitude() >= _thresholdMagnitude) OnDrag.Invoke(delta);
}

void DragNotifier::OnMouseUp() {
    Finish();
}

void DragNotifier::OnDisable() {
    Finish();
}

void DragNotifier::Finish() {
    // Whichever of release and disabling comes second finds _holding false, so the end is raised
    // once per drag.
    if (!_holding) return;
    _holding = false;
    OnDragFinished.Invoke();
}
