#pragma once
// The widget tests' fixture: the UI kit's test world with a screen-space canvas (the default
// 540 x 960 screen) and plain elements under it.

#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace HelperUITesting {

class WidgetTest : public ::testing::Test {
protected:
    UITestWorld w;
    Engine::GameObject* canvas = UITestWorld::MakeCanvas();

    // An element with a RectTransform of `size`, under parent (the canvas when none).
    Engine::GameObject* Element(const char* name, Engine::Transform* parent = nullptr,
                                Engine::Vector2 size = {100, 100}) {
        Engine::GameObject* o = Engine::GameObject::Create(name, parent ? parent : canvas->GetTransform());
        o->AddComponent<Engine::RectTransform>()->SetSizeDelta(size);
        return o;
    }
};

}  // namespace HelperUITesting
