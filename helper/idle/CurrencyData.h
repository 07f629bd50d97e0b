// An amount of one currency. The base of the currency records, held through a base pointer and copied
// through the virtual Clone, which keeps the most derived type.
//
// initialAmount and currencyType are set in the editor; the amount is the running, saved state. A
// record is usable from construction (amount 0); Init sets the amount from initialAmount.
#pragma once

#include <memory>

#include "helper/idle/CurrencyType.h"
#include "helper/idle/HugeNumber.h"

namespace Engine {
class Reflector;
}

namespace Bramble::Helper::Idle {

class CurrencyData {
public:
    using SerializableMark = CurrencyData;

    CurrencyData() = default;
    CurrencyData(const CurrencyData&) = default;
    CurrencyData(CurrencyData&&) = default;
    CurrencyData& operator=(const CurrencyData&) = default;
    CurrencyData& operator=(CurrencyData&&) = default;
    virtual ~CurrencyData() = default;

    // amount = HugeNumber(initialAmount).
    virtual void Init();
    // A new record of the same type with the editor fields (initialAmount, currencyType) and the amount
    // copied.
    virtual std::unique_ptr<CurrencyData> Clone() const;

    const HugeNumber& GetAmount() const { return amount; }

    // The record's fields for scene and save files: "initialAmount", "currencyType" (its integer),
    // and the amount under "amount" through HugeNumberSerializer. Derived records list these first.
    virtual void Fields(Engine::Reflector& r);

    float initialAmount = 0;
    CurrencyType currencyType = CurrencyType::GOLD;

protected:
    // A default record of the most derived type; every derived type that Clone must keep overrides it.
    virtual std::unique_ptr<CurrencyData> CreateInstanceForClone() const;

    HugeNumber amount{0};
};

}  // namespace Bramble::Helper::Idle
