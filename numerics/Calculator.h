// Angle-unit aware circular and hyperbolic functions with their inverses, the size of a full turn
// in each unit, and a text front end that normalises an input and resolves variables (it does not
// evaluate anything yet).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "numerics/AngleUnits.h"

namespace Thistle::Numerics {

class INumber;

class Calculator {
public:
    using VariableMap = std::map<char32_t, std::shared_ptr<INumber>>;

    Calculator() = default;
    virtual ~Calculator() = default;

    // Lower-cases the text, collapses runs of blanks, turns ';' into '|' and resolves the degree
    // sign as a variable unless it starts an assignment ("°=", "° ="). Returns the normalised text.
    // Empty text: argument-null error ("calc"); a variable that is not defined: VariableNullException.
    std::string Calculate(std::string_view calc);

    // The variables known to the calculator; nothing public fills them.
    const VariableMap& Vars() const { return vars_; }

    // A full turn: 2 pi for Radian, 360 for Degree, 400 for Gradian (and any other value).
    static double Circle(AngleUnits unit);

    static double Sqrt(double x);
    static double Log(double x);  // natural logarithm
    static double Sgn(double x);  // -1, 0 or 1; NaN for NaN

    // Direct functions: the value is in radians, or in `unit` (converted to radians first).
    static double Sin(double x);
    static double Sin(double x, AngleUnits unit);
    static double Cos(double x);
    static double Cos(double x, AngleUnits unit);
    static double Tan(double x);
    static double Tan(double x, AngleUnits unit);
    static double Cot(double x);
    static double Cot(double x, AngleUnits unit);
    static double Sec(double x);
    static double Sec(double x, AngleUnits unit);
    static double Csc(double x);
    static double Csc(double x, AngleUnits unit);
    static double Sinh(double x);
    static double Sinh(double x, AngleUnits unit);
    static double Cosh(double x);
    static double Cosh(double x, AngleUnits unit);
    static double Tanh(double x);
    static double Tanh(double x, AngleUnits unit);
    static double Coth(double x);
    static double Coth(double x, AngleUnits unit);
    static double Sech(double x);
    static double Sech(double x, AngleUnits unit);
    static double Csch(double x);
    static double Csch(double x, AngleUnits unit);

    // Inverse functions: the result is in radians, or converted to `unit`.
    static double Asin(double x);
    static double Asin(double x, AngleUnits unit);
    static double Acos(double x);
    static double Acos(double x, AngleUnits unit);
    static double Atan(double x);
    static double Atan(double x, AngleUnits unit);
    static double Acot(double x);
    static double Acot(double x, AngleUnits unit);
    static double Asec(double x);
    static double Asec(double x, AngleUnits unit);
    static double Acsc(double x);
    static double Acsc(double x, AngleUnits unit);
    static double Asinh(double x);
    static double Asinh(double x, AngleUnits unit);
    static double Acosh(double x);
    static double Acosh(double x, AngleUnits unit);
    static double Atanh(double x);
    static double Atanh(double x, AngleUnits unit);
    static double Acoth(double x);
    static double Acoth(double x, AngleUnits unit);
    static double Asech(double x);
    static double Asech(double x, AngleUnits unit);
    static double Acsch(double x);
    static double Acsch(double x, AngleUnits unit);

    // The conversions the unit forms use: an angle in `unit` to radians, and radians to `unit`.
    static double ToRadian(double x, AngleUnits unit);
    static double FromRadian(double r, AngleUnits unit);

protected:
    // Derived calculators may define variables.
    VariableMap& MutableVars() { return vars_; }

private:
    VariableMap vars_;
};

}  // namespace Thistle::Numerics
