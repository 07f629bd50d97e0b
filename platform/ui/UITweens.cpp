/*
 * Builds tweens for UI elements from a getter and a setter passed to Tweens::To or ColorTween.
 * RectTween and RectAxisTween hold the part shared by the RectTransform tweens, and the public
 * methods supply the property to read and write. In the rect and fill tweens the object is
 * captured as a Ref and tested on each call, because it may be destroyed while the tween still
 * exists. It is also passed as the target, which is how Kill and IsTweening find the tween again.
 */
#include "platform/ui/UITweens.h"

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/ColorTween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

namespace {

// A null r logs a warning and gives an empty Tween. Once the element is gone, the getter returns a
// zero vector and the setter does nothing.
template <class Get, class Set>
Tween RectTween(RectTransform* r, Vector2 to, float duration, Get get, Set set) {
    if (!r) {
        Log::Warning("a tween of a null RectTransform makes nothing");
        return {};
    }
    Ref<RectTransform> ref(r);
    return Tweens::To<Vector2>([ref, get]() -> Vector2 { return ref ? get(*ref.Get()) : Vector2(); },
                               [ref, set](Vector2 v) {
                                   if (ref) set(*ref.Get(), v);
                               },
                               to, duration, r);
}

// The same for one float. The setter is given a single coordinate, so it has to preserve the other
// axis itself.
template <class Get, class Set>
Tween RectAxisTween(RectTransform* r, float to, float duration, Get get, Set set) {
    if (!r) {
        Log::Warning("a tween of a null RectTransform makes nothing");
        return {};
    }
    Ref<RectTransform> ref(r);
    return Tweens::To<float>([ref, get]() -> float { return ref ? get(*ref.Get()) : 0.0f; },
                             [ref, set](float v) {
                                 if (ref) set(*ref.Get(), v);
                             },
                             to, duration, r);
}

}  // namespace

Tween UITweens::Color(Graphic* g, Engine::Color to, float duration) {
    return ColorTween(
        g, to, duration, false, [](Graphic& x) { return x.GetColor(); },
        [](Graphic& x, Engine::Color c) { x.SetColor(c); }, "graphic");
}

Tween UITweens::Fade(Graphic* g, float alpha, float duration) {
    return ColorTween(
        g, Engine::Color(0, 0, 0, alpha), duration, true, [](Graphic& x) { return x.GetColor(); },
        [](Graphic& x, Engine::Color c) { x.SetColor(c); }, "graphic");
}

Tween UITweens::AnchorPos(RectTransform* r, Vector2 to, float duration) {
    return RectTween(
        r, to, duration, [](RectTransform& x) { return x.AnchoredPosition(); },
        [](RectTransform& x, Vector2 v) { x.SetAnchoredPosition(v); });
}

// y is read again at every step instead of being stored at the start, so an AnchorPosY tween can
// run on the same element without either undoing the other.
Tween UITweens::AnchorPosX(RectTransform* r, float to, float duration) {
    return RectAxisTween(
        r, to, duration, [](RectTransform& x) { return x.AnchoredPosition().x; },
        [](RectTransform& x, float v) {
            x.SetAnchoredPosition({v, x.AnchoredPosition().y});
        });
}

Tween UITweens::AnchorPosY(RectTransform* r, float to, float duration) {
    return RectAxisTween(
        r, to, duration, [](RectTransform& x) { return x.AnchoredPosition().y; },
        [](RectTransform& x, float v) {
            x.SetAnchoredPosition({x.AnchoredPosition().x, v});
        });
}

Tween UITweens::SizeDelta(RectTransform* r, Vector2 to, float duration) {
    return RectTween(
        r, to, duration, [](RectTransform& x) { return x.SizeDelta(); },
        [](RectTransform& x, Vector2 v) { x.SetSizeDelta(v); });
}

// Adds up what was ended on both targets: two position tweens and one scale tween give 3.
int UITweens::Kill(RectTransform* r, bool complete) {
    if (!r) return 0;
    Transform* t = r->GetTransform();
    int n = Tweens::Kill(r, complete);
    return t ? n + Tweens::Kill(t, complete) : n;
}

// Looks at the same two targets as Kill, so a scale tween alone is enough for true.
bool UITweens::IsTweening(RectTransform* r) {
    if (!r) return false;
    Transform* t = r->GetTransform();
    return Tweens::IsTweening(r) || (t && Tweens::IsTweening(t));
}

// The target here is the Image, so UITweens::Kill, which goes by the RectTransform and its
// Transform, does not look for this tween; Tweens::Kill on the image does.
Tween UITweens::FillAmount(Image* image, float to, float duration) {
    if (!image) {
        Log::Warning("a fill tween of a null Image makes nothing");
        return {};
    }
    Ref<Image> ref(image);
    return Tweens::To<float>([ref]() -> float { return ref ? ref->FillAmount() : 0.0f; },
                             [ref](float v) {
                                 if (ref) ref->SetFillAmount(v);
                             },
                             to, duration, image);
}

}  // namespace Engine
