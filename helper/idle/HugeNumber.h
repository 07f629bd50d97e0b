// The idle economy's unbounded amount: currency amounts, upgradable values and upgrade costs. A thin
// value wrapper of one exact rational with in-place arithmetic, comparisons, parsing and display text.
//
// Reduced versus unreduced. The operations taking a rational or another HugeNumber (and Add(int))
// divide the result by the greatest common divisor of its parts; the float and int forms of Subtract,
// Multiply and Divide, and the static Add, keep the cross-multiplied parts as they fall out, so a value
// that is changed by them again and again carries ever longer numerator and denominator. Production,
// gains and spending use the reducing forms; exponential upgrades the unreduced float Multiply.
//
// Integers are exact: every int overload adds, subtracts, multiplies or divides by the integer itself,
// never by a float made from it (a float keeps only 24 bits, so 16777217 would become 16777216).
//
// Division by zero does not throw: the value becomes NaN, and its texts are the culture's NaN symbol.
#pragma once

#include <string>
#include <string_view>

#include "numerics/BigRational.h"

namespace Bramble::Helper::Idle {

class HugeNumber {
public:
    using BigRational = Thistle::Numerics::BigRational;

    // The default rational, 0/0, which reads as NaN: construct or Set a number before using it.
    HugeNumber() = default;
    // The float cut to the decimals of its default text: 0.1f holds 1/10, 5.0f holds 50/10.
    explicit HugeNumber(float bigRational);
    // The exact integer over 1.
    explicit HugeNumber(int bigRational);
    // A decimal text in the current culture, unreduced: "12.34" holds 1234/100.
    explicit HugeNumber(std::string_view bigRationalText);
    explicit HugeNumber(const BigRational& bigRational);

    // The same parse as the text constructor. An empty text raises ArgumentNullException
    // ("ArgNull_ParamEmpty"); a text that is no number raises the rational parser's error.
    static HugeNumber Parse(std::string_view text);

    void Set(const HugeNumber& huge);
    void Set(float number);
    const BigRational& GetValue() const { return value; }

    // value + other, reduced.
    void Add(const HugeNumber& other);
    void Add(const BigRational& other);
    // value + the exact integer, reduced.
    void Add(int addition);
    // A float would silently become an int here; say BigRational(x) to add a float's rational.
    void Add(float) = delete;
    void Add(double) = delete;

    // value - other, reduced.
    void Subtract(const HugeNumber& other);
    void Subtract(const BigRational& other);
    // value - BigRational(subtraction), unreduced.
    void Subtract(float subtraction);
    // value - the exact integer, unreduced.
    void Subtract(int subtraction);

    // value * other, reduced.
    void Multiply(const BigRational& other);
    // value * BigRational(multiplication), unreduced.
    void Multiply(float multiplication);
    // value * the exact integer, unreduced.
    void Multiply(int multiplication);

    // value / other, reduced; NaN for a zero divisor.
    void Divide(const BigRational& other);
    // value / BigRational(division), unreduced; NaN for zero.
    void Divide(float division);
    // value / the exact integer, unreduced; NaN for zero.
    void Divide(int division);

    // New numbers, unreduced; the arguments stay as they are.
    static HugeNumber Add(const HugeNumber& huge, float addition);
    static HugeNumber Add(const HugeNumber& huge, int addition);
    static HugeNumber Add(const HugeNumber& huge1, const HugeNumber& huge2);

    // The rational comparisons: exact, no tolerance; NaN is unequal to everything, itself included.
    bool IsEqual(const HugeNumber& huge) const;
    bool IsGreaterThan(const HugeNumber& huge) const;
    bool IsGreaterThanOrEqueal(const HugeNumber& huge) const;
    bool IsGreaterThan(float number) const;
    bool IsGreaterThanOrEqueal(float number) const;
    bool IsNegative() const { return value.IsNegative(); }
    bool IsZero() const { return value.IsZero(); }

    // A clamped single-precision divider / value: 0.00001 above 100000; divider / 0.000001 below
    // BigRational(0.000001f), which the float conversion makes exactly 0 (so every negative value lands
    // here); otherwise divider over the value as a float (a zero value gives the float division by 0).
    float MultiplicativeInverse(float divider) const;

    // The integer part, truncated, with no separator: 2.99 gives "2".
    std::string ToString() const;
    // Exactly decimalPlaces decimals, truncated, with the current culture's decimal separator.
    std::string ToFloatString(unsigned decimalPlaces) const;
    // The short display text with a magnitude suffix, e.g. "1.23K" (see HugeNumberHelper).
    std::string ToSimplifiedString(unsigned decimalPlaces) const;

private:
    BigRational value;
};

}  // namespace Bramble::Helper::Idle
