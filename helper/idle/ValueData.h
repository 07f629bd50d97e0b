// A value that grows at each upgrade, by a fixed step (Linear) or a fixed factor (Exponantial). The
// base of the upgradable records, held through a base pointer and copied through the virtual Clone.
//
// initialValue, valueFactor and valueFactorType are set in the editor; the value is the running, saved
// state. level counts the upgrades made on this object since it was created, plus one; it is not saved,
// so a loaded or cloned record starts again at 1.
#pragma once

#include <memory>

#include "helper/idle/FactorType.h"
#include "helper/idle/HugeNumber.h"

namespace Engine {
class Reflector;
}

namespace Bramble::Helper::Idle {

class ValueData {
public:
    using SerializableMark = ValueData;

    ValueData() = default;
    ValueData(const ValueData&) = default;
    ValueData(ValueData&&) = default;
    ValueData& operator=(const ValueData&) = default;
    ValueData& operator=(ValueData&&) = default;
    virtual ~ValueData() = default;

    // value = HugeNumber(initialValue); the level stays.
    virtual void Init();
    // Upgrade(valueFactor, valueFactorType).
    virtual void Upgrade();
    // A new record of the same type (level 1) with the editor fields and the value copied.
    virtual std::unique_ptr<ValueData> Clone() const;

    // Exponantial: value * factor (the float form, unreduced); Linear: value + factor (reduced); a
    // factor type outside the enumeration leaves the value. The level rises by one in every case.
    void Upgrade(float factor, FactorType factorType);

    const HugeNumber::BigRational& GetRationalValue() const { return value.GetValue(); }
    const HugeNumber& GetValue() const { return value; }
    int GetLevel() const { return level; }

    // The record's fields for scene and save files: "initialValue", "valueFactor", "valueFactorType"
    // (its integer) and the value under "value" through HugeNumberSerializer. The level is not among
    // them. Derived records list these first.
    virtual void Fields(Engine::Reflector& r);

    float initialValue = 0;
    float valueFactor = 0;
    FactorType valueFactorType = FactorType::Linear;

protected:
    // A default record of the most derived type; every derived type that Clone must keep overrides it.
    virtual std::unique_ptr<ValueData> CreateInstanceForClone() const;

    HugeNumber value{0};

private:
    int level = 1;
};

}  // namespace Bramble::Helper::Idle
