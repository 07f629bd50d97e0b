#pragma once
// A joystick on a screen-space canvas for controller tests, moved by scripted pointer input: its
// base is centred at pixel (100, 100) with a radius of 100 pixels, so Push(x, y) deflects it by
// (x, y) of its full range.

#include <memory>

#include "platform/engine/World.h"
#include "platform/input/InputManager.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"

namespace HelperWorldTesting {

class JoystickRig {
public:
    explicit JoystickRig(Engine::World& world) {
        Engine::Screen::SetSize(540, 960);
        world.AddModule(std::make_unique<Engine::RenderModule>());
        script_ = &Engine::InputManager::Of(world).AddSource<Engine::ScriptedInput>();
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::GraphicRaycaster>();
        Engine::GameObject* base = Engine::GameObject::Create("Joystick", canvas->GetTransform());
        auto* rect = base->AddComponent<Engine::RectTransform>();
        rect->SetSizeDelta({200, 200});
        rect->SetAnchoredPosition({100 - 270, 100 - 480});
        joystick_ = base->AddComponent<Engine::Joystick>();
        joystick_->SetDeadZone(0.05f);
    }
    ~JoystickRig() { Engine::Screen::Reset(); }

    Engine::Joystick* Stick() const { return joystick_; }
    Engine::ScriptedInput& Script() { return *script_; }
    // Presses the base's centre and moves to the deflection (two frames of script).
    void Push(float x, float y) { script_->Press({100, 100}).Move({100 + 100 * x, 100 + 100 * y}); }
    void Let() { script_->Release(); }

private:
    Engine::ScriptedInput* script_;
    Engine::Joystick* joystick_;
};

}  // namespace HelperWorldTesting
