/*
 * Start turns one blend shape weight into a getter and setter pair for the float tween, and
 * returns the tween so that callers can kill it.
 */
#include "animation/BlendShapeTween.h"

#include "platform/core/Ref.h"
#include "platform/tween/Tweens.h"

namespace Bramble::Helper {

using namespace Engine;

Tween BlendShapeTween::Start(SkinnedMeshRenderer* renderer, int index, float endValue, float duration,
                             Object* owner) {
    // The lambdas outlive this call, so they hold a Ref and test it at each step.
    Ref<SkinnedMeshRenderer> ref(renderer);
    return Tweens::To<float>([ref, index] { return ref ? ref->GetBlendShapeWeight(index) : 0.0f; },
                             [ref, index](float v) {
                                 if (SkinnedMeshRenderer* r = ref.Get()) r->SetBlendShapeWeight(index, v);
                             },
                             endValue, duration, owner);
}

}  // namespace Bramble::Helper
