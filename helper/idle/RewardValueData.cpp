#include "helper/idle/RewardValueData.h"

#include "platform/data/Reflector.h"

namespace Bramble::Helper::Idle {

void RewardValueData::Init() {
    ValueData::Init();
}

std::unique_ptr<ValueData> RewardValueData::Clone() const {
    std::unique_ptr<ValueData> clone = ValueData::Clone();
    // CreateInstanceForClone made the object, so it is a RewardValueData or a type derived from it.
    auto& reward = static_cast<RewardValueData&>(*clone);
    reward.rewardType = rewardType;
    reward.currencyType = currencyType;
    return clone;
}

void RewardValueData::Fields(Engine::Reflector& r) {
    ValueData::Fields(r);
    r.Field("rewardType", rewardType);
    r.Field("currencyType", currencyType);
}

std::unique_ptr<ValueData> RewardValueData::CreateInstanceForClone() const {
    return std::make_unique<RewardValueData>();
}

}  // namespace Bramble::Helper::Idle
