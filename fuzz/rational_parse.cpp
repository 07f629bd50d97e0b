// Fuzzes the rational parser: any text must give a value or one of the library's errors, and a value
// must survive its own text forms (the fraction reads back to the same pair).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/Culture.h"
#include "base/Exception.h"
#include "numerics/BigRational.h"

using Thistle::Numerics::BigRational;
using Thistle::Numerics::SpecialValues;

namespace {

const Base::Culture& German() {
    static const Base::Culture german = [] {
        Base::Culture c("de-DE", ",", ".");
        c.SetPositiveInfinitySymbol("∞");
        c.SetNegativeInfinitySymbol("-∞");
        return c;
    }();
    return german;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the culture and the alphabet, the rest is the text.
    const std::uint8_t mode = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const Base::Culture& culture = (mode & 1) ? German() : Base::Culture::Invariant();
    const std::string_view digits =
        (mode & 2) ? std::string_view("0123456789abcdef") : std::string_view("0123456789");
    const int radix = (mode & 2) ? 16 : 10;
    BigRational value;
    try {
        value = BigRational::Parse(text, digits, radix, &culture);
    } catch (const Base::Exception&) {
        return 0;
    }
    try {
        const BigRational back =
            BigRational::Parse(value.ToString(), "0123456789", 10, &Base::Culture::Invariant());
        if (value.SpecialValue() != back.SpecialValue()) std::abort();
        if (value.SpecialValue() == SpecialValues::None &&
            (value.Numerator() != back.Numerator() || value.Denominator() != back.Denominator())) {
            std::abort();
        }
        (void)value.ToDecimalString(3, &culture);
        (void)BigRational::Simplify(value).GetHashCode();
        (void)(value < back);
    } catch (const Base::Exception&) {
        std::abort();  // a parsed value's own texts must always read back
    }
    return 0;
}
