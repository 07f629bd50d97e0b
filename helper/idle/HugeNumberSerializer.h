// The JSON converter of huge numbers, attached to the huge-number fields of the idle records: the
// number as a JSON string with exactly three decimals, truncated (12.3456 is written "12.345" and
// reads back as 12345/1000).
//
// The text always uses the invariant culture's "." and no group separators, whatever the display
// culture, so a save written under one culture reads back unchanged under another. ToText and
// FromText are that text on their own (the preference store keeps huge numbers in it too).
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "helper/idle/HugeNumber.h"
#include "platform/serialization/JsonConverter.h"

namespace Bramble::Helper::Idle {

class HugeNumberSerializer final : public Engine::JsonConverter {
public:
    // The one instance that field lists name.
    static const HugeNumberSerializer& Instance();

    // Three decimals, truncated; NaN and the infinities as the invariant symbols ("NaN", "Infinity",
    // "-Infinity"), which FromText reads back.
    static std::string ToText(const HugeNumber& value);
    // The decimal text, unreduced. An empty text raises ArgumentNullException ("ArgNull_ParamEmpty");
    // a text that is no number raises the rational parser's error and yields nothing.
    static HugeNumber FromText(std::string_view text);

    // HugeNumber and std::optional<HugeNumber>.
    bool CanConvert(const std::type_info& type) const override;
    // The number's ToText as a JSON string; an empty optional as null.
    Engine::Json WriteJson(const void* value, const std::type_info& type,
                           const Engine::JsonSerializer& serializer) const override;
    // The token must be a JSON string (null too, for an optional, which it empties); any other kind
    // raises InvalidCastException. The text is read by FromText.
    void ReadJson(const Engine::Json& token, const std::type_info& type, void* value,
                  const Engine::JsonSerializer& serializer) const override;
};

}  // namespace Bramble::Helper::Idle
