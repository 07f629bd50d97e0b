// Fuzzes the rational parser: any text must give a value or one of the library's errors, and a value
// must survive its own text forms (the fraction reads back to the same pair, the decimal text to the
// truncated value) and give the same parts through the reduced and compound operations as through the
// operators and Simplify.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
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

// The bytes 0x80 to 0xFF as digits: the largest alphabet that cannot clash with a separator or sign.
const std::string& HighBytes() {
    static const std::string digits = [] {
        std::string d;
        for (int c = 0x80; c <= 0xFF; ++c)
            d += static_cast<char>(c);
        return d;
    }();
    return digits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the culture and the alphabet, the rest is the text.
    const std::uint8_t mode = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const Base::Culture& culture = (mode & 1) ? German() : Base::Culture::Invariant();
    std::string_view digits = "0123456789";
    switch ((mode >> 1) & 3) {
        case 1:
            digits = "0123456789abcdef";
            break;
        case 2:
            digits = "01";
            break;
        case 3:
            digits = HighBytes();
            break;
        default:
            break;
    }
    const int radix = static_cast<int>(digits.size());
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
        const BigRational decimal =
            BigRational::Parse(value.ToDecimalString(3, &culture), "0123456789", 10, &culture);
        if (decimal.SpecialValue() != value.SpecialValue()) std::abort();
        if (value.SpecialValue() == SpecialValues::None &&
            decimal != BigRational::Truncate(value, 3, false)) {
            std::abort();
        }
        if (std::hash<BigRational>{}(BigRational::Simplify(value)) != std::hash<BigRational>{}(value)) {
            std::abort();
        }
        // The reduced operations and the compound forms against the operators, on the value and its
        // truncation (another form of nearly the same value, often sharing its denominator's factors).
        const BigRational other = BigRational::Truncate(value, 2, false) + BigRational(1, 3);
        const auto same = [](const BigRational& a, const BigRational& b) {
            return a.ToString() == b.ToString();
        };
        if (!same(BigRational::Add(value, other, true), BigRational::Simplify(value + other)) ||
            !same(BigRational::Subtract(other, value, true), BigRational::Simplify(other - value)) ||
            !same(BigRational::Multiply(value, other, true), BigRational::Simplify(value * other)) ||
            !same(BigRational::Divide(value, other, true), BigRational::Simplify(value / other))) {
            std::abort();
        }
        BigRational sum = value;
        sum += other;
        BigRational product = value;
        product.Multiply(other, true);
        if (!same(sum, value + other) || !same(product, BigRational::Multiply(value, other, true)))
            std::abort();
        (void)(value < back);
    } catch (const Base::Exception&) {
        std::abort();  // a parsed value's own texts must always read back
    }
    return 0;
}
