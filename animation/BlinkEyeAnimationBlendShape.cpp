/*
 * A routine and a per-frame update share one target weight: Blink waits and switches the target
 * through CloseEyes and OpenEyes, while Update moves the current weight towards it and writes it
 * to the mesh. Both Update and OnEnable wait for started_, which Start sets once it has found a
 * renderer and names.
 */
#include "animation/BlinkEyeAnimationBlendShape.h"

#include "helper/GameUtility.h"
#include "platform/core/Random.h"
#include "platform/data/Reflector.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"

namespace Bramble::Helper::World {

using namespace Engine;

void BlinkEyeAnimationBlendShape::Fields(Reflector& r) {
    r.Field("_skinnedMeshRenderer", _skinnedMeshRenderer);
    r.Field("_eyeBSNames", _eyeBSNames);
    r.Field("_closeEyeWeight", _closeEyeWeight);
    r.Field("_openEyeWeight", _openEyeWeight);
    r.Field("_blinkSpeed", _blinkSpeed);
}

void BlinkEyeAnimationBlendShape::Start() {
    if (!CanBlink()) return;
    started_ = true;
    SkinnedMeshRenderer* smr = _skinnedMeshRenderer.Get();
    _currentWeight = smr->GetBlendShapeWeight(GameUtility::GetBSIndexByName(smr, _eyeBSNames[0]));
    // With the target equal to the weight read from the mesh, the lids stay as they are until the
    // first CloseEyes.
    _targetWeight = _currentWeight;
    blinking_ = StartRoutine(Blink());
}

void BlinkEyeAnimationBlendShape::OnEnable() {
    // Deactivating the object ended the blink routine; once it is back, the eyes open and the
    // blinking goes on (the first frame starts it the first time). A routine that outlived a
    // disabled component is not doubled.
    if (!started_ || blinking_.IsRunning()) return;
    // If the routine was cut off while the eyes were closed, this turns the target back to open;
    // otherwise it changes nothing.
    OpenEyes();
    blinking_ = StartRoutine(Blink());
}

Routine BlinkEyeAnimationBlendShape::Blink() {
    for (;;) {
        co_await WaitForSeconds(Random::Range(1.0f, 3.0f));
        CloseEyes();
        co_await WaitForSeconds(0.3);
        OpenEyes();
    }
}

void BlinkEyeAnimationBlendShape::SwitchStatus() {
    _targetWeight = _opened ? _closeEyeWeight : _openEyeWeight;
    _opened = !_opened;
}

void BlinkEyeAnimationBlendShape::CloseEyes() {
    if (!_opened) return;
    _opened = false;
    _targetWeight = _closeEyeWeight;
}

void BlinkEyeAnimationBlendShape::OpenEyes() {
    if (_opened) return;
    _opened = true;
    _targetWeight = _openEyeWeight;
}

void BlinkEyeAnimationBlendShape::Update() {
    if (!started_) return;
    // At speed 5 and a 0.02 s frame the factor is 0.1, so from 0 towards 100 the weight goes 10,
    // 19, 27.1 and reaches about 79 in the 0.3 s before reopening.
    _currentWeight = Mathf::Lerp(_currentWeight, _targetWeight, _blinkSpeed * Time::DeltaTime());
    UpdateWeights();
}

void BlinkEyeAnimationBlendShape::UpdateWeights() {
    SkinnedMeshRenderer* smr = _skinnedMeshRenderer.Get();
    if (!smr) return;
    for (const std::string& name : _eyeBSNames)
        if (int i = GameUtility::GetBSIndexByName(smr, name); i >= 0)
            smr->SetBlendShapeWeight(i, _currentWeight);
}

}  // namespace Bramble::Helper::World
