/*
 * Computes circular and hyperbolic functions on doubles and prepares an input text for evaluation.
 * Forms that take a unit are thin wrappers: direct functions send the angle through ToRadian
 * before calling the radian form, and inverse ones send the radian result through FromRadian. The
 * numeric functions throw nothing; input outside a domain surfaces as the NaN or infinity of the
 * floating-point arithmetic. Calculate works on instance state instead: it looks the degree sign
 * up in vars_ and throws when it is not there.
 */
#include "numerics/Calculator.h"

#include <cmath>
#include <exception>
#include <numbers>

#include "base/ArgumentNullException.h"
#include "base/KeyNotFoundException.h"
#include "base/StringUtil.h"
#include "numerics/Extensions_.h"
#include "numerics/INumber.h"
#include "numerics/Resources/ResourceManager.h"
#include "numerics/VariableNullException.h"

namespace Thistle::Numerics {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr char32_t kDegreeSign = U'\u00B0';

}  // namespace

std::string Calculator::Calculate(std::string_view calc) {
    if (calc.empty()) {
        throw Base::ArgumentNullException(
            Resources::ResourceManager::GetMessage("ArgNull_ParamEmpty", "calc"), "calc");
    }
    std::string text = Base::StringUtil::ToLowerAscii(calc);
    text = Extensions_::SimplifyChars(text, U' ');
    text = Base::StringUtil::ReplaceAll(text, ";", "|");

    // The scan needs code points because the degree sign takes two bytes in UTF-8, so no single
    // char of text could match it. The scan only checks that the variable exists; it leaves text
    // as it is.
    const std::u32string chars = Extensions_::ToCodePoints(text);
    const std::size_t n = chars.size();
    // Only the first two lookups are made: they are all an evaluation of "x op y" would use.
    int lookups = 0;
    // The last character is never examined: nothing can follow it.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (chars[i] != kDegreeSign) continue;
        if (i + 3 < n && chars[i + 1] == U'=') {
            i += 1;  // an assignment "°=": go on after the "="
            continue;
        }
        if (i + 4 < n && chars[i + 1] == U' ' && chars[i + 2] == U'=') {
            i += 2;  // "° ="
            continue;
        }
        if (lookups >= 2) continue;
        // vars_ starts out empty, so this lookup fails unless a derived class has defined the
        // variable through MutableVars. The key-not-found error is handed to the thrown exception
        // as an exception_ptr.
        const auto found = vars_.find(kDegreeSign);
        if (found == vars_.end()) {
            const std::string name = Extensions_::FromCodePoint(kDegreeSign);
            throw VariableNullException(
                name, Resources::ResourceManager::GetMessage("VarNull_DontExists", name),
                std::make_exception_ptr(
                    Base::KeyNotFoundException("The variable '" + name + "' is not defined.")));
        }
        ++lookups;
    }
    return text;
}

double Calculator::ToRadian(double x, AngleUnits unit) {
    // Divide before multiplying: 90 degrees must come out as exactly pi / 2.
    switch (unit) {
        case AngleUnits::Degree:
            return x / 180.0 * kPi;
        case AngleUnits::Gradian:
            return x / 200.0 * kPi;
        // Radian and any unlisted value pass through unchanged, whereas Circle treats an unlisted
        // value as Gradian.
        default:
            return x;
    }
}

double Calculator::FromRadian(double r, AngleUnits unit) {
    switch (unit) {
        case AngleUnits::Gradian:
            // Dividing first mirrors ToRadian: r equal to kPi gives exactly 1, and so exactly 200
            // gradians or 180 degrees.
            return r / kPi * 200.0;
        case AngleUnits::Degree:
            return r / kPi * 180.0;
        default:
            return r;
    }
}

double Calculator::Circle(AngleUnits unit) {
    switch (unit) {
        case AngleUnits::Radian:
            return 2.0 * kPi;
        case AngleUnits::Degree:
            return 360.0;
        default:
            return 400.0;
    }
}

double Calculator::Sqrt(double x) {
    return std::sqrt(x);
}
double Calculator::Log(double x) {
    return std::log(x);
}

double Calculator::Sgn(double x) {
    // NaN fails both comparisons below and would come out as 0 without this test. Negative zero
    // fails them too and does yield 0.
    if (std::isnan(x)) return x;
    if (x < 0.0) return -1.0;
    if (x > 0.0) return 1.0;
    return 0.0;
}

double Calculator::Sin(double x) {
    return std::sin(x);
}
double Calculator::Sin(double x, AngleUnits unit) {
    return Sin(ToRadian(x, unit));
}
double Calculator::Cos(double x) {
    return std::cos(x);
}
double Calculator::Cos(double x, AngleUnits unit) {
    return Cos(ToRadian(x, unit));
}
double Calculator::Tan(double x) {
    // At kPi / 2 the cosine is about 6.1e-17 rather than 0, because a double cannot hold pi / 2
    // exactly. The quotient is therefore large but finite, about 1.6e16, and the same holds for 90
    // degrees.
    return Sin(x) / Cos(x);
}
double Calculator::Tan(double x, AngleUnits unit) {
    return Tan(ToRadian(x, unit));
}
double Calculator::Cot(double x) {
    // At x = 0 this is 1 / (0 / 1), which IEEE division turns into infinity.
    return 1.0 / (Sin(x) / Cos(x));
}
double Calculator::Cot(double x, AngleUnits unit) {
    return Cot(ToRadian(x, unit));
}
double Calculator::Sec(double x) {
    return 1.0 / Cos(x);
}
double Calculator::Sec(double x, AngleUnits unit) {
    return Sec(ToRadian(x, unit));
}
double Calculator::Csc(double x) {
    return 1.0 / Sin(x);
}
double Calculator::Csc(double x, AngleUnits unit) {
    return Csc(ToRadian(x, unit));
}

