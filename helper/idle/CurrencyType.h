// The currencies an idle game can keep; saved as their integer values, so the numbers never change.
#pragma once

#include <cstdint>

namespace Bramble::Helper::Idle {

enum class CurrencyType : std::int32_t {
    GOLD = 0,
    CASH = 1,
    MINT = 2,
    TYPE0 = 3,
    TYPE1 = 4,
    TYPE2 = 5,
    TYPE3 = 6,
};

}  // namespace Bramble::Helper::Idle
