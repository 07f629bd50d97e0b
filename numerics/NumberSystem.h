// Conversion of a number text, with an optional fractional part, from one radix to another over a
// digit alphabet (the value of a digit is its index in the alphabet). Texts are UTF-8; digits and
// separators may be any characters.
//
// The integer part is converted exactly, however long. The fractional part is carried as a double:
// at most `maxCount` digits are written, and with `stopPeriod` the digits stop where they start to
// repeat.
#pragma once

#include <string>
#include <string_view>

#include "base/Culture.h"

namespace Thistle::Numerics {

class NumberSystem {
public:
    NumberSystem() = delete;

    static constexpr int Binary = 2;
    static constexpr int Decimal = 10;
    static constexpr int Hexadecimal = 16;
    // The default alphabet: 36 digits.
    static constexpr std::string_view DefaultChars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    // With the default alphabet, at most 15 fraction digits, stopping at a repeating fraction, case
    // ignored; the decimal separator is the current culture's.
    static std::string Convert(std::string_view num, int from, int to);
    static std::string Convert(std::string_view num, int from, int to, std::string_view chars);
    // Full control; the decimal separator is `info`'s number decimal separator (null `info` or an
    // empty separator: argument-null error). With `ignorecase` the ASCII letters of the text, of the
    // alphabet and of the separator match whatever their case, and the result is written with the
    // alphabet upper-cased.
    static std::string Convert(std::string_view num, int from, int to, std::string_view chars, int maxCount,
                               bool stopPeriod, bool ignorecase, const Base::Culture* info);

private:
    static std::string ConvertCurrent(std::string_view num, int from, int to, std::string_view chars,
                                      std::string_view separatorName);
    static void CheckCommonErrors(std::string_view num, int from, int to, const std::u32string& chars);
    static std::string InternalConvert(std::u32string num1, std::u32string num2, std::string_view sep,
                                       int from, int to, std::u32string chars, int maxCount, bool stopPeriod,
                                       bool ignorecase);
};

}  // namespace Thistle::Numerics
