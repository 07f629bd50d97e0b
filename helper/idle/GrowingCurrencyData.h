// A currency that grows by itself: productionIncome's value is earned per second, and its upgrade cost
// is the price of the next income upgrade. The record owns its income; a clone owns a copy of it.
#pragma once

#include <memory>

#include "helper/idle/CurrencyData.h"
#include "helper/idle/HugeNumber.h"
#include "helper/idle/PaidValueData.h"

namespace Bramble::Helper::Idle {

class GrowingCurrencyData : public CurrencyData {
public:
    using SerializableMark = GrowingCurrencyData;

    // The amount from initialAmount, and the income (value and cost) from its own initial fields.
    void Init() override;
    // CurrencyData's clone plus a clone of the income (level 1, value and cost copied).
    std::unique_ptr<CurrencyData> Clone() const override;

    // amount += seconds * income (the product formed unreduced, the sum reduced).
    void Product(float seconds);
    // What Product(seconds) would add: the income times seconds (the float Multiply, unreduced). The
    // amount is not changed.
    HugeNumber GetProductableAmount(float seconds) const;
    // amount += other (reduced).
    void Gain(const HugeNumber& other);
    // amount -= other (reduced). The amount may go below zero: the caller checks CanBeUpgrade first.
    void Spend(const HugeNumber& other);
    void Set(const HugeNumber& other);
    // amount >= the income's upgrade cost (exact).
    bool CanBeUpgrade() const;
    // Upgrades the income's value and cost; it spends nothing.
    void Upgrade();

    // CurrencyData's fields, then "productionIncome" as a nested record.
    void Fields(Engine::Reflector& r) override;

    PaidValueData productionIncome;

protected:
    std::unique_ptr<CurrencyData> CreateInstanceForClone() const override;
};

}  // namespace Bramble::Helper::Idle
