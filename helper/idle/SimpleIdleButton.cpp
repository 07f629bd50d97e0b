#include "helper/idle/SimpleIdleButton.h"

#include "platform/data/Reflector.h"

namespace {

void Show(const Engine::Ref<Engine::Text>& label, std::string text) {
    if (Engine::Text* t = label.Get()) t->SetText(std::move(text));
}

}  // namespace

void SimpleIdleButton::Fields(Engine::Reflector& r) {
    r.Field("_valueText", _valueText);
    r.Field("_upgradeText", _upgradeText);
    r.Field("_incomeText", _incomeText);
}

void SimpleIdleButton::Update() {
    UpdateView();
}

void SimpleIdleButton::UpdateView() {
    if (!_gcd) return;
    Show(_valueText, _gcd->GetAmount().ToSimplifiedString(0));
    Show(_upgradeText, _gcd->productionIncome.GetUpgradeCost().ToSimplifiedString(0));
    Show(_incomeText, _gcd->productionIncome.GetValue().ToSimplifiedString(0) + "/sec");
}

void SimpleIdleButton::OnClick() {
    if (!_gcd || !_gcd->CanBeUpgrade()) return;
    _gcd->Spend(_gcd->productionIncome.GetUpgradeCost());
    _gcd->Upgrade();
}
