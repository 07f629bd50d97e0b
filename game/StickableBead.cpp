#include "game/StickableBead.h"

#include <cmath>

#include "game/BeadStick.h"
#include "game/GameFeedback.h"
#include "game/NecklaceGameManager.h"
#include "game/NecklacePath.h"
#include "helper/AudioPool.h"
#include "helper/world/Rotator.h"
#include "platform/core/Random.h"
#include "platform/data/Reflector.h"
#include "platform/path/BezierPath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

using namespace Engine;
using Bramble::Helper::Audio::AudioPool;

int StickableBead::currentVarietyIndex = 0;

namespace {

// The necklace speed is given per frame of a 60 frames-a-second game: a bead advances the path
// travel speed times the physics step every such frame.
constexpr float kReferenceFrameRate = 60.0f;

void PlayClick(float pitch) {
    if (AudioPool* pool = AudioPool::Instance()) pool->PlayClipByName("click", false, 1.0f, pitch);
}

}  // namespace

void StickableBead::Fields(Reflector& r) {
    r.Field("_varietyParent", _varietyParent);
    r.Field("_jumpEndPoint", _jumpEndPoint);
    r.Field("_modelTransform", _modelTransform);
    r.Field("_rotator", _rotator);
    r.Field("_collider", _collider);
    r.Field("_fakeRenderer", _fakeRenderer);
    r.Field("_pathTravelSpeed", _pathTravelSpeed);
    r.Field("_jumpPower", _jumpPower);
    r.Field("_jumpDuration", _jumpDuration);
}

void StickableBead::Setup(float jumpPower, float jumpDuration) {
    _jumpPower = jumpPower;
    _jumpDuration = jumpDuration;
    Transform* varieties = _varietyParent.Get();
    if (!varieties || varieties->ChildCount() == 0) return;
    int count = varieties->ChildCount();
    // The index is shared with beads of other levels; a list of another length may have left it
    // past this one's end.
    int index = ((currentVarietyIndex % count) + count) % count;
    varieties->GetChild(index)->GetGameObject()->SetActive(true);
    currentVarietyIndex = (index + 1) % count;
}

void StickableBead::Jump() {
    if (_jumping) return;
    _jumping = true;
    _jumpCo = StartRoutine(JumpRoutine());
}

Routine StickableBead::JumpRoutine() {
    Transform* t = GetTransform();
    Vector3 end = _jumpEndPoint ? _jumpEndPoint->LocalPosition() : t->LocalPosition();
    co_await Tweens::LocalJump(t, end, _jumpPower, 1, _jumpDuration);
    // Missed: a second, far jump onwards, then gone.
    co_await Tweens::LocalJump(t, t->Forward() * 50.0f, _jumpPower, 1, 1.0f).SetRelative();
    _jumping = false;
    onKill_.Invoke(this);
    Destroy(GetGameObject());
}

void StickableBead::OnTriggerEnter(Collider* other) {
    if (threaded_ || !other || other->GetGameObject()->Name() != "beadStick") return;
    BeadStick* stick = other->GetGameObject()->GetComponentInParent<BeadStick>();
    if (!stick) return;
    ThreadOnto(*stick);
    PlayClick(stick->ClickPitch());
    GameFeedback::Pulse(GameFeedback::Kind::Thread);
}

void StickableBead::ThreadOnto(BeadStick& stick) {
    threaded_ = true;
    if (Collider* c = _collider.Get()) c->SetEnabled(false);
    // On the stick the bead is carried by its parent: its body leaves the simulation until a
    // failure sheds it.
    if (auto* body = GetComponent<Rigidbody>()) body->SetEnabled(false);
    if (Transform* varieties = _varietyParent.Get()) {
        if (auto* spin = varieties->GetGameObject()->GetComponent<Bramble::Helper::World::Rotator>())
            spin->SetEnabled(false);
        varieties->SetLocalEulerAngles({0, 0, 0});
    }
    Transform* t = GetTransform();
    t->SetLocalScale(t->LocalScale() / 1.25f);
    Vector3 place = stick.GetNextBeadLocalPosition();
    Vector3 tip = stick.GetHeadWorldPosition();
    if (_jumpCo) StopRoutine(_jumpCo);
    if (auto* spin = _rotator.Get()) spin->SetEnabled(false);
    if (Transform* model = _modelTransform.Get()) model->SetLocalEulerAngles({0, -180, 0});
    Tweens::Kill(t);
    t->SetParent(stick.GetTransform(), true);
    t->SetPosition(tip);
    Tweens::LocalMove(t, place, 0.1f).SetSpeedBased();
    Flash();
    stick.AddBead(this);
    onAttach_.Invoke(this);
}

