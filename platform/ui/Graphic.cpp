/*
 * Finds the rectangle and canvas a graphic works with: the rectangle is remembered and looked up
 * again when the remembered reference is empty, while the canvas is searched for on each call.
 */
#include "platform/ui/Graphic.h"

#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

RectTransform* Graphic::GetRectTransform() const {
    RectTransform* r = rect_.Get();
    if (!r) {
        r = GetGameObject()->GetComponent<RectTransform>();
        rect_ = r;
    }
    return r;
}

Canvas* Graphic::GetCanvas() const {
    return GetGameObject()->GetComponentInParent<Canvas>();
}

void Graphic::Fields(Reflector& r) {
    r.Field("color", color_);
    r.Field("raycastTarget", raycastTarget_);
}

}  // namespace Engine
