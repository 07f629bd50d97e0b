// How an upgradable value grows at each upgrade: by a fixed step or by a fixed factor. Saved as the
// integer value.
#pragma once

#include <cstdint>

namespace Bramble::Helper::Idle {

enum class FactorType : std::int32_t {
    Linear = 0,
    Exponantial = 1,
};

}  // namespace Bramble::Helper::Idle
