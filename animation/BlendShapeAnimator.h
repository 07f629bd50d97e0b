#pragma once
// BlendShapeAnimator: tweens one blend shape of a skinned mesh renderer, given by index, to a weight
// (0..100) over a time, with one running tween in all: a new request stops the running one where it
// stands, whichever blend shape it drives. Without a renderer, or for an index its mesh does not
// have, a request does nothing.

#include "platform/core/Ref.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace Bramble::Helper {

class BlendShapeAnimator : public Engine::Component {
public:
    // Editor-set field: "_renderer".
    void Fields(Engine::Reflector& r) override;

    void DOBlendShape(int blendShapeIndex, float endValue, float duration);

    void SetRenderer(Engine::SkinnedMeshRenderer* renderer) { _renderer = renderer; }
    // The running tween (inactive when none).
    Engine::Tween Running() const { return tweener; }

    void OnDestroy() override;

private:
    Engine::Ref<Engine::SkinnedMeshRenderer> _renderer;
    Engine::Tween tweener;
};

}  // namespace Bramble::Helper
