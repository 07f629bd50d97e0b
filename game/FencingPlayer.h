// FencingPlayer: the runner. It runs straight ahead once the run has started, holds the bead stick
// in its right hand and answers drags: in the vertical mode a vertical drag tilts the stick, in the
// horizontal mode a horizontal drag moves the runner sideways. The trigger volumes of the level
// switch its mode and the bead thrower, lengthen the stick, start tutorial hints, fail the run
// (obstacles) or finish it; each volume acts once in a run.
#pragma once

#include <string_view>
#include <vector>

#include "game/PlayerMode.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace Engine {
class Collider;
class Finger;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace Engine
namespace Bramble::Helper::TPS {
class SimpleClipAnimator;
}
namespace Bramble::Helper {
class FBIKAnimator;
}
class BeadStick;
class StickableBead;

class FencingPlayer : public Engine::Component {
public:
    // How far the stick tilts: raised to 70 degrees, lowered to 5 (negative is up).
    static constexpr float kMinTilt = -70.0f;
    static constexpr float kMaxTilt = 5.0f;
    // How far a failure throws the runner back from what it ran into, in metres.
    static constexpr float kFailBounce = 1.3f;

    void Fields(Engine::Reflector& r) override;

    // Plays the named clip, then sets its speed.
    void PlayAnimation(std::string_view animationName, float animationSpeed);
    // Shows or hides the stick.
    void SetStickActive(bool value);
    // Throws one bead (the bead thrower's bursts).
    void ThrowBead(float jumpPower, float jumpDuration);
    // Hangs the threaded beads under `parent`.
    void AttachBeads(Engine::Transform* parent);
    // Stops and falls.
    void Fail();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider* other) override;

    PlayerMode GetPlayerMode() const { return _playerMode; }
    bool IsHolding() const { return _holding; }
    bool CanAct() const { return _canAct; }
    float ForwardSpeed() const { return _forwardSpeed; }
    float SwerveSpeed() const { return _swerveSpeed; }
    float ClampX() const { return _clampX; }
    float HandRotateSpeed() const { return _handRotateSpeed; }
    BeadStick* GetStick() const;
    Engine::Transform* GetLocalMover() const { return _localMover.Get(); }
    Engine::Transform* GetHandPivot() const { return _handSwordPlaceRotateParent.Get(); }
    // The stick's tilt about the pivot's X axis, in degrees in (-180, 180]: negative is up.
    float StickTilt() const;
    // Beads thrown and still flying.
    const std::vector<Engine::Ref<StickableBead>>& ThrownBeads() const { return _throwedBeadList; }

private:
    void HandleFingerDown(const Engine::Finger& finger);
    void HandleFingerUp(const Engine::Finger& finger);
    void HandleFingerUpdate(const Engine::Finger& finger);
    void MoveForward();
    void Swerve(float x);
    void ClampSwerve();
    void RotateHand(float y);
    void ClampHand();
    void UpdateIKHands();
    void ExtendStick();
    void HandleBeadAttach(StickableBead* bead);
    void HandleBeadKill(StickableBead* bead);
    void ForgetBead(StickableBead* bead);
    bool RunActive() const;
    bool RunFailed() const;

    Engine::Ref<Bramble::Helper::TPS::SimpleClipAnimator> _animator;
    Engine::Ref<Bramble::Helper::FBIKAnimator> _fbikAnimator;
    Engine::Ref<Engine::Transform> _localMover;
    Engine::Ref<Engine::Transform> _handSwordPlace;
    Engine::Ref<Engine::Transform> _handSwordPlaceRotateParent;
    float _forwardSpeed = 1.0f;
    float _swerveSpeed = 0.0f;
    float _clampX = 2.0f;
    float _handRotateSpeed = 1.0f;
    Engine::Ref<BeadStick> _stick;
    Engine::Ref<StickableBead> _sourceBead;
    Engine::Ref<Engine::ParticleSystem> _modeParticle;
    std::vector<Engine::Ref<StickableBead>> _throwedBeadList;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    bool _holding = false;
    bool _canAct = true;
    PlayerMode _playerMode = PlayerMode::VerticalSwerve;

    int heldFinger_ = -1;
    float tilt_ = 0.0f;
    bool subscribed_ = false;
    // The volumes that have acted in this run: the runner's body and its stick are two shapes of one
    // body, so a volume they both pass through is entered twice.
    std::vector<Engine::ObjectId> usedVolumes_;
};
