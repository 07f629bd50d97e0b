/*
 * Redraws three labels from a shared currency record each frame and turns a click into a purchase.
 * Update pulls everything afresh through UpdateView, so OnClick changes only the record and leaves
 * the labels to the next frame.
 */
#include "helper/idle/SimpleIdleButton.h"

#include "platform/data/Reflector.h"

namespace {

void Show(const Engine::Ref<Engine::Text>& label, std::string text) {
    if (Engine::Text* t = label.Get()) t->SetText(std::move(text));
}

// The format with its first {0} replaced by the amount, or the amount followed by the format.
std::string Formatted(const std::string& format, const std::string& amount) {
    const size_t at = format.find("{0}");
    if (at == std::string::npos) return amount + format;
    // With "saniyede {0}" and "12", at is 9: the nine characters before it, "12", then an empty
    // tail.
    return format.substr(0, at) + amount + format.substr(at + 3);
}

}  // namespace

void SimpleIdleButton::Fields(Engine::Reflector& r) {
    r.Field("_valueText", _valueText);
    r.Field("_upgradeText", _upgradeText);
    r.Field("_incomeText", _incomeText);
    r.Field("_incomeFormat", _incomeFormat);
}

void SimpleIdleButton::Update() {
    UpdateView();
}

void SimpleIdleButton::UpdateView() {
    if (!_gcd) return;
    Show(_valueText, _gcd->GetAmount().ToSimplifiedString(0));
    Show(_upgradeText, _gcd->productionIncome.GetUpgradeCost().ToSimplifiedString(0));
    Show(_incomeText, Formatted(_incomeFormat, _gcd->productionIncome.GetValue().ToSimplifiedString(0)));
}

void SimpleIdleButton::OnClick() {
    if (!_gcd || !_gcd->CanBeUpgrade()) return;
    // The cost is spent before the upgrade raises it; the other order would charge the price of
    // the following upgrade.
    _gcd->Spend(_gcd->productionIncome.GetUpgradeCost());
    _gcd->Upgrade();
}
