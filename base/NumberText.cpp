/*
 * Converts floating-point values to text in a culture's notation and back. Formatting runs from
 * FormatReal, which settles the special values, through ToDigits, which picks the significant
 * digits, to Layout, which places point, zeros and exponent. Parsing goes the other way: the
 * culture's signs and separators are stripped while the digits are collected, and a plain ASCII
 * text is rebuilt for FloatText to round. Nothing is kept between calls.
 */
#include "base/NumberText.h"

#include <cmath>
#include <limits>
#include <system_error>

#include "base/FloatText.h"
#include "base/FormatException.h"
#include "base/StringUtil.h"

namespace Base {

namespace {

// Significant digits without trailing zeros, and the decimal exponent of the first one
// (digits "15", exponent -10 for 1.5e-10).
using Digits = FloatText::Digits;

// Expects a finite magnitude without its sign. The overload of ShortestDigits follows Real, so a
// float gets the digits that identify it as a float, not those of its double value.
template <class Real>
Digits ToDigits(Real magnitude, int precision) {
    Digits d = precision <= 0 ? FloatText::ShortestDigits(magnitude)
                              : FloatText::RoundedDigits(double(magnitude), precision);
    // The exponent belongs to the first digit, so dropping zeros at the end leaves the value
    // alone. One digit is always kept.
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Digits "15" come out as "1500" with exponent 3 (two zeros appended), "1.5" with exponent 0, and
// "0.0015" with exponent -3 (two zeros after the point).
std::string Layout(bool negative, const Digits& d, int precision, const Culture& culture) {
    if (d.digits == "0") return "0";
    const int limit = precision <= 0 ? 15 : precision;
    std::string out;
    if (negative) out += culture.NegativeSign();
    const int count = static_cast<int>(d.digits.size());
    // The exponent is the one after rounding: 999.9 at precision 3 becomes digit "1" with exponent
    // 3, which is no longer below the limit, and reads "1E+03".
    if (d.exponent > -5 && d.exponent < limit) {
        if (d.exponent >= 0) {
            const int whole = d.exponent + 1;
            if (count <= whole) {
                out += d.digits;
                out.append(static_cast<std::size_t>(whole - count), '0');
            } else {
                out.append(d.digits, 0, static_cast<std::size_t>(whole));
                out += culture.NumberDecimalSeparator();
                out.append(d.digits, static_cast<std::size_t>(whole), std::string::npos);
            }
        } else {
            out += '0';
            out += culture.NumberDecimalSeparator();
            out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
            out += d.digits;
        }
        return out;
    }
    out += d.digits[0];
    if (count > 1) {
        out += culture.NumberDecimalSeparator();
        out.append(d.digits, 1, std::string::npos);
    }
    out += 'E';
    out += d.exponent < 0 ? culture.NegativeSign() : culture.PositiveSign();
    const int e = d.exponent < 0 ? -d.exponent : d.exponent;
    if (e < 10) out += '0';
    out += std::to_string(e);
    return out;
}

// NaN and the infinities must leave first, since they have no digits. The zero test also catches
// -0.0, which compares equal to 0, so no sign is written for it.
template <class Real>
std::string FormatReal(Real value, const Culture& culture, int precision) {
    if (std::isnan(value)) return culture.NaNSymbol();
    if (std::isinf(value))
        return value > 0 ? culture.PositiveInfinitySymbol() : culture.NegativeInfinitySymbol();
    if (value == 0) return "0";
    const bool negative = value < 0;
    return Layout(negative, ToDigits(negative ? -value : value, precision), precision, culture);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string NumberText::FormatDouble(double value, const Culture& culture, int precision) {
    // 17 significant digits are enough to identify any double. The cap also sets where exponent
    // form begins, so 1e18 at precision 20 gives "1E+18"; zero and negative precisions pass
    // through and select the shortest text.
    return FormatReal(value, culture, precision > 17 ? 17 : precision);
}

std::string NumberText::FormatFloat(float value, const Culture& culture, int precision) {
    return FormatReal(value, culture, precision > 9 ? 9 : precision);
}

// The result is written only on the paths that return true, so a failed parse leaves the caller's
// value as it was.
bool NumberText::TryParseDouble(std::string_view text, const Culture& culture, double& result) {
    const std::string_view t = StringUtil::Trim(text);
    if (t.empty()) return false;
    // The symbols are compared with the whole trimmed text before any digit is looked for, because
    // they need not contain digits at all.
    if (StringUtil::EqualsIgnoreCase(t, culture.NaNSymbol())) {
        result = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (StringUtil::EqualsIgnoreCase(t, culture.PositiveInfinitySymbol()) ||
        StringUtil::EqualsIgnoreCase(t, culture.PositiveSign() + culture.PositiveInfinitySymbol())) {
        result = std::numeric_limits<double>::infinity();
        return true;
    }
    if (StringUtil::EqualsIgnoreCase(t, culture.NegativeInfinitySymbol()) ||
        StringUtil::EqualsIgnoreCase(t, culture.NegativeSign() + culture.PositiveInfinitySymbol())) {
        result = -std::numeric_limits<double>::infinity();
        return true;
    }

    std::size_t i = 0;
    const bool negative = ReadSign(t, i, culture);

    std::string mantissa;  // all digits, integer then fraction
    int integerDigits = 0;
    bool anyDigit = false;
    const std::string& group = culture.NumberGroupSeparator();
    const std::string& point = culture.NumberDecimalSeparator();
    // A group separator counts only after a first digit, and group sizes are not checked: with a
    // comma as separator "1,2,3" reads as 123. Where a text matches both separators, the decimal
    // one wins and ends the loop.
    while (i < t.size()) {
        if (IsDigit(t[i])) {
            mantissa += t[i];
            ++integerDigits;
            anyDigit = true;
            ++i;
        } else if (anyDigit && StringUtil::StartsWithAt(t, i, group) &&
                   !StringUtil::StartsWithAt(t, i, point)) {
            i += group.size();
        } else {
            break;
        }
    }
    // Fraction digits join the mantissa without raising integerDigits, which thus still marks
    // where the point stood. Both "5." and ".5" pass, but a lone point fails the digit test below.
    if (StringUtil::StartsWithAt(t, i, point)) {
        i += point.size();
        while (i < t.size() && IsDigit(t[i])) {
            mantissa += t[i];
            anyDigit = true;
            ++i;
        }
    }
    if (!anyDigit) return false;

    long long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        // The culture's signs, and the ASCII ones that exponent texts carry whatever the culture.
        const std::size_t signAt = i;
        bool expNegative = ReadSign(t, i, culture);
        // Only when ReadSign has not moved is an ASCII sign tried, so at most one sign is taken.
        if (i == signAt && i < t.size() && (t[i] == '-' || t[i] == '+')) {
            expNegative = t[i] == '-';
            ++i;
        }
        bool expDigit = false;
        while (i < t.size() && IsDigit(t[i])) {
            // Saturate: anything this far out is an infinity or a zero anyway.
            if (exponent < 100000000) exponent = exponent * 10 + (t[i] - '0');
            expDigit = true;
            ++i;
        }
        if (!expDigit) return false;
        if (expNegative) exponent = -exponent;
    }
    // Whatever is left over, such as a unit or a second point, makes the text no number.
    if (i != t.size()) return false;

    // Leading zeros carry no information and would only lengthen the text handed on.
    std::size_t first = mantissa.find_first_not_of('0');
    if (first == std::string::npos) {
        result = negative ? -0.0 : 0.0;
        return true;
    }
    // For "0.0015" the mantissa is "00015", integerDigits is 1 and first is 3, giving 1 - 3 - 1 =
    // -3, the exponent of 1.5e-3.
    const long long pointExponent = static_cast<long long>(integerDigits) - static_cast<long long>(first) - 1;
    const long long leadExponent = pointExponent + exponent;  // decimal exponent of the first digit
    // Doubles end near 1.8e308 and 4.9e-324, so beyond 400 either way the outcome is certain.
    // Closer cases are left to FromChars, which rounds correctly at the borders.
    if (leadExponent > 400) {
        result =
            negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    if (leadExponent < -400) {
        result = negative ? -0.0 : 0.0;
        return true;
    }
    // The point goes before the first significant digit, hence the exponent plus one: 0.0015 is
    // handed on as "0.15e-2".
    std::string normal = "0.";
    normal.append(mantissa, first, std::string::npos);
    normal += 'e';
    normal += std::to_string(leadExponent + 1);
    double value = 0;
    const auto r = FloatText::FromChars(normal.data(), normal.data() + normal.size(), value);
    // The same error code covers overflow and underflow and leaves value untouched, so the
    // exponent's sign decides: 2e308 becomes an infinity, 1e-330 a zero.
    if (r.ec == std::errc::result_out_of_range) {
        value = leadExponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (r.ec != std::errc()) {
        return false;
    }
    result = negative ? -value : value;
    return true;
}

// False means either a positive sign or none; a caller that must tell them apart compares pos
// before and after, as the exponent part of TryParseDouble does. A sign the culture leaves empty
// matches nothing.
bool NumberText::ReadSign(std::string_view text, std::size_t& pos, const Culture& culture) {
    if (StringUtil::StartsWithAt(text, pos, culture.NegativeSign())) {
        pos += culture.NegativeSign().size();
        return true;
    }
    if (StringUtil::StartsWithAt(text, pos, culture.PositiveSign())) pos += culture.PositiveSign().size();
    return false;
}

// The message names the decimal separator because the same text can be a number in one culture and
// not in another.
double NumberText::ParseDouble(std::string_view text, const Culture& culture) {
    double value = 0;
    if (!TryParseDouble(text, culture, value)) {
        throw FormatException("The text \"" + StringUtil::Excerpt(text) +
                              "\" is not a number (decimal separator \"" + culture.NumberDecimalSeparator() +
                              "\").");
    }
    return value;
}

}  // namespace Base
