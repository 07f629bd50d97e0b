// The short display text of huge numbers: three significant digits and a magnitude suffix
// ("1.23K", "45.6M", "7.89AA"), cut and never rounded.
//
// Suffixes: K, M, B, T for the first four groups of three digits, then doubled letters AA, BB, CC, CC,
// DD ... ZZ, then tripled, and so on. LETTERS holds C twice, so two consecutive magnitudes (10^21 and
// 10^24) share "CC"; the groups advance through the 27 characters as they stand.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "helper/idle/HugeNumber.h"

class HugeNumberHelper {
public:
    static constexpr std::string_view LETTERS = "ABCCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr std::array<std::string_view, 4> tiers = {"K", "M", "B", "T"};

    // The number's text with decimalPlaces decimals (current culture); from a thousand on, its first
    // three characters with a "." (always a full stop) after the leading group and the group's suffix.
    // A minus sign counts as one of the three characters ("-1234" gives "-1.2K"). Texts shorter than
    // 7 characters (with decimals) or 4 (without), numbers below a thousand, and NaN and the
    // infinities come back whole.
    static std::string GetSimplifiedHugeNumber(const Bramble::Helper::Idle::HugeNumber& huge,
                                               unsigned decimalPlaces);
    // The suffix of the index-th group of three digits above the units: 0 is "K", 4 is "AA", 31 is
    // "AAA". A negative index has no suffix and gives "".
    static std::string GetTierFromIndex(int index);
};