void StickableBead::Flash() {
    Renderer* fake = _fakeRenderer.Get();
    if (!fake) return;
    Renderer* model = nullptr;
    if (Transform* m = _modelTransform.Get()) {
        model = m->GetGameObject()->GetComponent<Renderer>();
        // The model's colour lives on the variety showing (the first active renderer below it).
        if (!model) model = m->GetGameObject()->GetComponentInChildren<Renderer>();
    }
    Material* flash = fake->GetMaterial();
    if (model && model != fake && flash) flash->SetColor(model->SharedMaterial()->GetColor());
    GameObject* shell = fake->GetGameObject();
    shell->SetActive(true);
    Transform* st = shell->GetTransform();
    Tweens::Scale(st, st->LocalScale() * 4.0f, 0.2f);
    if (flash) {
        Ref<GameObject> keep(shell);
        RenderTweens::Fade(flash, 0.0f, 0.2f).OnComplete([keep] {
            if (GameObject* o = keep.Get()) o->SetActive(false);
        });
    }
}

void StickableBead::GoToNecklace(BeadStick* stick, float ratio, bool isLast) {
    travelling_ = true;
    StartRoutine(NecklaceRoutine(Ref<BeadStick>(stick), ratio, isLast));
}

Routine StickableBead::NecklaceRoutine(Ref<BeadStick> stick, float ratio, bool isLast) {
    (void)isLast;
    Transform* t = GetTransform();
    // The slide down the stick may still be running: it would fight the moves below.
    Tweens::Kill(t);
    Vector3 tip = stick ? stick->GetHeadWorldPosition() : t->Position();
    co_await Tweens::Move(t, tip, 5.0f).SetSpeedBased();
    co_await WaitForEndOfFrame();
    NecklacePath* holder = NecklacePath::Instance();
    // Held by handle: the path belongs to the level, which may go while the bead is on its way.
    Ref<BezierPath> path(holder ? holder->GetPath() : nullptr);
    t->SetParent(nullptr, true);
    GameObject* objectHolder = GameObject::Find("Object Holder");
    if (path) {
        // On the way it takes the size it will have on the necklace, so that it does not jump to it
        // when it arrives.
        if (objectHolder) Tweens::Scale(t, objectHolder->GetTransform()->LossyScale(), 0.35f);
        co_await Tweens::Move(t, path->GetPointAtDistance(0, EndOfPathRule::Clamp), 0.35f);
        PlayClick(Random::Range(0.9f, 1.1f));
        if (Transform* model = _modelTransform.Get()) model->SetLocalEulerAngles({0, -135, 0});
        float goal = path ? path->Length() * ratio : 0.0f;
        float speed = _pathTravelSpeed * Time::FixedDeltaTime() * kReferenceFrameRate;
        float d = 0;
        while (d < goal && path) {
            d = std::min(goal, d + speed * Time::DeltaTime());
            Vector3 p;
            Quaternion q;
            path->SampleAtDistance(d, EndOfPathRule::Clamp, &p, nullptr, &q);
            t->SetPositionAndRotation(p, q);
            co_await WaitForEndOfFrame();
        }
    }
    if ((objectHolder = GameObject::Find("Object Holder"))) {
        t->SetParent(objectHolder->GetTransform(), true);
        t->SetLocalScale({1, 1, 1});
    }
    travelling_ = false;
    if (BeadStick* s = stick.Get()) s->BeadArrived(this);
}
