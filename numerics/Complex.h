// A complex number of two doubles with a NaN state and an angle-unit tag, the element type of the
// library's matrices.
//
// Any NaN operand makes a result NaN; orderings other than equality compare magnitudes; the text is
// the real part, a sign and the imaginary part followed by i ("3+4i"), in a culture. The unit tag
// only records what a text said ("30°"): no arithmetic reads it and every result is in radians.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Culture.h"
#include "base/Decimal.h"
#include "numerics/AngleUnits.h"
#include "numerics/IMathComparison.h"
#include "numerics/IMathEqualComparison.h"
#include "numerics/INumber.h"
#include "numerics/SpecialValues.h"

namespace Thistle::Numerics {

class DomainSet;

class Complex final : public INumber, public IMathComparison<Complex>, public IMathEqualComparison<Complex> {
public:
    // Zero.
    Complex() = default;
    // From a real number; a NaN double gives the complex NaN. Also the conversion from int and double.
    Complex(double real);  // NOLINT: a real number is a complex number
    Complex(double real, double img) : real_(real), imaginary_(img) {}
    Complex(double real, double img, AngleUnits angleUnit)
        : real_(real), imaginary_(img), angleUnit_(angleUnit) {}
    // The decimal as a double.
    explicit Complex(const Base::Decimal& value) : real_(value.ToDouble()) {}
    Complex(const Complex&) = default;
    Complex& operator=(const Complex&) = default;

    // (magnitude cos phase, magnitude sin phase), phase in radians.
    static Complex FromPolarCoordinates(double magnitude, double phase);

    double Real() const { return real_; }
    double Imaginary() const { return imaginary_; }
    AngleUnits AngleUnit() const { return angleUnit_; }
    SpecialValues SpecialValue() const override { return specialValue_; }
    bool IsNaN() const { return specialValue_ == SpecialValues::NaN; }
    double Magnitude() const { return Abs(*this); }
    double Phase() const;  // atan2(Imaginary, Real), radians
    const INumber& Result() const override { return *this; }

    static const Complex& One();
    static const Complex& Zero();
    static const Complex& ImaginaryOne();
    static const Complex& NaN();

    // Arithmetic; a NaN operand gives NaN, and so does a division by zero.
    static Complex Add(const Complex& x, const Complex& y);
    static Complex Subtract(const Complex& x, const Complex& y);
    static Complex Multiply(const Complex& x, const Complex& y);
    static Complex Divide(const Complex& x, const Complex& y);  // Smith's method
    static Complex Negate(const Complex& x);
    static Complex Scale(const Complex& value, double factor);
    // NaN for NaN, Zero for zero, otherwise One / value.
    static Complex Reciprocal(const Complex& value);

    // The magnitude without overflow in the squares; positive infinity when a part is infinite.
    static double Abs(const Complex& value);

    static Complex Pow(const Complex& value, const Complex& power);
    static Complex Sqrt(const Complex& value);
    static Complex Root(const Complex& value, const Complex& exponent);
    static Complex Ln(const Complex& value);
    static Complex Log(const Complex& value, const Complex& baseValue);
    static Complex Lg(const Complex& value);

    // Circular and hyperbolic functions and their inverses. A direct function takes its argument in
    // `unit`, an inverse one returns its result in `unit`.
    static Complex Sin(const Complex& z);
    static Complex Sin(const Complex& z, AngleUnits unit);
    static Complex Cos(const Complex& z);
    static Complex Cos(const Complex& z, AngleUnits unit);
    static Complex Tan(const Complex& z);
    static Complex Tan(const Complex& z, AngleUnits unit);
    static Complex Cot(const Complex& z);
    static Complex Cot(const Complex& z, AngleUnits unit);
    static Complex Sec(const Complex& z);
    static Complex Sec(const Complex& z, AngleUnits unit);
    static Complex Csc(const Complex& z);
    static Complex Csc(const Complex& z, AngleUnits unit);
    static Complex Sinh(const Complex& z);
    static Complex Sinh(const Complex& z, AngleUnits unit);
    static Complex Cosh(const Complex& z);
    static Complex Cosh(const Complex& z, AngleUnits unit);
    static Complex Tanh(const Complex& z);
    static Complex Tanh(const Complex& z, AngleUnits unit);
    static Complex Coth(const Complex& z);
    static Complex Coth(const Complex& z, AngleUnits unit);
    static Complex Sech(const Complex& z);
    static Complex Sech(const Complex& z, AngleUnits unit);
    static Complex Csch(const Complex& z);
    static Complex Csch(const Complex& z, AngleUnits unit);
    static Complex Asin(const Complex& z);
    static Complex Asin(const Complex& z, AngleUnits unit);
    static Complex Acos(const Complex& z);
    static Complex Acos(const Complex& z, AngleUnits unit);
    static Complex Atan(const Complex& z);
    static Complex Atan(const Complex& z, AngleUnits unit);
    static Complex Acot(const Complex& z);
    static Complex Acot(const Complex& z, AngleUnits unit);
    static Complex Asec(const Complex& z);
    static Complex Asec(const Complex& z, AngleUnits unit);
    static Complex Acsc(const Complex& z);
    static Complex Acsc(const Complex& z, AngleUnits unit);
    static Complex Asinh(const Complex& z);
    static Complex Asinh(const Complex& z, AngleUnits unit);
    static Complex Acosh(const Complex& z);
    static Complex Acosh(const Complex& z, AngleUnits unit);
    static Complex Atanh(const Complex& z);
    static Complex Atanh(const Complex& z, AngleUnits unit);
    static Complex Acoth(const Complex& z);
    static Complex Acoth(const Complex& z, AngleUnits unit);
    static Complex Asech(const Complex& z);
    static Complex Asech(const Complex& z, AngleUnits unit);
    static Complex Acsch(const Complex& z);
    static Complex Acsch(const Complex& z, AngleUnits unit);

