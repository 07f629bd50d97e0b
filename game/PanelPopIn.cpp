/*
 * Awake records the panel's own scale, and OnEnable shrinks the panel and tweens it back to that.
 */
#include "game/PanelPopIn.h"

#include "platform/data/Reflector.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

using namespace Engine;

void PanelPopIn::Fields(Reflector& r) {
    r.Field("_fromScale", _fromScale);
    r.Field("_duration", _duration);
    r.Field("_delay", _delay);
}

void PanelPopIn::Awake() {
    restScale_ = GetTransform()->LocalScale();
}

void PanelPopIn::OnEnable() {
    Transform* t = GetTransform();
    // A tween left from the last showing would otherwise go on changing the same scale.
    Tweens::Kill(t);
    t->SetLocalScale(restScale_ * _fromScale);
    Tweens::Scale(t, restScale_, _duration).SetEase(Ease::OutBack).SetDelay(_delay).SetUnscaled();
}
