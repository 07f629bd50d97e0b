#include "game/BeadStick.h"

#include <algorithm>

#include "game/GameLayers.h"
#include "game/NecklaceGameManager.h"
#include "game/StickableBead.h"
#include "platform/core/Random.h"
#include "platform/data/Reflector.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

using namespace Engine;

namespace {

// Catches closer together than this make a run whose clicks climb in pitch.
constexpr double kChainSeconds = 0.8;
// Where a failure's push on the shed beads comes from: this far under the middle of the beads, and
// up to this far to either side.
constexpr float kShedPushDepth = 0.6f;
constexpr float kShedPushSpread = 0.5f;

}  // namespace

void BeadStick::Fields(Reflector& r) {
    r.Field("_modelParent", _modelParent);
    r.Field("_beadTopCollider", _beadTopCollider);
    r.Field("_extendParticle", _extendParticle);
    r.Field("_localStartBeadPoint", _localStartBeadPoint);
    r.Field("_localOffsetBeadPoint", _localOffsetBeadPoint);
    r.Field("_extendAmount", _extendAmount);
}

void BeadStick::AddBead(StickableBead* bead) {
    if (bead) _beadList.emplace_back(bead);
}

void BeadStick::RemoveBead(StickableBead* bead) {
    auto it = std::find(_beadList.begin(), _beadList.end(), Ref<StickableBead>(bead));
    if (it != _beadList.end()) _beadList.erase(it);
}

int BeadStick::BeadCount() const {
    return int(_beadList.size());
}

Vector3 BeadStick::GetNextBeadLocalPosition() const {
    Vector3 o = _localOffsetBeadPoint ? _localOffsetBeadPoint->LocalPosition() : Vector3::zero();
    Vector3 s = _localStartBeadPoint ? _localStartBeadPoint->LocalPosition() : Vector3::zero();
    return o + (o - s) * float(_beadList.size());
}

Vector3 BeadStick::GetHeadWorldPosition() const {
    return _beadTopCollider ? _beadTopCollider->Position() : GetTransform()->Position();
}

float BeadStick::Length() const {
    return _modelParent ? _modelParent->LocalScale().y : 0.0f;
}

void BeadStick::Extend() {
    if (Transform* model = _modelParent.Get()) {
        Vector3 s = model->LocalScale();
        s.y += _extendAmount;
        model->SetLocalScale(s);
    }
    if (ParticleSystem* fx = _extendParticle.Get()) fx->Play();
}

void BeadStick::AttachBeads(Transform* parent) {
    for (const Ref<StickableBead>& bead : _beadList)
        if (StickableBead* b = bead.Get()) b->GetTransform()->SetParent(parent, true);
}

void BeadStick::RemoveLastBead() {
    // The push comes from the stick, so that the beads scatter away from it (a push centred on each
    // bead would have no direction and move nothing): from under the middle of the threaded beads,
    // so that they burst upwards and along both ways; a push from a point on their line would shoot
    // them off along it in a column. Each bead's push is from a little to one side or the other.
    Vector3 middle = GetTransform()->Position();
    int counted = 0;
    for (const Ref<StickableBead>& bead : _beadList)
        if (StickableBead* b = bead.Get()) {
            middle = counted ? middle + b->GetTransform()->Position() : b->GetTransform()->Position();
            ++counted;
        }
    if (counted) middle = middle / float(counted);
    const Vector3 centre = middle - Vector3{0, kShedPushDepth, 0};
    // The stick falls at the same moment: threaded on it, the beads overlap it.
    GameLayers::SeparateStickAndBeads();
    for (size_t i = _beadList.size(); i-- > 0;) {
        StickableBead* bead = _beadList[i].Get();
        if (!bead) continue;
        GameObject* o = bead->GetGameObject();
        Transform* t = o->GetTransform();
        // Its slide down the stick would keep moving it under the physics.
        Tweens::Kill(t);
        Destroy(bead);
        Rigidbody* body = o->GetComponent<Rigidbody>();
        if (!body) body = o->AddComponent<Rigidbody>();
        body->SetEnabled(true);
        body->SetUseGravity(true);
        body->SetIsKinematic(false);
        SphereCollider* ball = o->GetComponent<SphereCollider>();
        if (!ball) ball = o->AddComponent<SphereCollider>();
        ball->SetEnabled(true);
        ball->SetIsTrigger(false);
        t->SetParent(nullptr, true);
        body->SetVelocity(Vector3::zero());
        Vector3 side{Random::Range(-kShedPushSpread, kShedPushSpread), 0,
                     Random::Range(-kShedPushSpread, kShedPushSpread) * 0.5f};
        body->AddExplosionForce(0.5f, centre + side, 15.0f);
        body->AddTorque({float(Random::Range(-25, 25)), 0, 0});
    }
    _beadList.clear();
}

void BeadStick::ThrowBeadsToPath() {
    // Detached from the list first: a bead that arrives at once must find the count complete.
    std::vector<Ref<StickableBead>> beads;
    beads.swap(_beadList);
    std::erase_if(beads, [](const Ref<StickableBead>& b) { return !b; });
    int n = int(beads.size());
    travelling_ = n;
    for (int k = 0; k < n; ++k) {
        // From the tip inwards: the bead threaded last goes all the way round.
        StickableBead* bead = beads[size_t(n - 1 - k)].Get();
        bead->GoToNecklace(this, float(n - k) / float(n), k == n - 1);
    }
}

void BeadStick::BeadArrived(StickableBead*) {
    if (travelling_ <= 0) return;
    if (--travelling_ > 0) return;
    if (GameObject* o = GameObject::Find("NecklaceGameManager"))
        if (auto* director = o->GetComponent<NecklaceGameManager>()) director->CameraMovement();
}

float BeadStick::ClickPitch() {
    double now = Time::SinceStartAsDouble();
    chain_ = now - lastCatch_ <= kChainSeconds ? std::min(chain_ + 1, 6) : 0;
    lastCatch_ = now;
    return Random::Range(0.9f, 1.1f) + 0.05f * float(chain_);
}