    // Equality compares both parts exactly (NaN equals nothing); <, >, <=, >= compare magnitudes.
    friend Complex operator+(const Complex& x, const Complex& y) { return Add(x, y); }
    friend Complex operator-(const Complex& x, const Complex& y) { return Subtract(x, y); }
    friend Complex operator*(const Complex& x, const Complex& y) { return Multiply(x, y); }
    friend Complex operator/(const Complex& x, const Complex& y) { return Divide(x, y); }
    friend Complex operator-(const Complex& x) { return Negate(x); }
    friend bool operator==(const Complex& x, const Complex& y) {
        return !x.IsNaN() && !y.IsNaN() && x.real_ == y.real_ && x.imaginary_ == y.imaginary_;
    }
    friend bool operator!=(const Complex& x, const Complex& y) { return !(x == y); }
    friend bool operator<(const Complex& x, const Complex& y);
    friend bool operator>(const Complex& x, const Complex& y);
    friend bool operator<=(const Complex& x, const Complex& y) { return x == y || x < y; }
    friend bool operator>=(const Complex& x, const Complex& y) { return x == y || x > y; }

    Complex& operator+=(const Complex& y) { return *this = Add(*this, y); }
    Complex& operator-=(const Complex& y) { return *this = Subtract(*this, y); }
    Complex& operator*=(const Complex& y) { return *this = Multiply(*this, y); }
    Complex& operator/=(const Complex& y) { return *this = Divide(*this, y); }

    // 0 when equal; otherwise 1 when other < this, else -1 (so NaN on either side gives -1).
    int CompareTo(const Complex& other) const;
    // 1 when `other` is null or not a complex number.
    int CompareTo(const INumber* other) const;
    bool Equals(const Complex& other) const { return *this == other; }
    // False when `other` is null or not a complex number.
    bool Equals(const INumber* other) const;
    std::int32_t GetHashCode() const;

    bool IsGreater(const Complex& other) const override { return *this > other; }
    bool IsGreaterEqual(const Complex& other) const override { return *this >= other; }
    bool IsSmaller(const Complex& other) const override { return *this < other; }
    bool IsSmallerEqual(const Complex& other) const override { return *this <= other; }
    bool IsEqual(const Complex& other) const override { return *this == other; }
    bool IsNotEqual(const Complex& other) const override { return *this != other; }
    // Only the complex domain holds every complex number.
    bool IsInDomain(const DomainSet& domainSet) const override;

    // "3+4i", "3-4i", "2i", "5"; NaN gives the culture's NaN symbol. `format` applies to both parts:
    // empty or "G" (15 significant digits), "G<n>", "R" (shortest text that reads back), "F<n>",
    // "N<n>" (fixed with group separators), "E<n>"; anything else is a FormatException.
    std::string ToString() const;
    std::string ToString(std::string_view format, const Base::Culture& formatProvider) const;

    // Reads the text forms above, and a real value with a unit: "30°" (degrees), "100gon"
    // (gradians), "2rad". The parts are split at the signs; the sign of an exponent stays with its
    // number ("1E-05+2i"), and the part written with a trailing i is the imaginary one. An empty
    // text is an argument-null error ("num"); a unit on a value with an imaginary part an argument
    // error; a part that is not a number, or more than two parts, a FormatException.
    static Complex Parse(std::string_view num);
    static Complex Parse(std::string_view num, const Base::Culture& provider);

private:
    static Complex MakeNaN();
    static Complex ToRadian(const Complex& z, AngleUnits unit);
    static Complex FromRadian(const Complex& z, AngleUnits unit);

    double real_ = 0.0;
    double imaginary_ = 0.0;
    AngleUnits angleUnit_ = AngleUnits::Radian;
    SpecialValues specialValue_ = SpecialValues::None;
};

}  // namespace Thistle::Numerics
