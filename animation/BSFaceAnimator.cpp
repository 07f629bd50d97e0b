#include "animation/BSFaceAnimator.h"

#include "animation/BlendShapeTween.h"
#include "helper/GameUtility.h"
#include "platform/render/Mesh.h"
#include "platform/scene/GameObject.h"

namespace Bramble::Helper::World {

using namespace Engine;

void BSFaceAnimator::Start() {
    started_ = true;
    _smr = GetGameObject()->GetComponent<SkinnedMeshRenderer>();
    const Mesh* mesh = _smr ? _smr->SharedMesh() : nullptr;
    _tweenBSArray.assign(mesh ? size_t(mesh->BlendShapeCount()) : 0, Tween());
}

void BSFaceAnimator::MoveBSValueTo(const std::string& bsName, float value, float duration) {
    // Before the first frame the renderer is not known yet: there is nothing to move.
    if (!started_) return;
    const int i = GameUtility::GetBSIndexByName(_smr.Get(), bsName);
    if (i < 0) return;
    // The mesh may have been given more blend shapes since the first frame.
    if (size_t(i) >= _tweenBSArray.size()) _tweenBSArray.resize(size_t(i) + 1);
    Tween& slot = _tweenBSArray[size_t(i)];
    slot.Kill();
    slot = BlendShapeTween::Start(_smr.Get(), i, value, duration, GetGameObject());
}

Tween BSFaceAnimator::TweenOf(int blendShapeIndex) const {
    if (blendShapeIndex < 0 || size_t(blendShapeIndex) >= _tweenBSArray.size()) return {};
    return _tweenBSArray[size_t(blendShapeIndex)];
}

void BSFaceAnimator::OnDestroy() {
    for (Tween& t : _tweenBSArray)
        t.Kill();
}

}  // namespace Bramble::Helper::World
