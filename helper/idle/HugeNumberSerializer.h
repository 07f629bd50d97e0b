// The save-game text of a huge number: what the JSON converter on the idle records' huge-number fields
// writes as a JSON string and parses back. The JSON framing lives with the converter; these two
// functions are the whole of the number's form.
//
// The text is the number with exactly three decimals, truncated (12.3456 is written "12.345" and
// reads back as 12345/1000), always with the invariant culture's "." and no group separators, so a
// save written under one display culture reads back unchanged under another.
#pragma once

#include <string>
#include <string_view>

#include "helper/idle/HugeNumber.h"

namespace Bramble::Helper::Idle {

class HugeNumberSerializer {
public:
    // Three decimals, truncated; NaN and the infinities as the invariant symbols ("NaN", "Infinity",
    // "-Infinity"), which FromText reads back.
    static std::string ToText(const HugeNumber& value);
    // The decimal text, unreduced. An empty text raises ArgumentNullException ("ArgNull_ParamEmpty");
    // a text that is no number raises the rational parser's error and yields nothing.
    static HugeNumber FromText(std::string_view text);
};

}  // namespace Bramble::Helper::Idle
