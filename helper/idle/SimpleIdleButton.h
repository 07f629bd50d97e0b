// The idle demo's buy button: shows a growing currency's amount, the cost of its next income upgrade
// and its income per second, and buys the upgrade when clicked (OnClick, wired to the button's click
// in the scene file). It shows nothing and does nothing until a currency is set.
//
// The income's words are the scene's: "_incomeFormat" (default "{0}/sec"), where {0} stands for the
// amount, so that a localized game sets "{0}/sn" or "saniyede {0}" from its own tables.
#pragma once

#include <memory>
#include <string>

#include "helper/idle/GrowingCurrencyData.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

class SimpleIdleButton : public Engine::Component {
public:
    // "_valueText", "_upgradeText", "_incomeText": the three labels; "_incomeFormat".
    void Fields(Engine::Reflector& r) override;

    // The currency to show and buy for (shared with whoever produces it); null shows nothing.
    void SetGCD(std::shared_ptr<Bramble::Helper::Idle::GrowingCurrencyData> value) {
        _gcd = std::move(value);
    }

    // How the income reads: {0} is the amount (a format without it shows the amount followed by it).
    const std::string& IncomeFormat() const { return _incomeFormat; }
    void SetIncomeFormat(std::string format) { _incomeFormat = std::move(format); }

    void Update() override;
    // The labels from the currency, each as its short text: the amount, the upgrade cost, and the
    // income in _incomeFormat. A label that is not set is skipped.
    void UpdateView();
    // When the currency can pay for the upgrade: spends its cost, then upgrades the income.
    void OnClick();

private:
    Engine::Ref<Engine::Text> _valueText;
    Engine::Ref<Engine::Text> _upgradeText;
    Engine::Ref<Engine::Text> _incomeText;
    std::string _incomeFormat = "{0}/sec";
    std::shared_ptr<Bramble::Helper::Idle::GrowingCurrencyData> _gcd;
};
