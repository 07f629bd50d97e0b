// A 128-bit decimal number: a 96-bit unsigned mantissa, a sign and a scale of 0 to 28 decimal places,
// as money and exact decimal inputs use. Only what the layers need: construction, text in a culture,
// parsing, conversion to double and value equality; it does no arithmetic of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Culture.h"

namespace Base {

class Decimal {
public:
    static constexpr int MaxScale = 28;

    Decimal() = default;
    // An integer value with scale 0.
    Decimal(std::int64_t value);  // NOLINT: a whole number converts like any other number
    // The parts of the 96-bit mantissa (low, middle, high 32 bits), the sign and the number of decimal
    // places; a scale above 28 raises ArgumentOutOfRangeException (parameter "scale").
    Decimal(std::uint32_t low, std::uint32_t mid, std::uint32_t high, bool isNegative, int scale);

    // Sign, digits, the culture's decimal separator and fraction digits (no exponent, group separators
    // allowed in the integer part). Fraction digits beyond what 96 bits and 28 places hold are rounded
    // half to even; an integer part beyond 96 bits raises ArithmeticException; anything that is not a
    // number raises FormatException.
    static Decimal Parse(std::string_view text, const Culture& culture);
    static Decimal Parse(std::string_view text) { return Parse(text, Culture::Current()); }

    std::uint32_t Low() const { return static_cast<std::uint32_t>(_mantissa); }
    std::uint32_t Mid() const { return static_cast<std::uint32_t>(_mantissa >> 32); }
    std::uint32_t High() const { return static_cast<std::uint32_t>(_mantissa >> 64); }
    bool IsNegative() const { return _negative; }
    int Scale() const { return _scale; }
    bool IsZero() const { return _mantissa == 0; }

    // Every stored place is written, so 1.50 (mantissa 150, scale 2) reads "1.50"; zero has no sign.
    std::string ToString(const Culture& culture) const;
    std::string ToString() const { return ToString(Culture::Current()); }
    // The nearest double.
    double ToDouble() const;
    explicit operator double() const { return ToDouble(); }

    // Value equality: 1.5 equals 1.50, and zero equals negative zero.
    bool operator==(const Decimal& other) const;

private:
    unsigned __int128 _mantissa = 0;
    bool _negative = false;
    int _scale = 0;
};

}  // namespace Base
