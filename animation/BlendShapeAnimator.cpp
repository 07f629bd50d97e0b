#include "animation/BlendShapeAnimator.h"

#include "animation/BlendShapeTween.h"
#include "platform/data/Reflector.h"
#include "platform/render/Mesh.h"
#include "platform/scene/GameObject.h"

namespace Bramble::Helper {

using namespace Engine;

void BlendShapeAnimator::Fields(Reflector& r) {
    r.Field("_renderer", _renderer);
}

void BlendShapeAnimator::DOBlendShape(int blendShapeIndex, float endValue, float duration) {
    SkinnedMeshRenderer* renderer = _renderer.Get();
    const Mesh* mesh = renderer ? renderer->SharedMesh() : nullptr;
    // A blend shape that is not there is a failed look-up: the running tween goes on untouched.
    if (!mesh || blendShapeIndex < 0 || blendShapeIndex >= mesh->BlendShapeCount()) return;
    tweener.Kill();
    tweener = BlendShapeTween::Start(renderer, blendShapeIndex, endValue, duration, GetGameObject());
}

void BlendShapeAnimator::OnDestroy() {
    tweener.Kill();
}

}  // namespace Bramble::Helper
