// An exact rational number: a fraction of two arbitrary-precision integers, or one of the special
// values NaN, positive infinity and negative infinity. The number behind the idle economy's amounts.
//
// Two rules run through the type. The arithmetic operators never reduce: a sum, difference, product or
// quotient is formed by cross-multiplication and stored as it falls out; only Simplify() and the named
// operations called with simplify = true divide by the greatest common divisor. And signs are not
// normalised: the denominator may be negative (6 / -4 stays 6/-4), the sign of the value being that of
// numerator times denominator. A zero denominator makes a value NaN wherever it is asked.
//
// Numerators and denominators of up to 127 bits are held inline as two machine integers, so that the
// cross-multiplied result of two 64-bit fractions needs no allocation; operands whose parts fit in 64
// bits are computed in 128-bit machine arithmetic without touching GMP. A result that does not fit
// moves to GMP integers, and one that fits again moves back. Which form a value is in is never
// visible: every result, text and hash is the one the GMP arithmetic gives.
//
// Special values in the operators (x finite): an exact zero plus an infinity is that infinity, an
// infinity plus NaN is NaN whichever side each stands on; +inf - +inf and +inf + -inf are NaN; an
// infinity times zero is 0; a division by zero is NaN, never an infinity; x / inf is 0. NaN is unequal
// to everything including itself; two equal infinities are equal and compare as 0. NaN, +inf and -inf
// read back as numerator/denominator 0/1, 1/1 and -1/1; the special state travels with the numerator,
// so SetNumerator() makes the value ordinary again.
#pragma once

#include <gmp.h>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "base/Culture.h"
#include "base/Decimal.h"
#include "numerics/BigInteger.h"
#include "numerics/IMathComparison.h"
#include "numerics/IMathEqualComparison.h"
#include "numerics/INumber.h"
#include "numerics/SpecialValues.h"

