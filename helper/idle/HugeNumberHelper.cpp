#include "helper/idle/HugeNumberHelper.h"

#include <cstddef>

#include "base/Culture.h"
#include "numerics/SpecialValues.h"

std::string HugeNumberHelper::GetSimplifiedHugeNumber(const Bramble::Helper::Idle::HugeNumber& huge,
                                                      unsigned decimalPlaces) {
    const Base::Culture& culture = Base::Culture::Current();
    const auto& value = huge.GetValue();
    std::string text = value.ToDecimalString(decimalPlaces, &culture);
    // The symbols are words, not digits: cutting "Infinity" into "In.fM" would only mislead.
    if (value.SpecialValue() != Thistle::Numerics::SpecialValues::None) return text;

    // The decimal text is the integer part, then (with decimals) the separator and exactly
    // decimalPlaces digits. Lengths are counted in characters, the separator being one whatever its
    // encoding.
    const std::size_t places = decimalPlaces;
    const std::size_t integerLength =
        places == 0 ? text.size() : text.size() - places - culture.NumberDecimalSeparator().size();
    const std::size_t characters = places == 0 ? integerLength : integerLength + 1 + places;
    if (characters < (places == 0 ? 4u : 7u)) return text;
    // Below a thousand there is no group to name; with three or more decimals such texts are long
    // enough to get here, and they are shown whole.
    if (integerLength < 4) return text;

    const std::size_t n = integerLength;
    const std::string suffix = GetTierFromIndex(static_cast<int>((n - 1) / 3) - 1);
    // The first three characters, with the point after the leading group when it is shorter than three.
    const std::size_t lead = (n - 1) % 3 + 1;
    std::string head = text.substr(0, lead);
    if (lead < 3) {
        head += '.';
        head.append(text, lead, 3 - lead);
    }
    return head + suffix;
}

std::string HugeNumberHelper::GetTierFromIndex(int index) {
    if (index < 0) return {};
    if (index < static_cast<int>(tiers.size())) return std::string(tiers[static_cast<std::size_t>(index)]);
    const std::size_t n = static_cast<std::size_t>(index) - tiers.size();
    const char letter = LETTERS[n % LETTERS.size()];
    return std::string(2 + n / LETTERS.size(), letter);
}
