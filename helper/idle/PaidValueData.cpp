/*
 * Adds a price to an upgradable value. Init sets cost and value from their initial fields, and
 * Upgrade moves both one step, each by its own factor. No balance is touched here;
 * GrowingCurrencyData compares the cost with its amount.
 */
#include "helper/idle/PaidValueData.h"

#include "helper/idle/HugeNumberSerializer.h"
#include "platform/data/Reflector.h"

namespace Bramble::Helper::Idle {

void PaidValueData::Init() {
    upgradeCost = HugeNumber(initialUpgradeCost);
    ValueData::Init();
}

void PaidValueData::Upgrade() {
    ValueData::Upgrade();
    UpgradeCost(upgradeCostFactor, upgradeCostFactorType);
}

std::unique_ptr<ValueData> PaidValueData::Clone() const {
    std::unique_ptr<ValueData> clone = ValueData::Clone();
    // CreateInstanceForClone made the object, so it is a PaidValueData or a type derived from it.
    auto& paid = static_cast<PaidValueData&>(*clone);
    paid.initialUpgradeCost = initialUpgradeCost;
    paid.upgradeCostFactor = upgradeCostFactor;
    paid.upgradeCostFactorType = upgradeCostFactorType;
    // The running cost is copied too, so a clone keeps the price reached by earlier upgrades
    // without calling Init.
    paid.upgradeCost = upgradeCost;
    return clone;
}

void PaidValueData::UpgradeCost(float value, FactorType factorType) {
    // A value outside the two named types leaves the cost as it is.
    switch (factorType) {
        case FactorType::Exponantial:
            // Cost 10 with factor 1.5 becomes 15, with unreduced parts that lengthen at each
            // upgrade.
            upgradeCost.Multiply(value);
            break;
        case FactorType::Linear:
            // The explicit rational is needed because HugeNumber deletes Add(float); 10 plus 1.5
            // gives 23/2.
            upgradeCost.Add(HugeNumber::BigRational(value));
            break;
    }
}

void PaidValueData::Fields(Engine::Reflector& r) {
    ValueData::Fields(r);
    r.Field("initialUpgradeCost", initialUpgradeCost);
    r.Field("upgradeCostFactor", upgradeCostFactor);
    r.Field("upgradeCostFactorType", upgradeCostFactorType);
    r.Field("upgradeCost", upgradeCost, HugeNumberSerializer::Instance());
}

std::unique_ptr<ValueData> PaidValueData::CreateInstanceForClone() const {
    return std::make_unique<PaidValueData>();
}

}  // namespace Bramble::Helper::Idle