namespace Thistle::Numerics {

// The machine integers a rational converts from (bool is not a number here), of up to 64 bits.
template <class T>
concept MachineInteger = std::integral<T> && !std::same_as<T, bool> && sizeof(T) <= sizeof(std::int64_t);
// Exactly the library integer: keeps the integer operator forms from competing with the implicit
// conversions of machine numbers.
template <class T>
concept LibraryInteger = std::same_as<T, BigInteger>;

class BigRational final : public INumber,
                          public IMathComparison<BigRational>,
                          public IMathEqualComparison<BigRational> {
public:
    // 0/0, which reads as NaN until a value is assigned.
    BigRational() noexcept;
    BigRational(const BigRational& value);
    BigRational(BigRational&& value) noexcept;
    BigRational& operator=(const BigRational& value);
    BigRational& operator=(BigRational&& value) noexcept;
    ~BigRational() override;

    // Stored unchanged: no reduction, no sign change.
    BigRational(const BigInteger& numerator, const BigInteger& denominator);
    template <MachineInteger N, MachineInteger D>
    BigRational(N numerator, D denominator) noexcept : BigRational() {
        InitMachine(numerator, denominator);
    }
    // A mixed number: (numerator + denominator * whole) / denominator.
    BigRational(const BigInteger& whole, const BigInteger& numerator, const BigInteger& denominator);
    // value / 1.
    BigRational(const BigInteger& value);  // NOLINT: integers convert implicitly
    template <MachineInteger I>
    BigRational(I value) noexcept : BigRational() {  // NOLINT: integers convert implicitly
        InitMachine(value, 1);
    }
    // The value cut to the decimals of its default text (7 significant digits for float, 15 for
    // double): 0.1f gives 1/10, 2.5 gives 25/10, 5.0 gives 50/10, 1.5E-10 gives 0/100000. NaN and the
    // infinities give the special values.
    BigRational(float value);   // NOLINT: machine numbers convert implicitly
    BigRational(double value);  // NOLINT: machine numbers convert implicitly
    // The decimal's digits over 10^scale: 1.50 gives 150/100.
    BigRational(const Base::Decimal& value);  // NOLINT: machine numbers convert implicitly

    // The constants, created once.
    static const BigRational& NaN();
    static const BigRational& NegativeInfinity();
    static const BigRational& PositiveInfinity();
    static const BigRational& Zero();

    BigInteger Numerator() const;
    BigInteger Denominator() const;
    // Clears the special state: the tag travels with the numerator.
    void SetNumerator(const BigInteger& value);
    void SetDenominator(const BigInteger& value);

    // NaN for a zero denominator, else the special tag.
    SpecialValues SpecialValue() const override;
    const INumber& Result() const override { return *this; }
    bool IsNan() const;
    bool IsZero() const;      // == Zero; false for every special value
    bool IsNegative() const;  // true for -inf; false for NaN, +inf and zero
    bool IsPositive() const;  // true for +inf; false for NaN, -inf and zero

    // The text ToDecimalString(13) of the current culture read as a double: at most 13 decimals survive.
    explicit operator double() const;
    // Rounded half away from zero (2.5 gives 3, -2.7 gives -3). The integers have no special values, so
    // NaN and the infinities raise ArgumentOutOfRangeException ("ArgOutRang_InvalidSpecialValueCast").
    explicit operator BigInteger() const;
    // numerator / denominator truncated toward zero, no rounding; special values raise as above.
    static BigInteger ToBigInt(const BigRational& value);

    // Arithmetic, none of it reducing. The integer forms give the same results as the rational ones.
    friend BigRational operator+(const BigRational& a, const BigRational& b);
    friend BigRational operator-(const BigRational& a, const BigRational& b);
    friend BigRational operator*(const BigRational& a, const BigRational& b);
    friend BigRational operator/(const BigRational& a, const BigRational& b);
    // ((a.num * b.den) rem (a.den * b.num)) / (a.den * b.den), the remainder taking the dividend's sign.
    // NaN for a zero divisor, for NaN on either side and for an infinite dividend; x % inf is x.
    friend BigRational operator%(const BigRational& a, const BigRational& b);
    BigRational operator-() const;
    // The same results as the operators above, computed into this value's own storage: a running sum
    // held in GMP integers reuses its limbs instead of building a new value each term.
    BigRational& operator+=(const BigRational& b);
    BigRational& operator-=(const BigRational& b);
    BigRational& operator*=(const BigRational& b);
    BigRational& operator/=(const BigRational& b);
    BigRational& operator%=(const BigRational& b);
    BigRational& operator++();  // (num + den) / den; a special value stays
    BigRational& operator--();
    BigRational operator++(int);
    BigRational operator--(int);

    template <LibraryInteger I>
    friend BigRational operator+(const BigRational& r, const I& s) {
        return r + BigRational(s);
    }
    template <LibraryInteger I>
    friend BigRational operator+(const I& s, const BigRational& r) {
        return r + BigRational(s);
    }
    template <LibraryInteger I>
    friend BigRational operator-(const BigRational& r, const I& s) {
        return r - BigRational(s);
    }
    template <LibraryInteger I>
    friend BigRational operator-(const I& s, const BigRational& r) {
        return BigRational(s) - r;
    }
    template <LibraryInteger I>
    friend BigRational operator*(const BigRational& r, const I& s) {
        return r * BigRational(s);
    }
    template <LibraryInteger I>
    friend BigRational operator*(const I& s, const BigRational& r) {
        return BigRational(s) * r;
    }
    template <LibraryInteger I>
    friend BigRational operator/(const BigRational& r, const I& s) {
        return r / BigRational(s);
    }
    template <LibraryInteger I>
    friend BigRational operator/(const I& s, const BigRational& r) {
        return BigRational(s) / r;
    }

    // Exact comparisons, correct for negative denominators too.
    friend bool operator==(const BigRational& a, const BigRational& b);
    friend bool operator!=(const BigRational& a, const BigRational& b) { return !(a == b); }
    friend bool operator<(const BigRational& a, const BigRational& b);
    friend bool operator>(const BigRational& a, const BigRational& b);
    friend bool operator<=(const BigRational& a, const BigRational& b);
    friend bool operator>=(const BigRational& a, const BigRational& b);

    bool IsGreater(const BigRational& p) const override { return *this > p; }
    bool IsGreaterEqual(const BigRational& p) const override { return *this >= p; }
    bool IsSmaller(const BigRational& p) const override { return *this < p; }
    bool IsSmallerEqual(const BigRational& p) const override { return *this <= p; }
    bool IsEqual(const BigRational& p) const override { return *this == p; }
    bool IsNotEqual(const BigRational& p) const override { return *this != p; }
    // True for the rationals, the reals and the complex numbers.
    bool IsInDomain(const DomainSet& domainSet) const override;

    // -1, 1 or 0; a NaN on one side sorts it below every other value, two NaN compare as 0.
    int CompareTo(const BigRational& other) const;
    // 1 when `other` is null or not a BigRational.
    int CompareTo(const INumber* other) const;
    bool Equals(const BigRational& other) const { return *this == other; }
    bool Equals(const INumber* other) const;
    // The numerator's hash exclusive-or the denominator's, from the stored (unreduced) pair, so 1/2
    // and 2/4 hash apart although they are equal.
    int GetHashCode() const;
    // A hash of the value itself (the reduced fraction, sign on the numerator): equal values hash alike,
    // as the standard containers need. std::hash uses it.
    std::size_t ValueHash() const;

    // Named operations: the operator's result, reduced first when `simplify` is true. The reduced
    // forms never build the cross-multiplied fraction: they work from the greatest common divisor of
    // the denominators (and, for products and quotients, of each numerator with the other's
    // denominator), as canonical fractions are added and multiplied, and come to the same numerator
    // and denominator as Simplify() of the operator's result, signs included.
    static BigRational Add(const BigRational& a, const BigRational& b, bool simplify);
    static BigRational Add(const BigRational& a, const BigInteger& b, bool simplify);
    static BigRational Add(const BigInteger& a, const BigRational& b, bool simplify);
    static BigRational Subtract(const BigRational& a, const BigRational& b, bool simplify);
    static BigRational Subtract(const BigRational& a, const BigInteger& b, bool simplify);
    static BigRational Subtract(const BigInteger& a, const BigRational& b, bool simplify);
    static BigRational Multiply(const BigRational& a, const BigRational& b, bool simplify);
    static BigRational Multiply(const BigRational& a, const BigInteger& b, bool simplify);
    static BigRational Multiply(const BigInteger& a, const BigRational& b, bool simplify);
    static BigRational Divide(const BigRational& a, const BigRational& b, bool simplify);
    static BigRational Divide(const BigRational& a, const BigInteger& b, bool simplify);
    static BigRational Divide(const BigInteger& a, const BigRational& b, bool simplify);
    static BigRational Mod(const BigRational& a, const BigRational& b, bool simplify);
    static BigRational Negate(const BigRational& value, bool simplify);
    // NaN stays NaN, both infinities give +inf; otherwise reduced first (when asked), then negated if
    // negative.
    static BigRational Abs(const BigRational& value, bool simplify);
    // Numerator and denominator exchanged, so 0 gives 1/0 (NaN); the infinities give 0.
    static BigRational Reciprocal(const BigRational& value, bool simplify);
    // Square-and-multiply with no intermediate reduction; a negative exponent takes the reciprocal
    // first. Pow(x, 0) is 1 for every x; zero to a negative power raises ArgumentException.
    static BigRational Pow(const BigRational& baseValue, int exponent, bool simplify);
    // (numerator * 10^precision, truncated by the denominator) / 10^precision; special values stay.
    static BigRational Truncate(const BigRational& value, unsigned precision, bool simplify);
    static BigRational Increment(BigRational& value);
    static BigRational Decrement(BigRational& value);
    // Divides numerator and denominator by their greatest common divisor, keeping each one's sign
    // (2/-4 becomes 1/-2); a zero numerator or a special value gets the denominator 1 (0/5 becomes
    // 0/1), and a zero denominator (NaN) stays as it is.
    BigRational& Simplify();
    static BigRational Simplify(const BigRational& value);
    // Negates the numerator in place (the infinities swap), then reduces when asked.
    BigRational& Negate(bool simplify);
    // In place: this = Add(this, other, simplify), and so on, reusing this value's storage.
    BigRational& Add(const BigRational& other, bool simplify);
    BigRational& Subtract(const BigRational& other, bool simplify);
    BigRational& Multiply(const BigRational& other, bool simplify);
    BigRational& Divide(const BigRational& other, bool simplify);
    // -1, 1 or 0 as a rational; NaN for NaN.
    static BigRational Sgn(const BigRational& value);
    // The nearest integer, halves away from zero (2.5 gives 3, -2.5 gives -3); special values stay.
    static BigRational Round(const BigRational& value);
    // Pi to n decimals as a fraction over 10^n (Machin's formula with 8 guard digits); 0 gives 3/1.
    static BigRational CalculatePi(unsigned numberOfDigitsRequired, bool simplify);
    // The first `iterations` terms of x - x^3/3! + x^5/5! - ...; none for iterations <= 0.
    static BigRational TaylorSin(const BigRational& value, int iterations, bool simplify);

    // "NaN", "+∞", "-∞", or numerator " / " denominator (plain digits with sign, e.g. 6 / -4).
    std::string ToString() const;
    // The same; the format is not used and the provider (null for the current culture) changes nothing.
    std::string ToString(std::string_view format, const Base::Culture* formatProvider) const;
    // Exactly maxDecimalPlaces decimals, truncated (1/3 gives 0.33, -1/2 gives -0.50), with the
    // culture's decimal separator; the special values give the culture's symbols. A null culture raises
    // ArgumentNullException ("ArgNull_Param", "culture").
    std::string ToDecimalString(unsigned maxDecimalPlaces) const;
    std::string ToDecimalString(unsigned maxDecimalPlaces, const Base::Culture* culture) const;

    // Reads the culture's NaN and infinity symbols, "∞", "+∞", "infinity", "+infinity", "-∞",
    // "-infinity" and "nan" (case ignored), a fraction "n / d" (the text ToString writes; each side may
    // have decimals) and a decimal number with the culture's separators: 12.34 gives 1234/100, .5 gives
    // 5/10, 1,234.5 gives 12345/10 where "," groups. Unreduced. A null culture or an empty value raises
    // ArgumentNullException; a text that is not a number raises the integer parser's errors
    // (ArithmeticException "Arith_InvalidChar" for a character that is no digit, and so on).
    static BigRational Parse(std::string_view value, std::string_view digits, int radix,
                             const Base::Culture* culture);
    // Decimal digits in the current culture.
    static BigRational Parse(std::string_view value);

    // The arithmetic on the two forms, declared in BigRationalKernels.h for this type's own source
    // files; nothing else uses it.
    struct Kernels;
    friend struct Kernels;

private:
    using Int128 = __int128;
    // Inline parts lie strictly between -2^127 and 2^127: the most negative 128-bit integer is never
    // stored, so negating an inline part cannot overflow.
    struct SmallPair {
        Int128 num;
        Int128 den;
    };
    struct LargePair {
        __mpz_struct num;
        __mpz_struct den;
    };

    template <class N, class D>
    void InitMachine(N numerator, D denominator) noexcept {
        _s = {static_cast<Int128>(numerator), static_cast<Int128>(denominator)};
        _reduced = OverUnit(_s.num, _s.den);
    }
    // Whether n/d is as Simplify() leaves it because its denominator is a unit: n/1, or n/-1 with n
    // not zero (Simplify gives 0/-1 the denominator 1).
    static constexpr bool OverUnit(Int128 n, Int128 d) noexcept { return d == 1 || (d == -1 && n != 0); }

    SpecialValues _special = SpecialValues::None;
    bool _big = false;
    // Known to be in lowest terms: a finite value that Simplify() would leave as it is. Only ever a
    // promise, never a requirement: false says nothing, so anything that changes a value may clear it,
    // and the reduced operations skip the greatest common divisors of operands that carry it.
    bool _reduced = false;
    union {
        SmallPair _s;
        LargePair _b;
    };
};

std::ostream& operator<<(std::ostream& out, const BigRational& value);

}  // namespace Thistle::Numerics

template <>
struct std::hash<Thistle::Numerics::BigRational> {
    std::size_t operator()(const Thistle::Numerics::BigRational& value) const noexcept {
        return value.ValueHash();
    }
};
