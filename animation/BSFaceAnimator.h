#pragma once
// BSFaceAnimator: tweens a face's blend shapes, looked up by name, to a weight (0..100) over a time,
// one running tween per blend shape: a new request for a shape replaces its running tween, requests
// for different shapes run side by side. It works on the skinned mesh renderer of its own object,
// found on its first frame; before then, and without a renderer, requests do nothing.

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace Bramble::Helper::World {

class BSFaceAnimator : public Engine::Component {
public:
    // Tweens the weight of the first blend shape named bsName (exact) from where it is to value in
    // duration seconds of game time; an unknown name leaves every running tween alone.
    void MoveBSValueTo(const std::string& bsName, float value, float duration);

    // The running tween of a blend shape (inactive when none).
    Engine::Tween TweenOf(int blendShapeIndex) const;

    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::SkinnedMeshRenderer> _smr;
    std::vector<Engine::Tween> _tweenBSArray;
    bool started_ = false;
};

}  // namespace Bramble::Helper::World
