/*
 * Drives the right hand in two parts: the cycler's current clip decides the IK weights and whether
 * the stick shows, and a sine wave moves the pivot. The hand's target is then copied from the
 * grip, so the solver has a fresh goal each frame, even while the weights are fading out.
 */
#include "animation/StickHoldDemo.h"

#include <algorithm>
#include <cmath>

#include "platform/data/Reflector.h"
#include "platform/time/Time.h"

namespace Bramble::Helper {

using namespace Engine;

void StickHoldDemo::Fields(Reflector& r) {
    r.Field("_fbik", _fbik);
    r.Field("_cycler", _cycler);
    r.Field("_pivot", _pivot);
    r.Field("_grip", _grip);
    r.Field("_stick", _stick);
    r.Field("_letGoDuring", _letGoDuring);
    r.Field("_swing", _swing);
    r.Field("_restTilt", _restTilt);
    r.Field("_lift", _lift);
    r.Field("_period", _period);
}

void StickHoldDemo::SetUp(FBIKAnimator* fbik, ClipCycler* cycler, Transform* pivot, Transform* grip,
                          GameObject* stick, std::vector<std::string> letGoDuring) {
    _fbik = fbik;
    _cycler = cycler;
    _pivot = pivot;
    _grip = grip;
    _stick = stick;
    _letGoDuring = std::move(letGoDuring);
}

void StickHoldDemo::Update() {
    FBIKAnimator* fbik = _fbik.Get();
    Transform* pivot = _pivot.Get();
    Transform* grip = _grip.Get();
    if (!fbik || !pivot || !grip) return;
    const ClipCycler* cycler = _cycler.Get();
    const std::string& clip = cycler ? cycler->Playing() : std::string();
    const bool hold = std::find(_letGoDuring.begin(), _letGoDuring.end(), clip) == _letGoDuring.end();
    // Acts only on a change, since starting the 0.2 s fades every frame would keep restarting
    // them.
    if (hold != holding_) {
        holding_ = hold;
        const float to = hold ? 1.0f : 0.0f;
        fbik->SetRightHandPositionWeight(to, 0.2f);
        fbik->SetRightHandRotationWeight(to, 0.2f);
        if (GameObject* stick = _stick.Get()) stick->SetActive(hold);
    }
    // The rest place is read once, before the first move; reading it later would add the lift to
    // itself.
    if (!placed_) {
        placed_ = true;
        rest_ = pivot->LocalPosition();
    }
    // The phase is a fraction of a cycle: with a period of 2.4 s, 0.6 s brings it to 0.25, where
    // the wave is 1, the pivot is 0.1 up and the tilt is -55 degrees.
    if (_period > 0) phase_ = std::fmod(phase_ + Time::DeltaTime() / _period, 1.0f);
    const float wave = std::sin(6.2831853f * phase_);
    pivot->SetLocalPosition(rest_ + Vector3{0, _lift * wave, 0});
    pivot->SetLocalEulerAngles({_restTilt - _swing * wave, 0, 0});
    // Comes after the pivot's move, so that a grip carried by the pivot gives this frame's pose.
    if (Transform* target = fbik->GetRightHandTargetTransform()) {
        target->SetPosition(grip->Position());
        target->SetRotation(grip->Rotation());
    }
}

}  // namespace Bramble::Helper
