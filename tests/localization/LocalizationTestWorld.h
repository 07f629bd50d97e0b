#pragma once
// The localization layer's headless test world: a World on the simulated clock with the engine's,
// the kit's and the localization's types registered, preferences in memory, the device's language
// pinned, and a log capture. A canvas is there for labels.

#include <memory>
#include <optional>

#include "helper/HelperRegistration.h"
#include "localization/LocalizationRegistration.h"
#include "platform/EngineRegistration.h"
#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/scene/GameObject.h"
#include "platform/system/SystemInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace LocalizationTesting {

class LocalizationTestWorld {
public:
    explicit LocalizationTestWorld(Engine::SystemLanguage device = Engine::SystemLanguage::English) {
        Engine::RegisterEngineComponents();
        Bramble::Helper::RegisterHelperComponents();
        RegisterLocalizationComponents();
        Engine::SystemInfo::SetLanguageOverride(device);
        Engine::WorldOptions o;
        o.headless = true;
        o.frameSeconds = 1.0 / 60.0;
        o.volatilePreferences = true;
        world_ = std::make_unique<Engine::World>(std::move(o));
        canvas_ = Engine::GameObject::Create("Canvas");
        canvas_->AddComponent<Engine::RectTransform>();
        canvas_->AddComponent<Engine::Canvas>();
    }
    ~LocalizationTestWorld() {
        world_.reset();
        Engine::SystemInfo::SetLanguageOverride(std::nullopt);
    }
    LocalizationTestWorld(const LocalizationTestWorld&) = delete;
    LocalizationTestWorld& operator=(const LocalizationTestWorld&) = delete;

    Engine::World& World() { return *world_; }
    Engine::LogCapture& Log() { return log_; }
    void Step(int frames = 1) { world_->RunFrames(frames); }

    // A label under the canvas showing `text`.
    Engine::Text* Label(const char* name, const char* text) {
        Engine::GameObject* o = Engine::GameObject::Create(name, canvas_->GetTransform());
        o->AddComponent<Engine::RectTransform>();
        Engine::Text* label = o->AddComponent<Engine::Text>();
        label->SetText(text);
        return label;
    }

private:
    Engine::LogCapture log_;
    std::unique_ptr<Engine::World> world_;
    Engine::GameObject* canvas_ = nullptr;
};

}  // namespace LocalizationTesting