double Calculator::Sinh(double x) {
    return std::sinh(x);
}
double Calculator::Sinh(double x, AngleUnits unit) {
    return Sinh(ToRadian(x, unit));
}
double Calculator::Cosh(double x) {
    return std::cosh(x);
}
double Calculator::Cosh(double x, AngleUnits unit) {
    return Cosh(ToRadian(x, unit));
}
double Calculator::Tanh(double x) {
    return Sinh(x) / Cosh(x);
}
double Calculator::Tanh(double x, AngleUnits unit) {
    return Tanh(ToRadian(x, unit));
}
double Calculator::Coth(double x) {
    return Cosh(x) / Sinh(x);
}
double Calculator::Coth(double x, AngleUnits unit) {
    return Coth(ToRadian(x, unit));
}
double Calculator::Sech(double x) {
    return 1.0 / Cosh(x);
}
double Calculator::Sech(double x, AngleUnits unit) {
    return Sech(ToRadian(x, unit));
}
double Calculator::Csch(double x) {
    return 1.0 / Sinh(x);
}
double Calculator::Csch(double x, AngleUnits unit) {
    return Csch(ToRadian(x, unit));
}

double Calculator::Asin(double x) {
    return std::asin(x);
}
double Calculator::Asin(double x, AngleUnits unit) {
    // Asin(1) is pi / 2, which FromRadian turns into 0.5 * 180 = 90 for Degree.
    return FromRadian(Asin(x), unit);
}
double Calculator::Acos(double x) {
    return std::acos(x);
}
double Calculator::Acos(double x, AngleUnits unit) {
    return FromRadian(Acos(x), unit);
}
double Calculator::Atan(double x) {
    return std::atan(x);
}
double Calculator::Atan(double x, AngleUnits unit) {
    return FromRadian(Atan(x), unit);
}
double Calculator::Acot(double x) {
    // Results lie between -pi / 2 and pi / 2, so Acot(-1) is -pi / 4 and not 3 pi / 4. For x = 0
    // the reciprocal is infinite and Atan maps it to pi / 2.
    return Atan(1.0 / x);
}
double Calculator::Acot(double x, AngleUnits unit) {
    return FromRadian(Acot(x), unit);
}
double Calculator::Asec(double x) {
    // Asec(2) is Acos(0.5), or pi / 3. An x strictly between -1 and 1 has a reciprocal beyond the
    // domain of Acos and gives NaN; Acsc below behaves the same way with Asin.
    return Acos(1.0 / x);
}
double Calculator::Asec(double x, AngleUnits unit) {
    return FromRadian(Asec(x), unit);
}
double Calculator::Acsc(double x) {
    return Asin(1.0 / x);
}
double Calculator::Acsc(double x, AngleUnits unit) {
    return FromRadian(Acsc(x), unit);
}

double Calculator::Asinh(double x) {
    return Log(Sqrt(x * x + 1.0) + x);
}
double Calculator::Asinh(double x, AngleUnits unit) {
    return FromRadian(Asinh(x), unit);
}
double Calculator::Acosh(double x) {
    // Between -1 and 1 the root is taken of a negative number and the result is NaN. At x = 1 the
    // sum is 1 and the logarithm 0.
    return Log(Sqrt(x * x - 1.0) + x);
}
double Calculator::Acosh(double x, AngleUnits unit) {
    return FromRadian(Acosh(x), unit);
}
double Calculator::Atanh(double x) {
    // Atanh(0.5) is 0.5 * ln(1.5 / 0.5), about 0.549. At 1 and -1 the quotient becomes infinity or
    // 0, giving plus or minus infinity; beyond them it is negative and the logarithm is NaN.
    return 0.5 * Log((x + 1.0) / (1.0 - x));
}
double Calculator::Atanh(double x, AngleUnits unit) {
    return FromRadian(Atanh(x), unit);
}
double Calculator::Acoth(double x) {
    // The swapped difference moves the real domain to |x| > 1: Acoth(2) is 0.5 * ln(3 / 1), about
    // 0.549.
    return 0.5 * Log((x + 1.0) / (x - 1.0));
}
double Calculator::Acoth(double x, AngleUnits unit) {
    return FromRadian(Acoth(x), unit);
}
double Calculator::Asech(double x) {
    // Real results need 0 < x <= 1. Above 1 the root is NaN, and at x = 1 the logarithm is ln(1) =
    // 0.
    return Log((Sqrt(1.0 - x * x) + 1.0) / x);
}
double Calculator::Asech(double x, AngleUnits unit) {
    return FromRadian(Asech(x), unit);
}
double Calculator::Acsch(double x) {
    return Log((Sqrt(x * x + 1.0) + 1.0) / x);
}
double Calculator::Acsch(double x, AngleUnits unit) {
    return FromRadian(Acsch(x), unit);
}

}  // namespace Thistle::Numerics
