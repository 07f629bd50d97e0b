// What a reward value pays out in. Saved as the integer value.
#pragma once

#include <cstdint>

namespace Bramble::Helper::Idle {

enum class RewardType : std::int32_t {
    CURRENCY = 0,
};

}  // namespace Bramble::Helper::Idle
