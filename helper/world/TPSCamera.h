#pragma once
// TPSCamera: a camera that follows a target at a fixed offset on chosen world axes (an axis that
// does not follow keeps the camera's own coordinate), jumping there or closing a share of the way
// each frame. The offset is taken from where camera and target stand on the first frame. One per
// scene.

#include "helper/LocalSingleton.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Transform.h"

namespace Bramble::Helper::TPS {

class TPSCamera : public LocalSingleton<TPSCamera> {
public:
    // "_smooth", "_smoothSpeed", "_followX", "_followY", "_followZ", "_target", "_offset", "_active".
    void Fields(Engine::Reflector& r) override;

    // Camera position minus target position, from where they stand now; nothing without a target.
    void UpdateOffset();
    // None of the setters recomputes anything: a new target keeps the old offset.
    void SetTarget(Engine::Transform* target) { _target = target; }
    Engine::Transform* GetTarget() const { return _target.Get(); }
    void SetOffset(Engine::Vector3 offset) { _offset = offset; }
    Engine::Vector3 Offset() const { return _offset; }
    void SetActive(bool active) { _active = active; }
    void SetFollow(bool x, bool y, bool z) {
        _followX = x;
        _followY = y;
        _followZ = z;
    }
    // Smoothed, the camera closes smoothSpeed x frame time of the remaining way each frame.
    void SetSmooth(bool smooth, float smoothSpeed) {
        _smooth = smooth;
        _smoothSpeed = smoothSpeed;
    }

    void Start() override;
    // After the frame's moves and animation, so that it sees where the target ends up this frame.
    void LateUpdate() override;

private:
    bool _smooth = false;
    float _smoothSpeed = 0.0f;
    bool _followX = false;
    bool _followY = false;
    bool _followZ = false;
    Engine::Ref<Engine::Transform> _target;
    Engine::Vector3 _offset;
    bool _active = true;
};

}  // namespace Bramble::Helper::TPS
