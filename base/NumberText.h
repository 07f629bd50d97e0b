// Machine numbers as text in a culture, and back: the general format ("G15" for double, "G7" for float:
// that many significant digits, trailing zeros dropped, exponent form "1.5E-10" below 1e-4 and from 1e15 on)
// and a parser that accepts what a person types in that culture.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Culture.h"

namespace Base {

class NumberText {
public:
    // General format with `precision` significant digits (rounded to nearest). The notation is fixed
    // while the decimal exponent lies in (-5, precision), else "d.dddE+XX" with at least two exponent
    // digits. NaN and the infinities give the culture's symbols; negative zero reads as "0".
    // precision <= 0 means the shortest text that reads back to the same double (fixed notation up to
    // an exponent of 14).
    static std::string FormatDouble(double value, const Culture& culture, int precision = 15);
    static std::string FormatDouble(double value) { return FormatDouble(value, Culture::Current()); }
    // The same for a single-precision value, rounded from the float itself (so 1234.5678f gives
    // 1234.568 with the default 7 digits).
    static std::string FormatFloat(float value, const Culture& culture, int precision = 7);
    static std::string FormatFloat(float value) { return FormatFloat(value, Culture::Current()); }

    // Leading and trailing white space, the culture's signs, group separators within the integer
    // digits, the culture's decimal separator and an exponent ("e" or "E", optional sign) are accepted,
    // and so are the culture's NaN and infinity symbols (case ignored). Values beyond the double range
    // give an infinity, values below it zero. Anything else raises FormatException naming the text.
    static double ParseDouble(std::string_view text, const Culture& culture);
    static double ParseDouble(std::string_view text) { return ParseDouble(text, Culture::Current()); }
    static bool TryParseDouble(std::string_view text, const Culture& culture, double& result);

    // Moves `pos` past the culture's negative or positive sign when one stands there; true for the
    // negative sign. The number parsers of the layers share it so that they agree on signs.
    static bool ReadSign(std::string_view text, std::size_t& pos, const Culture& culture);
};

}  // namespace Base
