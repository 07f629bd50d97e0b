/*
 * Stores a decimal number as an integer of up to 96 bits, a sign and a count of decimal places, so
 * the value is the mantissa divided by 10 to the power of the scale. Parse reads "1,234.50" under
 * the invariant culture as mantissa 123450 and scale 2, and ToString writes it back as "1234.50".
 * Trailing zeros are kept in the parts and ignored only by comparison.
 */
#include "base/Decimal.h"

#include "base/ArgumentOutOfRangeException.h"
#include "base/ArithmeticException.h"
#include "base/FloatText.h"
#include "base/FormatException.h"
#include "base/NumberText.h"
#include "base/StringUtil.h"

namespace Base {

namespace {

using U128 = unsigned __int128;

// The 128-bit type leaves room above this limit, so Parse can compute mantissa * 10 + digit first
// and compare afterwards without wrapping.
const U128 kMaxMantissa = (static_cast<U128>(1) << 96) - 1;

std::string DigitsOf(U128 value) {
    // The loop below would give an empty string for zero.
    if (value == 0) return "0";
    std::string out;
    while (value != 0) {
        out += static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    }
    return std::string(out.rbegin(), out.rend());
}

// Strips trailing zero places so that equal values have equal parts.
void Normalise(U128& mantissa, int& scale) {
    while (scale > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --scale;
    }
}

}  // namespace

// Adding 1 before negating avoids overflow for the smallest int64, whose magnitude does not fit in
// int64; -5 becomes 4 and then 5.
Decimal::Decimal(std::int64_t value)
    : _mantissa(value < 0 ? static_cast<U128>(-(value + 1)) + 1 : static_cast<U128>(value)),
      _negative(value < 0) {}

Decimal::Decimal(std::uint32_t low, std::uint32_t mid, std::uint32_t high, bool isNegative, int scale)
    : _mantissa(static_cast<U128>(low) | (static_cast<U128>(mid) << 32) | (static_cast<U128>(high) << 64)),
      _negative(isNegative),
      _scale(scale) {
    if (scale < 0 || scale > MaxScale) {
        throw ArgumentOutOfRangeException(
            "The scale of a decimal must lie between 0 and 28, not " + std::to_string(scale) + ".", "scale");
    }
}

Decimal Decimal::Parse(std::string_view text, const Culture& culture) {
    const std::string_view t = StringUtil::Trim(text);
    auto bad = [&]() -> FormatException {
        return FormatException("The text \"" + StringUtil::Excerpt(text) + "\" is not a decimal number.");
    };
    std::size_t i = 0;
    const bool negative = NumberText::ReadSign(t, i, culture);
    U128 mantissa = 0;
    bool anyDigit = false;
    while (i < t.size()) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
            if (mantissa > kMaxMantissa) {
                throw ArithmeticException("The text \"" + StringUtil::Excerpt(text) +
                                          "\" is too large for a decimal number.");
            }
            anyDigit = true;
            ++i;
        } else if (anyDigit && StringUtil::StartsWithAt(t, i, culture.NumberGroupSeparator()) &&
                   !StringUtil::StartsWithAt(t, i, culture.NumberDecimalSeparator())) {
            i += culture.NumberGroupSeparator().size();
        } else {
            break;
        }
    }
    int scale = 0;
    if (StringUtil::StartsWithAt(t, i, culture.NumberDecimalSeparator())) {
        i += culture.NumberDecimalSeparator().size();
        bool rounding = false;  // places no longer fit: only the rounding digit and the sticky rest count
        int roundDigit = -1;
        bool sticky = false;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            const unsigned digit = static_cast<unsigned>(t[i] - '0');
            anyDigit = true;
            // Takes places while they fit; the first that does not becomes the rounding digit, and
            // later ones only tell whether anything nonzero follows.
            if (!rounding && scale < MaxScale && mantissa * 10 + digit <= kMaxMantissa) {
                mantissa = mantissa * 10 + digit;
                ++scale;
            } else if (!rounding) {
                rounding = true;
                roundDigit = static_cast<int>(digit);
            } else if (digit != 0) {
                sticky = true;
            }
            ++i;
        }
        // Rounds half to even: after a last kept digit of 1, a dropped 5 rounds up to 2; after 2
        // it stays, but a dropped 51 gives 3.
        if (rounding && (roundDigit > 5 || (roundDigit == 5 && (sticky || mantissa % 2 == 1)))) {
            ++mantissa;
            if (mantissa > kMaxMantissa) {
                throw ArithmeticException("The text \"" + StringUtil::Excerpt(text) +
                                          "\" is too large for a decimal number.");
            }
        }
    }
    // Rejects a lone sign and leftover characters, while ".5" and "5." both pass.
    if (!anyDigit || i != t.size()) throw bad();
    Decimal d;
    d._mantissa = mantissa;
    d._negative = negative;
    d._scale = scale;
    return d;
}

std::string Decimal::ToString(const Culture& culture) const {
    std::string digits = DigitsOf(_mantissa);
    // Pads so that one digit stands before the separator: mantissa 5 with scale 3 becomes "0005"
    // and then "0.005".
    if (digits.size() <= static_cast<std::size_t>(_scale)) {
        digits.insert(0, static_cast<std::size_t>(_scale) - digits.size() + 1, '0');
    }
    std::string out;
    // Zero prints without a sign even when the negative flag is set.
    if (_negative && _mantissa != 0) out += culture.NegativeSign();
    const std::size_t whole = digits.size() - static_cast<std::size_t>(_scale);
    out.append(digits, 0, whole);
    if (_scale > 0) {
        out += culture.NumberDecimalSeparator();
        out.append(digits, whole, std::string::npos);
    }
    return out;
}

double Decimal::ToDouble() const {
    // The text route gives the correctly rounded double.
    const std::string text = DigitsOf(_mantissa) + "e-" + std::to_string(_scale);
    double value = 0;
    FloatText::FromChars(text.data(), text.data() + text.size(), value);
    return _negative ? -value : value;
}

bool Decimal::operator==(const Decimal& other) const {
    // Zeros are equal whatever their sign and scale.
    if (_mantissa == 0 || other._mantissa == 0) return _mantissa == other._mantissa;
    U128 a = _mantissa;
    U128 b = other._mantissa;
    int sa = _scale;
    int sb = other._scale;
    // Works on copies: 1.50 (150, scale 2) and 1.5 (15, scale 1) both end as 15 with scale 1.
    Normalise(a, sa);
    Normalise(b, sb);
    return _negative == other._negative && a == b && sa == sb;
}

}  // namespace Base
