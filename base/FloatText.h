// FloatText: doubles and floats as decimal text and back, in the C locale and the same on every
// build: the shortest text that reads back as the same number, text rounded to a precision, and a
// correctly rounded reader. Recordings, scene files and save games go through it, so that a file
// written by one build reads back bit for bit on another, whatever its standard library (libc++ 13
// has no floating-point to_chars or from_chars at all).
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

namespace Base {

class FloatText {
public:
    // Room for the longest shortest text of a double ("-2.2250738585072014e-308") or a float.
    static constexpr int kShortestSize = 32;

    enum class Form {
        Fixed,       // "1234.50"
        Scientific,  // "1.23450e+03"
    };

    // Significant decimal digits of a magnitude and the decimal exponent of the first one: digits "15"
    // with exponent -10 for 1.5e-10. Zero is the digits "0" with exponent 0.
    struct Digits {
        std::string digits;
        int exponent = 0;
    };

    // The shortest text that reads back as `value` (as a float for a float), and of several such the
    // one nearest to it: fixed ("0.001", "1500") or scientific ("1e+20", "1.5e-07"), whichever is
    // shorter, fixed on a tie; "-0", "inf", "-inf", "nan" and "-nan" for the special values. No
    // terminator is written; ec is value_too_large (and ptr last) when the text does not fit.
    static std::to_chars_result ToChars(char* first, char* last, double value);
    static std::to_chars_result ToChars(char* first, char* last, float value);
    // `precision` digits after the point (at least 0) in the given form, rounded from the exact value
    // with an exact half going to the even digit, as printf's %.*f and %.*e.
    static std::to_chars_result ToChars(char* first, char* last, double value, Form form, int precision);

    static std::string Shortest(double value);
    static std::string Shortest(float value);
    static std::string Format(double value, Form form, int precision);

    // The double nearest to the shortest text of a float: 0.1f gives 0.1, not 0.100000001490116...;
    // for a float that stands for the decimal someone wrote (a step of 0.02f, a field set to 0.1f).
    static double DecimalValue(float value);

    // The digits of the shortest text of a finite magnitude (its sign is ignored).
    static Digits ShortestDigits(double magnitude);
    static Digits ShortestDigits(float magnitude);
    // The exact value of a finite magnitude rounded to `significant` digits (at least 1), an exact half
    // to the even digit. A float converts to double exactly, so this serves floats too.
    static Digits RoundedDigits(double magnitude, int significant);

    // Reads "[-]digits[.digits][(e|E)[+|-]digits]" (at least one digit before or after the point),
    // "inf", "infinity", "nan" and "nan(letters, digits, _)", case ignored, as std::from_chars does:
    // no blanks and no plus sign in front, the longest such text read, the value correctly rounded
    // (to the nearest float for a float, not through a double). ec is invalid_argument (ptr first)
    // when no number starts at first, and result_out_of_range when the magnitude rounds to infinity,
    // or to zero from digits that are not all zero; in both cases value is left as it was.
    static std::from_chars_result FromChars(const char* first, const char* last, double& value);
    static std::from_chars_result FromChars(const char* first, const char* last, float& value);
    // The whole of `text` as a number (FromChars must read every character), else false with value left
    // as it was.
    static bool Parse(std::string_view text, double& value);
    static bool Parse(std::string_view text, float& value);
};

}  // namespace Base
