#pragma once
// The UI kit's headless test world: the kit's test world with the UI layer's types registered too,
// and a screen-space canvas to put widgets under.

#include <string>

#include "helper/HelperTestWorld.h"
#include "helper/ui/HelperUIRegistration.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"

namespace HelperUITesting {

class UITestWorld : public HelperTesting::HelperTestWorld {
public:
    UITestWorld() { Bramble::Helper::UI::RegisterHelperUIComponents(); }

    // A root canvas covering the screen that catches pointer rays.
    static Engine::GameObject* MakeCanvas(const std::string& name = "Canvas") {
        Engine::GameObject* canvas = Engine::GameObject::Create(name);
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::GraphicRaycaster>();
        return canvas;
    }
    // A UI element under parent, stretched over it.
    static Engine::GameObject* MakeElement(const std::string& name, Engine::Transform* parent) {
        Engine::GameObject* o = Engine::GameObject::Create(name, parent);
        auto* rect = o->AddComponent<Engine::RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        return o;
    }
};

}  // namespace HelperUITesting
