// An upgradable value with a price: the cost of the next upgrade grows at each upgrade by its own step
// or factor. Upgrade does not spend anything; the buyer spends the cost first.
#pragma once

#include <memory>

#include "helper/idle/FactorType.h"
#include "helper/idle/HugeNumber.h"
#include "helper/idle/ValueData.h"

namespace Bramble::Helper::Idle {

class PaidValueData : public ValueData {
public:
    using SerializableMark = PaidValueData;

    // upgradeCost = HugeNumber(initialUpgradeCost), then the value from initialValue.
    void Init() override;
    // The value and the level as in ValueData, then UpgradeCost(upgradeCostFactor,
    // upgradeCostFactorType).
    void Upgrade() override;
    using ValueData::Upgrade;
    // ValueData's clone plus the cost's editor fields and the cost.
    std::unique_ptr<ValueData> Clone() const override;

    // Exponantial: cost * value (unreduced); Linear: cost + value (reduced); any other type: nothing.
    void UpgradeCost(float value, FactorType factorType);

    const HugeNumber& GetUpgradeCost() const { return upgradeCost; }

    // ValueData's fields, then "initialUpgradeCost", "upgradeCostFactor", "upgradeCostFactorType"
    // and the cost under "upgradeCost" through HugeNumberSerializer.
    void Fields(Engine::Reflector& r) override;

    float initialUpgradeCost = 0;
    float upgradeCostFactor = 0;
    FactorType upgradeCostFactorType = FactorType::Linear;

protected:
    std::unique_ptr<ValueData> CreateInstanceForClone() const override;

    HugeNumber upgradeCost{0};
};

}  // namespace Bramble::Helper::Idle
