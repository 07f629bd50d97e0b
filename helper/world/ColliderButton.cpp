/*
 * Passes each completed click on the collider to the wired actions.
 */
#include "helper/world/ColliderButton.h"

#include "platform/data/Reflector.h"

void ColliderButton::Fields(Engine::Reflector& r) {
    r.Field("OnClick", OnClick);
}

void ColliderButton::OnMouseUpAsButton() {
    OnClick.Invoke();
}
