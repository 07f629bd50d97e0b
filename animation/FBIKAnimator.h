#pragma once
// FBIKAnimator: poses a character's hands, feet, body and gaze through target objects instead of
// bones. When created it makes one target per effector where the effector's bone is, hangs it under
// the character (the solver's object) and binds the effector to it; moving or turning a target (by
// tween) then moves the limb, and tweening an effector's weight blends between the clips and the
// IK pose. Weight tweens belong to this animator's object and end with it.

#include "platform/core/Ref.h"
#include "platform/ik/BipedIK.h"
#include "platform/ik/HandPoser.h"
#include "platform/ik/LookAtIK.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace Bramble::Helper {

class FBIKAnimator : public Engine::Component {
public:
    // Editor-set fields: "_fbik", "_lookAtIK", "_rightHandPoser", "_leftHandPoser".
    void Fields(Engine::Reflector& r) override;

    void MoveAimTo(Engine::Vector3 position, float duration, bool relative);
    void LocalMoveLeftHandTo(Engine::Vector3 position, float duration, bool relative);
    void LocalMoveRightHandTo(Engine::Vector3 position, float duration, bool relative);
    void LocalMoveLeftFootTo(Engine::Vector3 position, float duration, bool relative);
    void LocalMoveRightFootTo(Engine::Vector3 position, float duration, bool relative);
    void LocalMoveLeftHandBack(float duration);
    void LocalMoveRightHandBack(float duration);
    void LocalMoveLeftFootBack(float duration);
    void LocalMoveRightFootBack(float duration);
    void LocalRotateRightHandTo(Engine::Quaternion rotation, float duration, bool relative);
    void LocalRotateLeftFootTo(Engine::Quaternion rotation, float duration, bool relative);
    void LocalRotateRightFootTo(Engine::Quaternion rotation, float duration, bool relative);
    void LocalRotateLeftFootBack(float duration);
    void LocalRotateRightFootBack(float duration);
    void SqueezeHand(bool rightHand, float duration);
    void LeaveHand(bool rightHand, float duration);
    void SetAimIKWeight(float weight, float duration);
    void SetRightHandPositionWeight(float weight, float duration);
    void SetLeftHandPositionWeight(float weight, float duration);
    void SetRightHandRotationWeight(float weight, float duration);
    void SetLeftHandRotationWeight(float weight, float duration);
    void SetRightFootRotationWeight(float weight, float duration);
    void SetRightFootPositionWeight(float weight, float duration);
    void SetLeftFootRotationWeight(float weight, float duration);
    void SetLeftFootPositionWeight(float weight, float duration);
    void SetSpinePositionWeight(float weight, float duration);
    Engine::Transform* GetLeftFootBoneTransform() const;
    Engine::Transform* GetRightFootBoneTransform() const;
    Engine::Transform* GetRightHandTargetTransform() const { return _rightHandTarget.Get(); }
    Engine::Transform* GetAimTargetTransform() const { return _aimTarget.Get(); }

    void SetSolvers(Engine::BipedIK* fbik, Engine::LookAtIK* lookAt, Engine::HandPoser* right,
                    Engine::HandPoser* left);

    void Awake() override;

    // The body effector's target (public, as callers move it).
    Engine::Ref<Engine::Transform> SpineTarget;

private:
    Engine::Transform* MakeTarget(const char* name, Engine::Transform* bone, bool copyRotation);
    Engine::Tween EffectorWeight(Engine::BipedEffector which, bool position, float to, float duration);
    void Move(Engine::Transform* t, Engine::Vector3 to, float duration, bool relative);
    void Rotate(Engine::Transform* t, Engine::Quaternion to, float duration, bool relative);

    Engine::Ref<Engine::BipedIK> _fbik;
    Engine::Ref<Engine::LookAtIK> _lookAtIK;
    Engine::Ref<Engine::HandPoser> _rightHandPoser, _leftHandPoser;
    Engine::Ref<Engine::Transform> _rightHandTarget, _leftHandTarget, _rightFootTarget, _leftFootTarget,
        _aimTarget;
    Engine::Vector3 _rightHandFirstPosition, _leftHandFirstPosition, _rightFootFirstPosition,
        _leftFootFirstPosition, _spineFirstPosition;
    Engine::Quaternion _rightFootFirstRotation, _leftFootFirstRotation;
    Engine::Tween _rightHandPositionTweenWeight, _leftHandPositionTweenWeight;
    bool made_ = false;
};

}  // namespace Bramble::Helper
