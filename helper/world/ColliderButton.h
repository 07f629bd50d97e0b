#pragma once
// ColliderButton: a press-to-act object in the world: a click on its collider (pressed and
// released over it) runs the actions wired to it.

#include "platform/data/ActionList.h"
#include "platform/scene/Component.h"

class ColliderButton : public Engine::Component {
public:
    // "OnClick".
    void Fields(Engine::Reflector& r) override;

    Engine::ActionList OnClick;

    void OnMouseUpAsButton() override;
};
