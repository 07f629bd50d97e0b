#pragma once
// Button: a UI element that runs its click listeners when a pointer is pressed and released over
// it (over its graphics and those below it), while it is interactable. Its target graphic is
// tinted for the pressed and disabled looks, without touching the graphic's own colour.

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/ActionList.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"

namespace Engine {

class Button : public Component {
public:
    // Editor-set fields, by the names scene files use.
    void Fields(Reflector& r) override;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // The graphic on the same object when unset.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* g) { target_ = g; }

    Color NormalColor() const { return normal_; }
    void SetNormalColor(Color c) { normal_ = c; }
    Color PressedColor() const { return pressed_; }
    void SetPressedColor(Color c) { pressed_ = c; }
    Color DisabledColor() const { return disabled_; }
    void SetDisabledColor(Color c) { disabled_ = c; }

    // Raised on each click, after the actions wired in the scene file ("onClick") have run.
    Event<>& OnClick() { return onClick_; }
    ActionList& ClickActions() { return actions_; }
    // Clicks as if pressed and released, when interactable and active.
    void Click();

    bool IsPressed() const { return isPressed_; }
    // Called by the UI event system.
    void PointerDown();
    void PointerUp(bool over);

    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyTint();

    bool interactable_ = true;
    bool isPressed_ = false;
    Ref<Graphic> target_;
    Color normal_ = Color::white();
    Color pressed_{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled_{0.78f, 0.78f, 0.78f, 0.5f};
    Event<> onClick_;
    ActionList actions_;
};

}  // namespace Engine
