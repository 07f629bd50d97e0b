#include "helper/idle/CurrencyData.h"

#include "helper/idle/HugeNumberSerializer.h"
#include "platform/data/Reflector.h"

namespace Bramble::Helper::Idle {

void CurrencyData::Init() {
    amount = HugeNumber(initialAmount);
}

std::unique_ptr<CurrencyData> CurrencyData::Clone() const {
    std::unique_ptr<CurrencyData> clone = CreateInstanceForClone();
    clone->initialAmount = initialAmount;
    // The currency is editor configuration like initialAmount: a clone of a CASH amount stays CASH.
    clone->currencyType = currencyType;
    clone->amount = amount;
    return clone;
}

void CurrencyData::Fields(Engine::Reflector& r) {
    r.Field("initialAmount", initialAmount);
    r.Field("currencyType", currencyType);
    r.Field("amount", amount, HugeNumberSerializer::Instance());
}

std::unique_ptr<CurrencyData> CurrencyData::CreateInstanceForClone() const {
    return std::make_unique<CurrencyData>();
}

}  // namespace Bramble::Helper::Idle
