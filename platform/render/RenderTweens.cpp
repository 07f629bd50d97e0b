#include "platform/render/RenderTweens.h"

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

namespace {

// A tween of a colour held by T, through T's getter and setter. The handle is re-checked on each
// step: a target destroyed between steps is never touched.
template <class T, class Get, class Set>
Tween ColorTween(T* target, Engine::Color to, float duration, bool alphaOnly, Get get, Set set,
                 const char* what) {
    if (!target) {
        Log::Warning(std::string("a colour tween of a null ") + what + " makes nothing");
        return {};
    }
    Ref<T> ref(target);
    auto getter = [ref, get]() -> Engine::Color { return ref ? get(*ref.Get()) : Engine::Color(); };
    auto setter = [ref, set](Engine::Color c) {
        if (ref) set(*ref.Get(), c);
    };
    if (alphaOnly) return Tweens::ToAlpha(getter, setter, to.a, duration, target);
    return Tweens::To<Engine::Color>(getter, setter, to, duration, target);
}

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

Tween RenderTweens::Color(Material* m, Engine::Color to, float duration) {
    return ColorTween(
        m, to, duration, false, [](Material& x) { return x.GetColor(); },
        [](Material& x, Engine::Color c) { x.SetColor(c); }, "material");
}

Tween RenderTweens::Fade(Material* m, float alpha, float duration) {
    return ColorTween(
        m, Engine::Color(0, 0, 0, alpha), duration, true, [](Material& x) { return x.GetColor(); },
        [](Material& x, Engine::Color c) { x.SetColor(c); }, "material");
}

Tween RenderTweens::Color(SpriteRenderer* s, Engine::Color to, float duration) {
    return ColorTween(
        s, to, duration, false, [](SpriteRenderer& x) { return x.GetColor(); },
        [](SpriteRenderer& x, Engine::Color c) { x.SetColor(c); }, "sprite renderer");
}

Tween RenderTweens::Fade(SpriteRenderer* s, float alpha, float duration) {
    return ColorTween(
        s, Engine::Color(0, 0, 0, alpha), duration, true, [](SpriteRenderer& x) { return x.GetColor(); },
        [](SpriteRenderer& x, Engine::Color c) { x.SetColor(c); }, "sprite renderer");
}

Tween RenderTweens::Color(Graphic* g, Engine::Color to, float duration) {
    return ColorTween(
        g, to, duration, false, [](Graphic& x) { return x.GetColor(); },
        [](Graphic& x, Engine::Color c) { x.SetColor(c); }, "graphic");
}

Tween RenderTweens::Fade(Graphic* g, float alpha, float duration) {
    return ColorTween(
        g, Engine::Color(0, 0, 0, alpha), duration, true, [](Graphic& x) { return x.GetColor(); },
        [](Graphic& x, Engine::Color c) { x.SetColor(c); }, "graphic");
}

Tween RenderTweens::AnchorPos(RectTransform* r, Vector2 to, float duration) {
    return RectTween(
        r, to, duration, [](RectTransform& x) { return x.AnchoredPosition(); },
        [](RectTransform& x, Vector2 v) { x.SetAnchoredPosition(v); });
}

Tween RenderTweens::AnchorPosX(RectTransform* r, float to, float duration) {
    return RectAxisTween(
        r, to, duration, [](RectTransform& x) { return x.AnchoredPosition().x; },
        [](RectTransform& x, float v) {
            x.SetAnchoredPosition({v, x.AnchoredPosition().y});
        });
}

Tween RenderTweens::AnchorPosY(RectTransform* r, float to, float duration) {
    return RectAxisTween(
        r, to, duration, [](RectTransform& x) { return x.AnchoredPosition().y; },
        [](RectTransform& x, float v) {
            x.SetAnchoredPosition({x.AnchoredPosition().x, v});
        });
}

Tween RenderTweens::SizeDelta(RectTransform* r, Vector2 to, float duration) {
    return RectTween(
        r, to, duration, [](RectTransform& x) { return x.SizeDelta(); },
        [](RectTransform& x, Vector2 v) { x.SetSizeDelta(v); });
}

int RenderTweens::Kill(RectTransform* r, bool complete) {
    if (!r) return 0;
    Transform* t = r->GetTransform();
    int n = Tweens::Kill(r, complete);
    return t ? n + Tweens::Kill(t, complete) : n;
}

bool RenderTweens::IsTweening(RectTransform* r) {
    if (!r) return false;
    Transform* t = r->GetTransform();
    return Tweens::IsTweening(r) || (t && Tweens::IsTweening(t));
}

Tween RenderTweens::FillAmount(Image* image, float to, float duration) {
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

Tween RenderTweens::ShakePosition(Camera* camera, float duration, float strength, int vibrato,
                                  float randomness, bool snapping, bool fadeOut) {
    return Tweens::ShakePosition(camera ? camera->GetTransform() : nullptr, duration, strength, vibrato,
                                 randomness, snapping, fadeOut);
}

Tween RenderTweens::ShakePosition(Camera* camera, float duration, Vector3 strength, int vibrato,
                                  float randomness, bool snapping, bool fadeOut) {
    return Tweens::ShakePosition(camera ? camera->GetTransform() : nullptr, duration, strength, vibrato,
                                 randomness, snapping, fadeOut);
}

}  // namespace Engine
