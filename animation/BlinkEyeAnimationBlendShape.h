#pragma once
// BlinkEyeAnimationBlendShape: makes a face blink by itself. Every 1 to 3 s (at random, game time) it
// closes the eyes for 0.3 s; every frame the eyelid weight eases towards the open or closed weight
// (blinkSpeed x frame time of the remaining way) and is written to every blend shape named in
// _eyeBSNames. Names the mesh does not have are skipped; without a renderer or without names the
// blinker does nothing. Deactivated and active again, it opens the eyes and blinks on.

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace Bramble::Helper::World {

class BlinkEyeAnimationBlendShape : public Engine::Component {
public:
    // Editor-set fields: "_skinnedMeshRenderer", "_eyeBSNames", "_closeEyeWeight" (default 100),
    // "_openEyeWeight" (0), "_blinkSpeed" (5).
    void Fields(Engine::Reflector& r) override;

    void SetRenderer(Engine::SkinnedMeshRenderer* renderer) { _skinnedMeshRenderer = renderer; }
    void SetEyeNames(std::vector<std::string> names) { _eyeBSNames = std::move(names); }

    float CurrentWeight() const { return _currentWeight; }
    float TargetWeight() const { return _targetWeight; }
    bool Opened() const { return _opened; }

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    // Toggles between open and closed.
    void SwitchStatus();
    void CloseEyes();
    void OpenEyes();
    void UpdateWeights();
    Engine::Routine Blink();
    bool CanBlink() const { return _skinnedMeshRenderer && !_eyeBSNames.empty(); }

    Engine::Ref<Engine::SkinnedMeshRenderer> _skinnedMeshRenderer;
    std::vector<std::string> _eyeBSNames;
    float _closeEyeWeight = 100;
    float _openEyeWeight = 0;
    float _blinkSpeed = 5;
    float _currentWeight = 0;
    float _targetWeight = 0;
    bool _opened = true;
    bool started_ = false;
    Engine::RoutineHandle blinking_;
};

}  // namespace Bramble::Helper::World
