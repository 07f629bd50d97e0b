// The idle demo: a growing currency that earns one second's income for every second of game time,
// shown and upgraded by a SimpleIdleButton. The currency's editor fields come from the scene file
// ("_gold"), as does the button ("_idleButton").
#pragma once

#include <memory>

#include "helper/idle/GrowingCurrencyData.h"
#include "helper/idle/SimpleIdleButton.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

class IdleExample : public Engine::Component {
public:
    // "_gold" (the currency's fields) and "_idleButton".
    void Fields(Engine::Reflector& r) override;

    // Sets the currency up from its editor fields and hands it to the button.
    void Start() override;
    // Counts game time; once a whole second has passed, produces one second's income and starts
    // counting again from 0 (the rest of the frame is dropped: at most one production a frame).
    void Update() override;

    const Bramble::Helper::Idle::GrowingCurrencyData& Gold() const { return *_gold; }

private:
    // Shared with the button, which shows it; always set.
    std::shared_ptr<Bramble::Helper::Idle::GrowingCurrencyData> _gold =
        std::make_shared<Bramble::Helper::Idle::GrowingCurrencyData>();
    Engine::Ref<SimpleIdleButton> _idleButton;
    float _timer = 0;
};
