#pragma once
// ColorTween: the colour and alpha tweens of a component that holds a colour (materials, sprite
// renderers, UI graphics), through its getter and setter; the drawing and UI folders build theirs on
// it.

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace Engine {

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

}  // namespace Engine
