#include "helper/idle/HugeNumberSerializer.h"

#include "base/Culture.h"
#include "numerics/BigRational.h"

namespace Bramble::Helper::Idle {

namespace {

constexpr unsigned kSavedDecimals = 3;

}  // namespace

std::string HugeNumberSerializer::ToText(const HugeNumber& value) {
    return value.GetValue().ToDecimalString(kSavedDecimals, &Base::Culture::Invariant());
}

HugeNumber HugeNumberSerializer::FromText(std::string_view text) {
    return HugeNumber(
        Thistle::Numerics::BigRational::Parse(text, "0123456789", 10, &Base::Culture::Invariant()));
}

}  // namespace Bramble::Helper::Idle
