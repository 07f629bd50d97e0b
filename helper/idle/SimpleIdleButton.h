// The idle demo's buy button: shows a growing currency's amount, the cost of its next income upgrade
// and its income per second, and buys the upgrade when clicked (OnClick, wired to the button's click
// in the scene file). It shows nothing and does nothing until a currency is set.
#pragma once

#include <memory>

#include "helper/idle/GrowingCurrencyData.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

class SimpleIdleButton : public Engine::Component {
public:
    // "_valueText", "_upgradeText", "_incomeText": the three labels.
    void Fields(Engine::Reflector& r) override;

    // The currency to show and buy for (shared with whoever produces it); null shows nothing.
    void SetGCD(std::shared_ptr<Bramble::Helper::Idle::GrowingCurrencyData> value) {
        _gcd = std::move(value);
    }

    void Update() override;
    // The labels from the currency, each as its short text: the amount, the upgrade cost, and the
    // income followed by "/sec". A label that is not set is skipped.
    void UpdateView();
    // When the currency can pay for the upgrade: spends its cost, then upgrades the income.
    void OnClick();

private:
    Engine::Ref<Engine::Text> _valueText;
    Engine::Ref<Engine::Text> _upgradeText;
    Engine::Ref<Engine::Text> _incomeText;
    std::shared_ptr<Bramble::Helper::Idle::GrowingCurrencyData> _gcd;
};
