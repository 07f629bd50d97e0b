// An upgradable value paid out as a reward in some currency.
#pragma once

#include <memory>

#include "helper/idle/CurrencyType.h"
#include "helper/idle/RewardType.h"
#include "helper/idle/ValueData.h"

namespace Bramble::Helper::Idle {

class RewardValueData : public ValueData {
public:
    using SerializableMark = RewardValueData;

    // As ValueData's.
    void Init() override;
    // ValueData's clone plus rewardType and currencyType.
    std::unique_ptr<ValueData> Clone() const override;

    // ValueData's fields, then "rewardType" and "currencyType" (their integers).
    void Fields(Engine::Reflector& r) override;

    RewardType rewardType = RewardType::CURRENCY;
    CurrencyType currencyType = CurrencyType::GOLD;

protected:
    std::unique_ptr<ValueData> CreateInstanceForClone() const override;
};

}  // namespace Bramble::Helper::Idle
