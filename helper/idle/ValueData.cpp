/*
 * Holds the growth, copying and saving shared by the upgradable records. Init seeds the running
 * value from the editor's number, and each Upgrade then changes that value in place. Clone and
 * Upgrade() are virtual, so derived records extend them and call back into these.
 */
#include "helper/idle/ValueData.h"

#include "helper/idle/HugeNumberSerializer.h"
#include "platform/data/Reflector.h"

namespace Bramble::Helper::Idle {

void ValueData::Init() {
    value = HugeNumber(initialValue);
}

void ValueData::Upgrade() {
    Upgrade(valueFactor, valueFactorType);
}

std::unique_ptr<ValueData> ValueData::Clone() const {
    // The virtual call picks the object's type, which lets a derived Clone downcast the result and
    // add its own fields.
    std::unique_ptr<ValueData> clone = CreateInstanceForClone();
    clone->initialValue = initialValue;
    clone->valueFactor = valueFactor;
    clone->valueFactorType = valueFactorType;
    clone->value = value;
    return clone;
}

void ValueData::Upgrade(float factor, FactorType factorType) {
    // From 10 with factor 2, Linear gives 12 and Exponantial gives 20.
    switch (factorType) {
        case FactorType::Exponantial:
            value.Multiply(factor);
            break;
        case FactorType::Linear:
            value.Add(HugeNumber::BigRational(factor));
            break;
    }
    ++level;
}

void ValueData::Fields(Engine::Reflector& r) {
    r.Field("initialValue", initialValue);
    r.Field("valueFactor", valueFactor);
    r.Field("valueFactorType", valueFactorType);
    r.Field("value", value, HugeNumberSerializer::Instance());
}

std::unique_ptr<ValueData> ValueData::CreateInstanceForClone() const {
    return std::make_unique<ValueData>();
}

}  // namespace Bramble::Helper::Idle
