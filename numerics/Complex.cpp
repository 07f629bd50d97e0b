/*
 * Implements arithmetic, elementary functions, ordering, formatting and parsing for a value made
 * of a real part, an imaginary part and a special-value marker. NaN is carried by the marker, so
 * arithmetic and elementary functions that read the parts directly test IsNaN first, while
 * composed ones leave that to the operations they call. The inverse functions are built from Ln
 * and Sqrt, which settles the branch they return. Unit forms convert the angle on the way in or
 * the result on the way out. ToString joins up to two parts, and Parse splits a text at its signs
 * to recover them.
 */
#include "numerics/Complex.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "base/ArgumentException.h"
#include "base/ArgumentNullException.h"
#include "base/FormatException.h"
#include "base/NumberText.h"
#include "base/StringUtil.h"
#include "numerics/DomainSet.h"
#include "numerics/Extensions_.h"
#include "numerics/Resources/ResourceManager.h"

namespace Thistle::Numerics {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kE = 2.718281828459045;
// The base-ten logarithm of e, by which Lg multiplies a natural logarithm.
constexpr double kLog10E = 0.43429448190325;
constexpr std::string_view kDegreeSign = "\u00B0";

// Fixed or exponent text of a finite value through printf, then put into the culture's separators.
std::string PrintfNumber(double value, char conversion, int decimals, bool groups,
                         const Base::Culture& culture) {
    // The '*' takes the number of decimals from the argument list. Only the magnitude is printed,
    // because the sign has to come from the culture and is put in front at the end.
    const char pattern[] = {'%', '.', '*', conversion, '\0'};
    const double magnitude = std::fabs(value);
    // This first call has no buffer and only measures the text; the second one fills it. snprintf
    // also writes a terminating null, hence the extra byte, which resize drops again.
    const int size = std::snprintf(nullptr, 0, pattern, decimals, magnitude);
    std::string digits(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(digits.data(), digits.size(), pattern, decimals, magnitude);
    digits.resize(static_cast<std::size_t>(size));

    std::string mantissa = digits;
    std::string exponent;
    if (conversion == 'E') {
        const std::size_t e = digits.find('E');
        mantissa = digits.substr(0, e);
        const char sign = digits[e + 1];
        std::string expDigits = digits.substr(e + 2);
        // printf writes at least two exponent digits and this pads them to three, so 1500 with six
        // decimals ends up as "1.500000E+003" when the culture uses "." and "+".
        while (expDigits.size() < 3)
            expDigits.insert(expDigits.begin(), '0');
        exponent =
            std::string("E") + (sign == '-' ? culture.NegativeSign() : culture.PositiveSign()) + expDigits;
    }
    const std::size_t point = mantissa.find('.');
    // With zero decimals there is no point: find returns npos, and substr then takes the whole
    // mantissa as the integer part.
    std::string integerPart = mantissa.substr(0, point);
    const std::string fractionPart = point == std::string::npos ? std::string() : mantissa.substr(point + 1);
    if (groups && integerPart.size() > 3) {
        std::string grouped;
        // lead is the length of the short first group, or 0 if the digits divide evenly. For
        // "1234567" it is 1, so separators go in before indexes 1 and 4, giving 1,234,567 with a
        // comma. The test i != 0 keeps a separator from opening "123456", where lead is 0.
        const std::size_t lead = integerPart.size() % 3;
        for (std::size_t i = 0; i < integerPart.size(); ++i) {
            if (i != 0 && (i + 3 - lead) % 3 == 0) grouped += culture.NumberGroupSeparator();
            grouped += integerPart[i];
        }
        integerPart = grouped;
    }
    std::string text = integerPart;
    if (!fractionPart.empty()) text += culture.NumberDecimalSeparator() + fractionPart;
    text += exponent;
    // A value that rounds to zero loses its sign, as zero has none.
    const bool anyDigit = mantissa.find_first_of("123456789") != std::string::npos;
    if (value < 0 && anyDigit) text = culture.NegativeSign() + text;
    return text;
}

// Formats one part by a letter and an optional precision of one or two digits, such as "F3". An
// empty format leaves the choice to FormatDouble's defaults.
std::string FormatPart(double value, std::string_view format, const Base::Culture& culture) {
    if (format.empty()) return Base::NumberText::FormatDouble(value, culture);
    const char kind = format[0];
    // -1 means that no precision was given and -2 that it is malformed. The character check comes
    // before stoi, which therefore sees nothing but one or two digits and can neither fail nor
    // overflow.
    int digits = -1;
    if (format.size() > 1) {
        const std::string_view rest = format.substr(1);
        if (rest.size() > 2) digits = -2;
        for (char c : rest) {
            if (c < '0' || c > '9') digits = -2;
        }
        if (digits == -1) digits = std::stoi(std::string(rest));
    }
    if (digits == -2) {
        throw Base::FormatException("The format \"" + Base::StringUtil::Excerpt(format) +
                                    "\" is not supported.");
    }
    switch (kind) {
        case 'G':
        case 'g':
            // "G" and "G0" both ask for 15 digits. The 0 must not be passed on from here, since
            // that is the value R uses for its own form.
            return Base::NumberText::FormatDouble(value, culture, digits <= 0 ? 15 : digits);
        case 'R':
        case 'r':
            return Base::NumberText::FormatDouble(value, culture, 0);
        default:
            break;
    }
    // printf has its own words for NaN and infinity, so these values go to FormatDouble with the
    // culture and never reach PrintfNumber.
    if (std::isnan(value) || std::isinf(value)) return Base::NumberText::FormatDouble(value, culture);
    switch (kind) {
        case 'F':
        case 'f':
            // Without a precision, F and N write two decimals and E writes six. N differs from F
            // only in the group separators.
            return PrintfNumber(value, 'f', digits < 0 ? 2 : digits, false, culture);
        case 'N':
        case 'n':
            return PrintfNumber(value, 'f', digits < 0 ? 2 : digits, true, culture);
        case 'E':
        case 'e':
            return PrintfNumber(value, 'E', digits < 0 ? 6 : digits, false, culture);
        default:
            throw Base::FormatException("The format \"" + Base::StringUtil::Excerpt(format) +
                                        "\" is not supported.");
    }
}

// Strips from the end only, so "Infinityi" becomes "Infinity" and keeps its inner letters.
std::string WithoutTrailingI(std::string_view piece) {
    while (!piece.empty() && piece.back() == 'i')
        piece.remove_suffix(1);
    return std::string(piece);
}

bool Contains(std::string_view text, std::string_view what) {
    return text.find(what) != std::string_view::npos;
}

// The imaginary part is the one written with a trailing i. An i inside a part belongs to a word
// such as "Infinity", so the real infinity must not turn imaginary on its way back from text.
bool IsImaginary(std::string_view piece) {
    return !piece.empty() && piece.back() == 'i';
}

}  // namespace

Complex::Complex(double real) : real_(real) {
    // A NaN argument must also set the marker, because the operations test the state and not the
    // part.
    if (std::isnan(real)) specialValue_ = SpecialValues::NaN;
}

Complex Complex::MakeNaN() {
    Complex nan;
    nan.specialValue_ = SpecialValues::NaN;
    return nan;
}

const Complex& Complex::One() {
    // A function-local static is built on first use, so other static objects can use it during
    // their own initialisation. Callers share this one constant object by reference.
    static const Complex one(1.0, 0.0);
    return one;
}

const Complex& Complex::Zero() {
    static const Complex zero(0.0, 0.0);
    return zero;
}

const Complex& Complex::ImaginaryOne() {
    static const Complex i(0.0, 1.0);
    return i;
}

const Complex& Complex::NaN() {
    static const Complex nan = MakeNaN();
    return nan;
}

Complex Complex::FromPolarCoordinates(double magnitude, double phase) {
    return Complex(magnitude * std::cos(phase), magnitude * std::sin(phase));
}

double Complex::Phase() const {
    // The angle lies between -pi and pi and is 0 for zero. Only the parts are read, so a NaN has
    // to be caught by the caller, as Sqrt does.
    return std::atan2(imaginary_, real_);
}

Complex Complex::Add(const Complex& x, const Complex& y) {
    // Without this test a NaN would be added as the zero its parts hold, and the error would
    // vanish from the sum.
    if (x.IsNaN() || y.IsNaN()) return NaN();
    return Complex(x.real_ + y.real_, x.imaginary_ + y.imaginary_);
}

Complex Complex::Subtract(const Complex& x, const Complex& y) {
    if (x.IsNaN() || y.IsNaN()) return NaN();
    return Complex(x.real_ - y.real_, x.imaginary_ - y.imaginary_);
}

Complex Complex::Multiply(const Complex& x, const Complex& y) {
    if (x.IsNaN() || y.IsNaN()) return NaN();
    const double a = x.real_, b = x.imaginary_, c = y.real_, d = y.imaginary_;
    // From (a + bi)(c + di) with i * i = -1: (1 + 2i)(3 + 4i) gives 3 - 8 = -5 and 6 + 4 = 10.
    return Complex(a * c - b * d, b * c + a * d);
}

Complex Complex::Divide(const Complex& x, const Complex& y) {
    // Division by zero gives NaN instead of infinity. The test also protects the branch below: |c|
    // <= |d| with d = 0 would mean that both parts are zero.
    if (x.IsNaN() || y.IsNaN() || y == Zero()) return NaN();
    const double a = x.real_, b = x.imaginary_, c = y.real_, d = y.imaginary_;
    // Smith's method: divide by the larger part of the divisor so that nothing overflows early.
    if (std::fabs(c) <= std::fabs(d)) {
        // For (1 + 2i) / (3 + 4i), r is 0.75 and t is 4 + 3 * 0.75 = 6.25, so the parts are 2.75 /
        // 6.25 = 0.44 and 0.5 / 6.25 = 0.08.
        const double r = c / d;
        const double t = d + c * r;
        return Complex((a * r + b) / t, (b * r - a) / t);
    }
    // A real divisor ends up here with d = 0, so r is 0 and t is c: both parts are simply divided
    // by c.
    const double r = d / c;
    const double t = c + d * r;
    return Complex((a + b * r) / t, (b - a * r) / t);
}

Complex Complex::Negate(const Complex& x) {
    if (x.IsNaN()) return NaN();
    return Complex(-x.real_, -x.imaginary_);
}

Complex Complex::Scale(const Complex& value, double factor) {
    if (value.IsNaN()) return NaN();
    return Complex(value.real_ * factor, value.imaginary_ * factor);
}

Complex Complex::Reciprocal(const Complex& value) {
    if (value.IsNaN()) return NaN();
    // Zero maps to zero here, while Divide answers NaN for a zero divisor, so the two are not
    // interchangeable.
    if (value == Zero()) return Zero();
    return One() / value;
}

double Complex::Abs(const Complex& value) {
    if (value.IsNaN()) return std::numeric_limits<double>::quiet_NaN();
    if (std::isinf(value.real_) || std::isinf(value.imaginary_))
        return std::numeric_limits<double>::infinity();
    const double p = std::fabs(value.real_);
    const double q = std::fabs(value.imaginary_);
    // The larger part is factored out, so that squaring parts such as 1e200 cannot overflow. For 3
    // + 4i the ratio is 0.75 and the result 4 * sqrt(1.5625) = 5. If the larger part is zero, both
    // are, and the early return avoids 0 / 0.
    if (p <= q) {
        if (q == 0.0) return 0.0;
        const double ratio = p / q;
        return q * std::sqrt(ratio * ratio + 1.0);
    }
    const double ratio = q / p;
    return p * std::sqrt(ratio * ratio + 1.0);
}

Complex Complex::Pow(const Complex& value, const Complex& power) {
    if (value.IsNaN() || power.IsNaN()) return NaN();
    // The power is tested before the base, so zero to the power zero is one. Handling a zero base
    // next keeps log(0) out of the formula below.
    if (power == Zero()) return One();
    if (value == Zero()) return Zero();
    const double r = Abs(value);
    const double theta = std::atan2(value.imaginary_, value.real_);
    const double c = power.real_, d = power.imaginary_;
    // Polar form of e^(power * Ln(value)): the imaginary power shrinks or stretches the magnitude
    // and also turns the angle. For i to the power i, r is 1 and theta is pi / 2, so rho is e^(-pi
    // / 2), about 0.208, and phi is 0.
    const double rho = std::pow(r, c) * std::pow(kE, -theta * d);
    const double phi = theta * c + d * std::log(r);
    return Complex(rho * std::cos(phi), rho * std::sin(phi));
}

Complex Complex::Sqrt(const Complex& value) {
    if (value.IsNaN()) return NaN();
    const double s = std::sqrt(value.Magnitude());
    const double phi = value.Phase();
    // Halving an angle between -pi and pi picks the principal root. For -4 it gives 2 at the angle
    // pi / 2, that is 2i with a real part of about 1e-16 left by rounding.
    return Complex(s * std::cos(phi / 2.0), s * std::sin(phi / 2.0));
}

Complex Complex::Root(const Complex& value, const Complex& exponent) {
    // This is the principal root, not necessarily the real one: the cube root of -8 has the angle
    // pi / 3 and comes out as about 1 + 1.732i, not -2.
    return Pow(value, One() / exponent);
}

Complex Complex::Ln(const Complex& value) {
    if (value.IsNaN()) return NaN();
    // The imaginary part is the angle, between -pi and pi, so Ln(-1) is pi * i. Zero gives a real
    // part of minus infinity.
    return Complex(std::log(Abs(value)), std::atan2(value.imaginary_, value.real_));
}

Complex Complex::Log(const Complex& value, const Complex& baseValue) {
    // Change of base: Log(8, 2) is 3. A base of one has the logarithm zero, and Divide turns that
    // divisor into NaN.
    return Ln(value) / Ln(baseValue);
}

Complex Complex::Lg(const Complex& value) {
    if (value.IsNaN()) return NaN();
    const Complex ln = Ln(value);
    return Complex(ln.real_ * kLog10E, ln.imaginary_ * kLog10E);
}

Complex Complex::ToRadian(const Complex& z, AngleUnits unit) {
    switch (unit) {
        case AngleUnits::Degree:
            // Dividing first keeps 90 degrees at exactly 0.5 before the multiplication by pi. Both
            // parts are scaled, so the unit applies to the imaginary part as well.
            return z / Complex(180.0) * Complex(kPi);
        case AngleUnits::Gradian:
            return z / Complex(200.0) * Complex(kPi);
        default:
            return z;
    }
}

Complex Complex::FromRadian(const Complex& z, AngleUnits unit) {
    switch (unit) {
        case AngleUnits::Degree:
            return z / Complex(kPi) * Complex(180.0);
        case AngleUnits::Gradian:
            return z / Complex(kPi) * Complex(200.0);
        default:
            return z;
    }
}

Complex Complex::Sin(const Complex& z) {
    if (z.IsNaN()) return NaN();
    const double a = z.real_, b = z.imaginary_;
    // Addition theorem for sin(a + bi). With b = 0, cosh is 1 and sinh is 0, which leaves the real
    // sine.
    return Complex(std::sin(a) * std::cosh(b), std::cos(a) * std::sinh(b));
}

Complex Complex::Cos(const Complex& z) {
    if (z.IsNaN()) return NaN();
    const double a = z.real_, b = z.imaginary_;
    return Complex(std::cos(a) * std::cosh(b), -std::sin(a) * std::sinh(b));
}

Complex Complex::Tan(const Complex& z) {
    return Sin(z) / Cos(z);
}
Complex Complex::Cot(const Complex& z) {
    // At z = 0 the tangent is zero, and Divide answers NaN for such a divisor, whereas
    // Calculator::Cot(0) gives infinity. The other quotients around here follow the same rule at
    // their poles.
    return One() / Tan(z);
}
Complex Complex::Sec(const Complex& z) {
    return One() / Cos(z);
}
Complex Complex::Csc(const Complex& z) {
    return One() / Sin(z);
}

Complex Complex::Sinh(const Complex& z) {
    if (z.IsNaN()) return NaN();
    const double a = z.real_, b = z.imaginary_;
    // The roles are swapped compared with Sin: here the real part drives the hyperbolic factors
    // and the imaginary part the circular ones.
    return Complex(std::sinh(a) * std::cos(b), std::cosh(a) * std::sin(b));
}

Complex Complex::Cosh(const Complex& z) {
    if (z.IsNaN()) return NaN();
    const double a = z.real_, b = z.imaginary_;
    return Complex(std::cosh(a) * std::cos(b), std::sinh(a) * std::sin(b));
}

Complex Complex::Tanh(const Complex& z) {
    return Sinh(z) / Cosh(z);
}
Complex Complex::Coth(const Complex& z) {
    return Cosh(z) / Sinh(z);
}
Complex Complex::Sech(const Complex& z) {
    return One() / Cosh(z);
}
Complex Complex::Csch(const Complex& z) {
    return One() / Sinh(z);
}

Complex Complex::Asin(const Complex& z) {
    if (z.IsNaN()) return NaN();
    const Complex& i = ImaginaryOne();
    // Real input beyond 1 has a result here, unlike in the real form: for z = 2 the root is about
    // 1.732i, the sum 3.732i, its logarithm about 1.317 + 1.571i, and the product with -i about
    // 1.571 - 1.317i.
    return -i * Ln(i * z + Sqrt(One() - z * z));
}

Complex Complex::Acos(const Complex& z) {
    if (z.IsNaN()) return NaN();
    const Complex& i = ImaginaryOne();
    // For z = 0 the argument of Ln is i, whose logarithm is i * pi / 2; multiplying by -i leaves
    // pi / 2.
    return -i * Ln(z + i * Sqrt(One() - z * z));
}

Complex Complex::Atan(const Complex& z) {
    if (z.IsNaN()) return NaN();
    const Complex& i = ImaginaryOne();
    // The two logarithms must stay separate, since merging them into the Ln of a quotient can
    // shift the angle by 2 pi. For z = 1 they differ by -i * pi / 2, and i / 2 times that is pi /
    // 4.
    return (i / Complex(2.0)) * (Ln(One() - i * z) - Ln(One() + i * z));
}

Complex Complex::Acot(const Complex& z) {
    // Zero gives NaN, because Divide rejects the divisor before Atan is reached; the real
    // Calculator::Acot(0) yields pi / 2.
    return Atan(One() / z);
}
Complex Complex::Asec(const Complex& z) {
    return Acos(One() / z);
}
Complex Complex::Acsc(const Complex& z) {
    return Asin(One() / z);
}

Complex Complex::Asinh(const Complex& z) {
    // No NaN test is needed in these logarithmic forms, as Ln and Sqrt make their own.
    return Ln(z + Sqrt(z * z + One()));
}
Complex Complex::Acosh(const Complex& z) {
    return Ln(z + Sqrt(z * z - One()));
}
Complex Complex::Atanh(const Complex& z) {
    return Complex(0.5) * Ln((One() + z) / (One() - z));
}
Complex Complex::Acoth(const Complex& z) {
    return Complex(0.5) * Ln((z + One()) / (z - One()));
}
Complex Complex::Asech(const Complex& z) {
    return Ln((One() + Sqrt(One() - z * z)) / z);
}
Complex Complex::Acsch(const Complex& z) {
    return Ln((One() + Sqrt(One() + z * z)) / z);
}

Complex Complex::Sin(const Complex& z, AngleUnits unit) {
    return Sin(ToRadian(z, unit));
}
Complex Complex::Cos(const Complex& z, AngleUnits unit) {
    return Cos(ToRadian(z, unit));
}
Complex Complex::Tan(const Complex& z, AngleUnits unit) {
    return Tan(ToRadian(z, unit));
}
Complex Complex::Cot(const Complex& z, AngleUnits unit) {
    return Cot(ToRadian(z, unit));
}
Complex Complex::Sec(const Complex& z, AngleUnits unit) {
    return Sec(ToRadian(z, unit));
}
Complex Complex::Csc(const Complex& z, AngleUnits unit) {
    return Csc(ToRadian(z, unit));
}
Complex Complex::Sinh(const Complex& z, AngleUnits unit) {
    return Sinh(ToRadian(z, unit));
}
Complex Complex::Cosh(const Complex& z, AngleUnits unit) {
    return Cosh(ToRadian(z, unit));
}
Complex Complex::Tanh(const Complex& z, AngleUnits unit) {
    return Tanh(ToRadian(z, unit));
}
Complex Complex::Coth(const Complex& z, AngleUnits unit) {
    return Coth(ToRadian(z, unit));
}
Complex Complex::Sech(const Complex& z, AngleUnits unit) {
    return Sech(ToRadian(z, unit));
}
Complex Complex::Csch(const Complex& z, AngleUnits unit) {
    return Csch(ToRadian(z, unit));
}
Complex Complex::Asin(const Complex& z, AngleUnits unit) {
    // The radian form runs first and both parts of its result are converted, so an imaginary part
    // is expressed in the unit too.
    return FromRadian(Asin(z), unit);
}
Complex Complex::Acos(const Complex& z, AngleUnits unit) {
    return FromRadian(Acos(z), unit);
}
Complex Complex::Atan(const Complex& z, AngleUnits unit) {
    return FromRadian(Atan(z), unit);
}
Complex Complex::Acot(const Complex& z, AngleUnits unit) {
    return FromRadian(Acot(z), unit);
}
Complex Complex::Asec(const Complex& z, AngleUnits unit) {
    return FromRadian(Asec(z), unit);
}
Complex Complex::Acsc(const Complex& z, AngleUnits unit) {
    return FromRadian(Acsc(z), unit);
}
Complex Complex::Asinh(const Complex& z, AngleUnits unit) {
    return FromRadian(Asinh(z), unit);
}
Complex Complex::Acosh(const Complex& z, AngleUnits unit) {
    return FromRadian(Acosh(z), unit);
}
Complex Complex::Atanh(const Complex& z, AngleUnits unit) {
    return FromRadian(Atanh(z), unit);
}
Complex Complex::Acoth(const Complex& z, AngleUnits unit) {
    return FromRadian(Acoth(z), unit);
}
Complex Complex::Asech(const Complex& z, AngleUnits unit) {
    return FromRadian(Asech(z), unit);
}
Complex Complex::Acsch(const Complex& z, AngleUnits unit) {
    return FromRadian(Acsch(z), unit);
}

// Complex numbers have no natural order, so magnitudes are compared. 3 and 3i are neither less nor
// greater than each other although they are not equal, and any comparison with NaN is false.
bool operator<(const Complex& x, const Complex& y) {
    if (x.IsNaN() || y.IsNaN()) return false;
    return Complex::Abs(x) < Complex::Abs(y);
}

bool operator>(const Complex& x, const Complex& y) {
    if (x.IsNaN() || y.IsNaN()) return false;
    return Complex::Abs(x) > Complex::Abs(y);
}

int Complex::CompareTo(const Complex& other) const {
    if (*this == other) return 0;
    return other < *this ? 1 : -1;
}

int Complex::CompareTo(const INumber* other) const {
    // dynamic_cast gives null both for a null pointer and for another kind of number; this value
    // then counts as the greater one.
    const auto* complex = dynamic_cast<const Complex*>(other);
    return complex == nullptr ? 1 : CompareTo(*complex);
}

bool Complex::Equals(const INumber* other) const {
    const auto* complex = dynamic_cast<const Complex*>(other);
    return complex != nullptr && *this == *complex;
}

std::int32_t Complex::GetHashCode() const {
    // XOR ignores the order of the parts, so 1 + 2i and 2 + 1i share a hash. That is allowed, as
    // Equals still tells them apart.
    return Extensions_::HashOfDouble(real_) ^ Extensions_::HashOfDouble(imaginary_);
}

bool Complex::IsInDomain(const DomainSet& domainSet) const {
    // The answer depends on the set alone and not on the value, so 3 + 0i is treated like any
    // other complex number.
    return domainSet.Set() == DomainSets::Complex;
}

std::string Complex::ToString() const {
    return ToString({}, Base::Culture::Current());
}

std::string Complex::ToString(std::string_view format, const Base::Culture& formatProvider) const {
    // The NaN state keeps zero parts; writing them would read as an ordinary zero.
    if (IsNaN()) return formatProvider.NaNSymbol();
    // A part that is exactly zero is left out: the results are "3", "2i" and, with both parts
    // zero, the text of the real zero.
    if (imaginary_ == 0.0) return FormatPart(real_, format, formatProvider);
    const std::string imaginary = FormatPart(imaginary_, format, formatProvider);
    if (real_ == 0.0) return imaginary + "i";
    const std::string real = FormatPart(real_, format, formatProvider);
    return real + (imaginary_ < 0.0 ? "" : "+") + imaginary + "i";
}

Complex Complex::Parse(std::string_view num) {
    return Parse(num, Base::Culture::Current());
}

Complex Complex::Parse(std::string_view num, const Base::Culture& provider) {
    if (num.empty()) {
        throw Base::ArgumentNullException(
            Resources::ResourceManager::GetMessage("ArgNull_ParamCantNull", "num"), "num");
    }
    // The parts are split at every sign, except the sign of an exponent ("1E-05"), which belongs
    // to its number: ToString writes such texts, so Parse must read them back.
    const auto isExponentSign = [&](std::size_t i) {
        // An exponent needs at least a digit and an "e" before its sign, hence i >= 2, which also
        // keeps before from being empty. Asking for a digit or decimal separator ahead of the "e"
        // avoids taking the end of a word for an exponent.
        if (i < 2 || (num[i - 1] != 'e' && num[i - 1] != 'E')) return false;
        const std::string_view before = num.substr(0, i - 1);
        return (before.back() >= '0' && before.back() <= '9') ||
               (!provider.NumberDecimalSeparator().empty() &&
                before.ends_with(provider.NumberDecimalSeparator()));
    };
    // Leading minus signs belong to the first part and are counted here, so that the loop does not
    // credit them to the second one. In "-1-2i" only the minus at index 2 sets minusAfterLead.
    std::size_t leadingMinus = 0;
    while (leadingMinus < num.size() && num[leadingMinus] == '-')
        ++leadingMinus;
    std::vector<std::string_view> pieces;
    bool minusAfterLead = false;  // a "-" that is neither a leading sign nor an exponent's
    std::size_t start = 0;
    for (std::size_t i = 0; i <= num.size(); ++i) {
        // The loop runs one step past the end so that the last part is stored too; testing for the
        // end first keeps num[i] within range.
        if (i == num.size() || ((num[i] == '-' || num[i] == '+') && !isExponentSign(i))) {
            // Empty stretches are dropped, so a leading sign creates no part. The signs themselves
            // are not in the pieces and have to be applied after parsing.
            if (i > start) pieces.push_back(num.substr(start, i - start));
            if (i >= leadingMinus && i < num.size() && num[i] == '-') minusAfterLead = true;
            start = i + 1;
        }
    }
    // A unit is accepted only on a single real value; both an imaginary value and a sum of two
    // parts end in unitError.
    const bool hasUnit = Contains(num, kDegreeSign) || Contains(num, "gon") || Contains(num, "rad");
    const bool negative = num.front() == '-';
    const auto parsePart = [&](std::string_view piece) {
        return Base::NumberText::ParseDouble(WithoutTrailingI(piece), provider);
    };
    const auto unitError = [] {
        return Base::ArgumentException(Resources::ResourceManager::GetMessage("Arg_CompleyOnlyAllowRad"),
                                       "num");
    };
    const auto make = [](double real, double imaginary, AngleUnits unit) {
        Complex result(real, imaginary, unit);
        // A part parsed as NaN has to set the marker as well, or later operations would treat the
        // result as an ordinary number.
        if (std::isnan(real) || std::isnan(imaginary)) result.specialValue_ = SpecialValues::NaN;
        return result;
    };

    if (pieces.empty() || pieces.size() > 2) {
        throw Base::FormatException("The text \"" + Base::StringUtil::Excerpt(num) +
                                    "\" is not a complex number: it needs one or two parts.");
    }
    if (pieces.size() == 1) {
        // Units are taken off first, so that "2igon" is seen as the imaginary value it is.
        std::string bare(pieces[0]);
        bare = Base::StringUtil::ReplaceAll(bare, kDegreeSign, "");
        bare = Base::StringUtil::ReplaceAll(bare, "gon", "");
        bare = Base::StringUtil::ReplaceAll(bare, "rad", "");
        if (IsImaginary(bare)) {
            if (hasUnit) throw unitError();
            const double value = parsePart(bare);
            return make(0.0, negative ? -value : value, AngleUnits::Radian);
        }
        AngleUnits unit = AngleUnits::Radian;
        if (Contains(num, kDegreeSign)) unit = AngleUnits::Degree;
        if (Contains(num, "gon")) unit = AngleUnits::Gradian;
        // "-90gon" arrives here as the piece "90gon" and is parsed as 90; the minus is then
        // restored and the number handed over with Gradian as its unit.
        const double value = parsePart(bare);
        return make(negative ? -value : value, 0.0, unit);
    }
    if (hasUnit) throw unitError();
    double p = parsePart(pieces[0]);
    double q = parsePart(pieces[1]);
    if (negative) p = -p;
    if (minusAfterLead) q = -q;
    // The imaginary part may come first. "2i-3" gives p = 2 and q = -3, and swapping them makes
    // the real part -3 and the imaginary part 2. The signs are applied before the swap because
    // they belong to the positions in the text.
    if (IsImaginary(pieces[0])) return make(q, p, AngleUnits::Radian);
    return make(p, q, AngleUnits::Radian);
}

}  // namespace Thistle::Numerics
