/*
 * Turns pointer presses into clicks and keeps the target graphic's tint in step with the button's
 * state. A press sets a flag, and a release clicks only if it finds the flag set and lies over the
 * button. Disabling the component or its interactivity clears the flag, so a press held at that
 * moment is forgotten.
 */
#include "platform/ui/Button.h"

#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"

namespace Engine {

Graphic* Button::TargetGraphic() const {
    if (Graphic* g = target_.Get()) return g;
    return GetGameObject()->GetComponent<Graphic>();
}

void Button::SetInteractable(bool v) {
    interactable_ = v;
    if (!v) isPressed_ = false;
    ApplyTint();
}

void Button::Click() {
    if (!interactable_ || !IsActiveAndEnabled()) return;
    actions_.Invoke();
    onClick_.Invoke();
}

void Button::PointerDown() {
    if (!interactable_ || !IsActiveAndEnabled()) return;
    isPressed_ = true;
    ApplyTint();
}

void Button::PointerUp(bool over) {
    // Saved before clearing; the tint is back to normal before Click runs any listener.
    bool was = isPressed_;
    isPressed_ = false;
    ApplyTint();
    if (was && over) Click();
}

void Button::OnEnable() {
    ApplyTint();
}

void Button::OnDisable() {
    isPressed_ = false;
    if (Graphic* g = TargetGraphic()) g->SetTint(normal_);
}

void Button::ApplyTint() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    g->SetTint(!interactable_ ? disabled_ : isPressed_ ? pressed_ : normal_);
}

void Button::Fields(Reflector& r) {
    r.Field("interactable", interactable_);
    r.Field("targetGraphic", target_);
    r.Field("normalColor", normal_);
    r.Field("pressedColor", pressed_);
    r.Field("disabledColor", disabled_);
    r.Field("onClick", actions_);
}

}  // namespace Engine
