/*
 * Runs the life of a self-growing currency: Init sets the amount and the income, Product turns
 * elapsed seconds into amount, and CanBeUpgrade, Spend and Upgrade carry out a purchase. A caller
 * has to spend the upgrade cost before calling Upgrade, because Upgrade moves the cost on to the
 * next one.
 */
#include "helper/idle/GrowingCurrencyData.h"

#include "platform/data/Reflector.h"

namespace Bramble::Helper::Idle {

void GrowingCurrencyData::Init() {
    amount = HugeNumber(initialAmount);
    productionIncome.Init();
    amount = HugeNumber(initialAmount);
}

std::unique_ptr<CurrencyData> GrowingCurrencyData::Clone() const {
    std::unique_ptr<CurrencyData> clone = CurrencyData::Clone();
    // CreateInstanceForClone made the object, so it is a GrowingCurrencyData or a type derived from it.
    auto& growing = static_cast<GrowingCurrencyData&>(*clone);
    // productionIncome is held by value, so its clone is exactly a PaidValueData.
    const std::unique_ptr<ValueData> income = productionIncome.Clone();
    // Goes through Clone rather than copying productionIncome directly, because a cloned income
    // starts at level 1.
    growing.productionIncome = static_cast<const PaidValueData&>(*income);
    return clone;
}

void GrowingCurrencyData::Product(float seconds) {
    // Reducing the sum keeps the stored fraction short however often this runs: an amount of 10
    // with an income of 5 becomes 15/1 after one second.
    amount.Add(HugeNumber::BigRational(seconds) * productionIncome.GetRationalValue());
}

HugeNumber GrowingCurrencyData::GetProductableAmount(float seconds) const {
    // A copy, so that the Multiply below leaves the income itself unchanged.
    HugeNumber production = productionIncome.GetValue();
    production.Multiply(seconds);
    return production;
}

void GrowingCurrencyData::Gain(const HugeNumber& other) {
    amount.Add(other);
}

void GrowingCurrencyData::Spend(const HugeNumber& other) {
    amount.Subtract(other);
}

void GrowingCurrencyData::Set(const HugeNumber& other) {
    amount.Set(other);
}

bool GrowingCurrencyData::CanBeUpgrade() const {
    // An equal amount is enough: 100 against a cost of 100 passes, and spending it leaves 0.
    return amount.IsGreaterThanOrEqueal(productionIncome.GetUpgradeCost());
}

void GrowingCurrencyData::Upgrade() {
    productionIncome.Upgrade();
}

void GrowingCurrencyData::Fields(Engine::Reflector& r) {
    CurrencyData::Fields(r);
    r.Field("productionIncome", productionIncome);
}

std::unique_ptr<CurrencyData> GrowingCurrencyData::CreateInstanceForClone() const {
    // Without this override the base would create a plain CurrencyData and the cast in Clone would
    // be invalid.
    return std::make_unique<GrowingCurrencyData>();
}

}  // namespace Bramble::Helper::Idle
