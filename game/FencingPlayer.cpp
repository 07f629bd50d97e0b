#include "game/FencingPlayer.h"

#include <algorithm>
#include <string>

#include "animation/FBIKAnimator.h"
#include "animation/SimpleClipAnimator.h"
#include "game/BeadStick.h"
#include "game/BeadThrower.h"
#include "game/CollectibleStick.h"
#include "game/GameManager.h"
#include "game/ModeChanger.h"
#include "game/NecklaceGameManager.h"
#include "game/StickableBead.h"
#include "game/ThrowerSwitcher.h"
#include "helper/AudioPool.h"
#include "helper/GameUtility.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Reflector.h"
#include "platform/input/Finger.h"
#include "platform/input/Fingers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

using namespace Engine;
using Bramble::Helper::GameUtility;
using Bramble::Helper::Audio::AudioPool;

void FencingPlayer::Fields(Reflector& r) {
    r.Field("_animator", _animator);
    r.Field("_fbikAnimator", _fbikAnimator);
    r.Field("_localMover", _localMover);
    r.Field("_handSwordPlace", _handSwordPlace);
    r.Field("_handSwordPlaceRotateParent", _handSwordPlaceRotateParent);
    r.Field("_forwardSpeed", _forwardSpeed);
    r.Field("_swerveSpeed", _swerveSpeed);
    r.Field("_clampX", _clampX);
    r.Field("_handRotateSpeed", _handRotateSpeed);
    r.Field("_stick", _stick);
    r.Field("_sourceBead", _sourceBead);
    r.Field("_modeParticle", _modeParticle);
}

BeadStick* FencingPlayer::GetStick() const {
    return _stick.Get();
}

void FencingPlayer::Start() {
    _rigidbody = GetComponent<Rigidbody>();
    if (Rigidbody* body = _rigidbody.Get()) body->SetIsKinematic(true);
    PlayAnimation("Idle", 1);
    if (Bramble::Helper::FBIKAnimator* ik = _fbikAnimator.Get()) {
        ik->SetRightHandPositionWeight(1, 0.1f);
        ik->SetRightHandRotationWeight(1, 0.1f);
    }
    Fingers::OnFingerDown().Add(this, &FencingPlayer::HandleFingerDown);
    Fingers::OnFingerUp().Add(this, &FencingPlayer::HandleFingerUp);
    Fingers::OnFingerUpdate().Add(this, &FencingPlayer::HandleFingerUpdate);
    subscribed_ = true;
    UpdateIKHands();
    if (StickableBead* source = _sourceBead.Get()) source->GetGameObject()->SetActive(false);
}

void FencingPlayer::OnDestroy() {
    if (subscribed_ && World::CurrentOrNull()) {
        Fingers::OnFingerDown().Remove(this, &FencingPlayer::HandleFingerDown);
        Fingers::OnFingerUp().Remove(this, &FencingPlayer::HandleFingerUp);
        Fingers::OnFingerUpdate().Remove(this, &FencingPlayer::HandleFingerUpdate);
    }
    subscribed_ = false;
    for (const Ref<StickableBead>& b : _throwedBeadList)
        if (StickableBead* bead = b.Get()) {
            bead->OnAttach().Remove(this, &FencingPlayer::HandleBeadAttach);
            bead->OnKill().Remove(this, &FencingPlayer::HandleBeadKill);
        }
    _throwedBeadList.clear();
}

void FencingPlayer::PlayAnimation(std::string_view animationName, float animationSpeed) {
    if (auto* a = _animator.Get()) {
        a->PlayAnimation(std::string(animationName));
        a->SetSpeed(animationSpeed);
    }
}

void FencingPlayer::SetStickActive(bool value) {
    if (BeadStick* stick = _stick.Get()) stick->GetGameObject()->SetActive(value);
}

void FencingPlayer::AttachBeads(Transform* parent) {
    if (BeadStick* stick = _stick.Get()) stick->AttachBeads(parent);
}

bool FencingPlayer::RunActive() const {
    GameManager* game = GameManager::Instance();
    return game && game->isStarted && !game->isFinish;
}

bool FencingPlayer::RunFailed() const {
    GameManager* game = GameManager::Instance();
    return game && game->isFinish;
}

// ---- fingers ----------------------------------------------------------------------------------

void FencingPlayer::HandleFingerDown(const Finger& finger) {
    // One finger drives the drag; a second one neither doubles it nor takes it over.
    if (_holding) return;
    _holding = true;
    heldFinger_ = finger.Index();
}

