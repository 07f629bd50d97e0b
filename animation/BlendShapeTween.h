#pragma once
// BlendShapeTween: the float tween the face animators share: one blend shape's weight from where it
// stands to an end value, written at every step, in game time with the default ease. The tween's
// target is the animating component's object, so it ends with that object; a renderer destroyed
// first just stops being written.

#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Object;
}

namespace Bramble::Helper {

class BlendShapeTween {
public:
    static Engine::Tween Start(Engine::SkinnedMeshRenderer* renderer, int index, float endValue,
                               float duration, Engine::Object* owner);
};

}  // namespace Bramble::Helper