void FencingPlayer::HandleFingerUp(const Finger& finger) {
    if (!_holding || finger.Index() != heldFinger_) return;
    _holding = false;
    heldFinger_ = -1;
    // A finger still down carries the drag on.
    for (const Finger& other : Fingers::GetFingers())
        if (!other.Up() && other.Index() != finger.Index()) {
            _holding = true;
            heldFinger_ = other.Index();
            break;
        }
}

void FencingPlayer::HandleFingerUpdate(const Finger& finger) {
    if (!_holding || finger.Index() != heldFinger_) return;
    if (_playerMode == PlayerMode::VerticalSwerve)
        RotateHand(finger.ScaledDelta().y);
    else
        Swerve(finger.ScaledDelta().x);
}

// ---- moving -----------------------------------------------------------------------------------

void FencingPlayer::Update() {
    MoveForward();
    // The grip moves with the model while it turns at the start; the hand follows it each frame.
    UpdateIKHands();
}

void FencingPlayer::MoveForward() {
    if (!RunActive()) return;
    // The body is kinematic and carried by its transform every frame: velocity on a dynamic body
    // moves it only at the physics steps (50 a second), which judders against a 60 frames a second
    // picture, while the triggers see the transform at every step either way.
    GetTransform()->Translate({0, 0, _forwardSpeed * Time::DeltaTime()}, Space::World);
}

void FencingPlayer::Swerve(float x) {
    if (!_canAct) return;
    Transform* mover = _localMover.Get();
    if (!mover) return;
    if (RunActive()) mover->Translate({_swerveSpeed * x, 0, 0}, Space::Self);
    ClampSwerve();
}

void FencingPlayer::ClampSwerve() {
    Transform* mover = _localMover.Get();
    if (!mover) return;
    Vector3 p = mover->LocalPosition();
    p.x = std::clamp(p.x, -_clampX, _clampX);
    mover->SetLocalPosition(p);
}

void FencingPlayer::RotateHand(float y) {
    if (!_canAct) return;
    Transform* pivot = _handSwordPlaceRotateParent.Get();
    if (!pivot) return;
    // The turn is added to the tilt as an angle, not to the rotation: read back from a rotation,
    // a tilt past 90 degrees comes out as a smaller one with the stick turned round (a fast drag
    // would flip the stick over the runner's head).
    tilt_ = StickTilt() - _handRotateSpeed * y;
    ClampHand();
    UpdateIKHands();
}

void FencingPlayer::ClampHand() {
    Transform* pivot = _handSwordPlaceRotateParent.Get();
    if (!pivot) return;
    Vector3 e = pivot->LocalEulerAngles();
    e.x = GameUtility::ClampAngle(std::clamp(tilt_, kMinTilt, kMaxTilt), kMinTilt, kMaxTilt);
    pivot->SetLocalEulerAngles(e);
}

float FencingPlayer::StickTilt() const {
    Transform* pivot = _handSwordPlaceRotateParent.Get();
    if (!pivot) return 0.0f;
    float x = pivot->LocalEulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
}

void FencingPlayer::UpdateIKHands() {
    Bramble::Helper::FBIKAnimator* ik = _fbikAnimator.Get();
    Transform* grip = _handSwordPlace.Get();
    if (!ik || !grip) return;
    if (Transform* target = ik->GetRightHandTargetTransform()) {
        target->SetPosition(grip->Position());
        target->SetEulerAngles(grip->EulerAngles());
    }
}

void FencingPlayer::ExtendStick() {
    BeadStick* stick = _stick.Get();
    if (!stick) return;
    // A swell still running from the pick-up before ends first: it would put back the length it
    // started from.
    Transform* model = stick->GetModel();
    if (model) Tweens::Complete(model);
    stick->Extend();
    // The new length swells through the stick for a moment, so that the pick-up is felt.
    if (model) Tweens::PunchScale(model, {0.7f, 0, 0.7f}, 0.35f, 6);
}

// ---- beads ------------------------------------------------------------------------------------

void FencingPlayer::ThrowBead(float jumpPower, float jumpDuration) {
    StickableBead* source = _sourceBead.Get();
    if (!source) return;
    StickableBead* bead = Instantiate(source, source->GetTransform()->Parent());
    if (!bead) return;
    bead->Setup(jumpPower, jumpDuration);
    bead->GetGameObject()->SetActive(true);
    bead->Jump();
    bead->OnKill().Add(this, &FencingPlayer::HandleBeadKill);
    bead->OnAttach().Add(this, &FencingPlayer::HandleBeadAttach);
    _throwedBeadList.emplace_back(bead);
}

void FencingPlayer::ForgetBead(StickableBead* bead) {
    auto it = std::find(_throwedBeadList.begin(), _throwedBeadList.end(), Ref<StickableBead>(bead));
    if (it != _throwedBeadList.end()) _throwedBeadList.erase(it);
}

void FencingPlayer::HandleBeadAttach(StickableBead* bead) {
    ForgetBead(bead);
    bead->OnAttach().Remove(this, &FencingPlayer::HandleBeadAttach);
}

void FencingPlayer::HandleBeadKill(StickableBead* bead) {
    ForgetBead(bead);
    bead->OnKill().Remove(this, &FencingPlayer::HandleBeadKill);
}

// ---- trigger volumes --------------------------------------------------------------------------

void FencingPlayer::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* volume = other->GetGameObject();
    ObjectId id = volume->Id();
    if (std::find(usedVolumes_.begin(), usedVolumes_.end(), id) != usedVolumes_.end()) return;

    if (auto* changer = volume->GetComponent<ModeChanger>()) {
        usedVolumes_.push_back(id);
        _playerMode = changer->GetPlayerMode();
        if (AudioPool* pool = AudioPool::Instance()) pool->PlayClipByName("mode", false, 0.5f, 1.0f);
        if (ParticleSystem* fx = _modeParticle.Get()) fx->Play();
        Log::Info(std::string("control mode: ") +
                  (_playerMode == PlayerMode::VerticalSwerve ? "vertical" : "horizontal"));
        return;
    }
    if (auto* switcher = volume->GetComponent<ThrowerSwitcher>()) {
        usedVolumes_.push_back(id);
        bool on = switcher->GetActivateValue();
        if (BeadThrower* thrower = BeadThrower::Instance()) thrower->SetThrowerActive(on);
        if (on)
            if (Transform* mover = _localMover.Get()) Tweens::LocalMoveX(mover, 0.0f, 0.25f);
        return;
    }
    if (volume->GetComponent<CollectibleStick>() && !RunFailed()) {
        usedVolumes_.push_back(id);
        if (AudioPool* pool = AudioPool::Instance())
            pool->PlayClipByName("pop", false, 0.5f, Random::Range(0.9f, 1.1f));
        ExtendStick();
        Destroy(volume);
        return;
    }
    if (volume->Name() == "FinishLine") {
        usedVolumes_.push_back(id);
        _canAct = false;
        _forwardSpeed = 0;
        if (auto* a = _animator.Get()) a->PlayAnimation("Idle");
        // No bead is thrown past the finish line: they would fall on the finale.
        if (BeadThrower* thrower = BeadThrower::Instance()) thrower->SetThrowerActive(false);
        if (BeadStick* stick = _stick.Get()) stick->ThrowBeadsToPath();
        if (NecklaceGameManager* director = NecklaceGameManager::Instance()) director->Finish();
        if (GameManager* game = GameManager::Instance()) game->Finish();
        return;
    }
    if (volume->CompareTag("Obstacle") && !RunFailed()) {
        usedVolumes_.push_back(id);
        if (GameManager* game = GameManager::Instance()) game->ObstacleDetection();
        return;
    }
    const std::string& name = volume->Name();
    if (name == "VerticalTutorialTrigger" || name == "HorizontalTutorialTrigger") {
        usedVolumes_.push_back(id);
        if (GameObject* o = GameObject::Find("NecklaceGameManager"))
            if (auto* director = o->GetComponent<NecklaceGameManager>())
                director->EnableTutorial(name == "VerticalTutorialTrigger" ? "Vertical" : "Horizontal");
    }
}

void FencingPlayer::Fail() {
    if (Rigidbody* body = _rigidbody.Get()) body->SetIsKinematic(true);
    _handRotateSpeed = 0.01f;
    _forwardSpeed = 0;
    _swerveSpeed = 0;
    PlayAnimation("Fall", 1);
    // It bounces back off what it ran into, so that it falls in front of it rather than into it.
    Transform* t = GetTransform();
    Tweens::Kill(t);
    Tweens::Move(t, t->Position() - Vector3{0, 0, kFailBounce}, 0.3f);
    // The stick drops out of the hand: the hand lets go of where it was held, or the arm would stay
    // raised to it while the body falls.
    if (Bramble::Helper::FBIKAnimator* ik = _fbikAnimator.Get()) {
        ik->SetRightHandPositionWeight(0, 0.2f);
        ik->SetRightHandRotationWeight(0, 0.2f);
    }
}
