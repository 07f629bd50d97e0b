// Complex numbers: arithmetic, powers and logarithms, functions against the standard library, text
// and parsing.

#include "numerics/Complex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

#include "ExpectError.h"
#include "base/ArgumentException.h"
#include "base/ArgumentNullException.h"
#include "base/CultureScope.h"
#include "base/FormatException.h"
#include "numerics/BigRational.h"
#include "numerics/DomainSet.h"
#include "numerics/Extensions_.h"

using NumericsTesting::Fails;
using Thistle::Numerics::AngleUnits;
using Thistle::Numerics::Complex;
using Thistle::Numerics::DomainSet;
using Thistle::Numerics::DomainSets;
using Thistle::Numerics::Extensions_;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();

::testing::AssertionResult Near(const Complex& actual, const Complex& expected, double tolerance = 1e-12) {
    // The NaN test has to come first: every comparison with NaN is false, so a NaN part would
    // otherwise count as near.
    if (actual.IsNaN() || std::abs(actual.Real() - expected.Real()) > tolerance ||
        std::abs(actual.Imaginary() - expected.Imaginary()) > tolerance) {
        // "R" with the invariant culture prints all significant digits, whatever culture a test
        // has made current.
        return ::testing::AssertionFailure()
               << actual.ToString("R", Base::Culture::Invariant()) << " is not near "
               << expected.ToString("R", Base::Culture::Invariant());
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Same(const Complex& actual, double real, double imaginary) {
    // The comparison is exact, except that 0.0 and -0.0 count as equal. It suits results without
    // rounding; the others go through Near.
    if (actual.IsNaN() || actual.Real() != real || actual.Imaginary() != imaginary) {
        return ::testing::AssertionFailure()
               << "(" << actual.Real() << ", " << actual.Imaginary() << (actual.IsNaN() ? ", NaN" : "")
               << ") is not (" << real << ", " << imaginary << ")";
    }
    return ::testing::AssertionSuccess();
}

// Only the two parts cross over to the standard type. The angle unit is lost, and Ours builds its
// result with the default, radians.
std::complex<double> Std(const Complex& z) {
    return {z.Real(), z.Imaginary()};
}
Complex Ours(const std::complex<double>& z) {
    return Complex(z.real(), z.imag());
}

}  // namespace

TEST(ComplexTest, Construction) {
    EXPECT_TRUE(Same(Complex(), 0, 0));
    EXPECT_TRUE(Same(Complex(3), 3, 0));
    // Copy initialisation compiles only while the conversion from a plain number stays implicit.
    const Complex fromInt = 4;
    EXPECT_TRUE(Same(fromInt, 4, 0));
    // A NaN double makes the whole number NaN, not just its real part.
    const Complex fromNaN = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(fromNaN.IsNaN());
    EXPECT_TRUE(Same(Complex(Base::Decimal::Parse("2.5", Base::Culture::Invariant())), 2.5, 0));
    EXPECT_EQ(Complex(1, 2, AngleUnits::Degree).AngleUnit(), AngleUnits::Degree);
    EXPECT_EQ(Complex(1, 2).AngleUnit(), AngleUnits::Radian);
    // cos(pi/2) is about 6e-17 in double, not zero, hence Near instead of Same.
    EXPECT_TRUE(Near(Complex::FromPolarCoordinates(2, kPi / 2), Complex(0, 2)));
    // The point lies in the second quadrant, so the phase must look at both signs; atan(1/-1)
    // alone would give -pi/4.
    EXPECT_DOUBLE_EQ(Complex(-1, 1).Phase(), 3 * kPi / 4);
    EXPECT_EQ(Complex(3, 4).Magnitude(), 5);
    EXPECT_TRUE(Same(Complex::One(), 1, 0));
    EXPECT_TRUE(Same(Complex::Zero(), 0, 0));
    EXPECT_TRUE(Same(Complex::ImaginaryOne(), 0, 1));
    EXPECT_TRUE(Complex::NaN().IsNaN());
    EXPECT_EQ(Complex::NaN().SpecialValue(), Thistle::Numerics::SpecialValues::NaN);
    const Complex one = 1;
    // Result returns a reference to the object itself, so the addresses match.
    EXPECT_EQ(&one.Result(), &one);
}

TEST(ComplexTest, Arithmetic) {
    const Complex x(1, 2), y(3, 4);
    EXPECT_TRUE(Same(x + y, 4, 6));
    EXPECT_TRUE(Same(x - y, -2, -2));
    // Real part 1*3 - 2*4 = -5, imaginary part 1*4 + 2*3 = 10.
    EXPECT_TRUE(Same(x * y, -5, 10));
    EXPECT_TRUE(Same(-x, -1, -2));
    // (1+2i)(3-4i) = 11+2i, divided by 9+16 = 25, gives 0.44+0.08i. Neither part is exact in
    // binary, so Near is needed.
    EXPECT_TRUE(Near(x / y, Complex(0.44, 0.08)));
    EXPECT_TRUE(Near(Complex(5, 1) / Complex(0.5, 3), Ours(Std(Complex(5, 1)) / Std(Complex(0.5, 3)))));
    // Dividing by zero gives NaN, while Reciprocal of zero, tested below, gives zero. Replacing a
    // division by a product with the reciprocal would therefore change the result.
    EXPECT_TRUE((x / Complex::Zero()).IsNaN());
    EXPECT_TRUE(Same(Complex::Scale(x, 3), 3, 6));
    // Every result is in radians, whatever the operands were tagged with.
    EXPECT_EQ((Complex(1, 0, AngleUnits::Degree) + Complex(1, 0, AngleUnits::Degree)).AngleUnit(),
              AngleUnits::Radian);
    // The sum runs on a copy because x is const: (1,2) + (3,4) = (4,6), then doubled to (8,12).
    Complex sum = x;
    sum += y;
    sum *= 2;
    EXPECT_TRUE(Same(sum, 8, 12));
    // Smith's division keeps huge parts finite.
    EXPECT_TRUE(Near(Complex(1e300, 1e300) / Complex(1e300, 1e300), Complex(1, 0)));
}

TEST(ComplexTest, ReciprocalAndMagnitude) {
    // Zero is its own reciprocal by definition here; it gives neither infinity nor NaN.
    EXPECT_TRUE(Same(Complex::Reciprocal(Complex::Zero()), 0, 0));
    EXPECT_TRUE(Same(Complex::Reciprocal(Complex(0, 2)), 0, -0.5));
    EXPECT_TRUE(Complex::Reciprocal(Complex::NaN()).IsNaN());
    EXPECT_EQ(Complex::Abs(Complex(3, 4)), 5);
    EXPECT_EQ(Complex::Abs(Complex(-4, 3)), 5);
    EXPECT_EQ(Complex::Abs(Complex(0, 0)), 0);
    // One infinite part makes the magnitude infinite, whatever its sign and whichever part it is.
    EXPECT_EQ(Complex::Abs(Complex(kInf, 1)), kInf);
    EXPECT_EQ(Complex::Abs(Complex(1, -kInf)), kInf);
    EXPECT_TRUE(std::isnan(Complex::Abs(Complex::NaN())));
    // Squaring 1e300 overflows to infinity, so the magnitude has to be found by scaling, not as
    // the root of the plain sum of squares.
    EXPECT_DOUBLE_EQ(Complex::Abs(Complex(1e300, 1e300)), std::sqrt(2.0) * 1e300);
}

TEST(ComplexTest, PowersAndLogarithms) {
    // A zero base gives 0 even for a negative exponent, in line with Reciprocal of zero.
    EXPECT_TRUE(Same(Complex::Pow(Complex(0, 0), Complex(-1, 0)), 0, 0));
    EXPECT_TRUE(Same(Complex::Pow(Complex(7, -3), Complex::Zero()), 1, 0));
    // A zero exponent has to win over a zero base: testing the base first would give 0 here
    // instead of 1.
    EXPECT_TRUE(Same(Complex::Pow(Complex::Zero(), Complex::Zero()), 1, 0));
    // Squaring doubles the phase from pi/2 to pi, which gives -1 up to rounding.
    EXPECT_TRUE(Near(Complex::Pow(Complex(0, 1), Complex(2, 0)), Complex(-1, 0)));
    EXPECT_TRUE(Near(Complex::Pow(Complex(2, 0), Complex(3, 0)), Complex(8, 0)));
    EXPECT_TRUE(Near(Complex::Pow(Complex(1, 1), Complex(0.5, 1.5)),
                     Ours(std::pow(Std(Complex(1, 1)), Std(Complex(0.5, 1.5))))));
    EXPECT_TRUE(Near(Complex::Root(Complex(8, 0), Complex(3, 0)), Complex(2, 0)));
    // The principal root is expected, 2i and not -2i.
    EXPECT_TRUE(Near(Complex::Sqrt(Complex(-4, 0)), Complex(0, 2)));
    // (2+i)(2+i) = 4 - 1 + 4i = 3+4i.
    EXPECT_TRUE(Near(Complex::Sqrt(Complex(3, 4)), Complex(2, 1)));
    // The magnitude 1 contributes ln 1 = 0 to the real part, and the phase pi becomes the
    // imaginary part.
    EXPECT_TRUE(Near(Complex::Ln(Complex(-1, 0)), Complex(0, kPi)));
    // The second argument is the base: ln 8 / ln 2 = 3.
    EXPECT_TRUE(Near(Complex::Log(Complex(8, 0), 2), Complex(3, 0)));
    EXPECT_TRUE(Near(Complex::Lg(Complex(100, 0)), Complex(2, 0), 1e-13));
}

TEST(ComplexTest, NaNInNaNOut) {
    const Complex nan = Complex::NaN();
    // The partner operand is finite and not zero, so a NaN in the binary checks can come only from
    // the NaN operand.
    const Complex z(0.5, 0.25);
    using Unary = Complex (*)(const Complex&);
    // The pointer type has a single parameter, which picks the overloads without an angle unit.
    // Those with a unit are sampled at the end of the test.
    const Unary unary[] = {
        Complex::Negate, Complex::Reciprocal, Complex::Sqrt,  Complex::Ln,    Complex::Lg,   Complex::Sin,
        Complex::Cos,    Complex::Tan,        Complex::Cot,   Complex::Sec,   Complex::Csc,  Complex::Sinh,
        Complex::Cosh,   Complex::Tanh,       Complex::Coth,  Complex::Sech,  Complex::Csch, Complex::Asin,
        Complex::Acos,   Complex::Atan,       Complex::Acot,  Complex::Asec,  Complex::Acsc, Complex::Asinh,
        Complex::Acosh,  Complex::Atanh,      Complex::Acoth, Complex::Asech, Complex::Acsch};
    // A failure prints only the index, so the place in the table identifies the function.
    for (std::size_t i = 0; i < std::size(unary); ++i)
        EXPECT_TRUE(unary[i](nan).IsNaN()) << i;
    using Binary = Complex (*)(const Complex&, const Complex&);
    // Names with several overloads resolve to the version that takes two Complex values.
    const Binary binary[] = {Complex::Add, Complex::Subtract, Complex::Multiply, Complex::Divide,
                             Complex::Pow, Complex::Root,     Complex::Log};
    for (std::size_t i = 0; i < std::size(binary); ++i) {
        // NaN is tried on each side, since a shortcut for one operand could return before the
        // other is looked at.
        EXPECT_TRUE(binary[i](nan, z).IsNaN()) << i;
        EXPECT_TRUE(binary[i](z, nan).IsNaN()) << i;
    }
    // Scale and Lg give NaN for NaN too, and a NaN power is no zero power.
    EXPECT_TRUE(Complex::Scale(nan, 2).IsNaN());
    EXPECT_TRUE(Complex::Pow(z, nan).IsNaN());
    EXPECT_TRUE(Complex::Sin(nan, AngleUnits::Degree).IsNaN());
    EXPECT_TRUE(Complex::Asin(nan, AngleUnits::Gradian).IsNaN());
}

TEST(ComplexTest, DirectFunctionsMatchTheStandardLibrary) {
    using Fn = Complex (*)(const Complex&);
    using StdFn = std::complex<double> (*)(const std::complex<double>&);
    struct Pair {
        const char* name;
        Fn ours;
        StdFn reference;
    };
    // Acosh is left out because its branch differs from the standard one for negative real parts;
    // the next test covers it by a round trip instead.
    const Pair pairs[] = {
        {"Sin", Complex::Sin, std::sin},       {"Cos", Complex::Cos, std::cos},
        {"Tan", Complex::Tan, std::tan},       {"Sinh", Complex::Sinh, std::sinh},
        {"Cosh", Complex::Cosh, std::cosh},    {"Tanh", Complex::Tanh, std::tanh},
        {"Asin", Complex::Asin, std::asin},    {"Acos", Complex::Acos, std::acos},
        {"Atan", Complex::Atan, std::atan},    {"Asinh", Complex::Asinh, std::asinh},
        {"Atanh", Complex::Atanh, std::atanh},
    };
    for (const Pair& p : pairs) {
        // None of the points lies on an axis, where the inverse functions have their branch cuts.
        // There the sign of a zero could make two correct libraries differ.
        for (const Complex& z : {Complex(0.3, 0.2), Complex(-0.7, 0.4), Complex(1.5, -0.5)}) {
            EXPECT_TRUE(Near(p.ours(z), Ours(p.reference(Std(z))), 1e-12))
                << p.name << " at " << z.ToString();
        }
    }
}

TEST(ComplexTest, InversesUndoTheirFunctions) {
    using Fn = Complex (*)(const Complex&);
    struct Pair {
        const char* name;
        Fn direct, inverse;
    };
    // These functions, apart from Cosh, have no counterpart in std::complex, so they are checked
    // against each other.
    const Pair pairs[] = {
        {"Cot", Complex::Cot, Complex::Acot},    {"Sec", Complex::Sec, Complex::Asec},
        {"Csc", Complex::Csc, Complex::Acsc},    {"Coth", Complex::Coth, Complex::Acoth},
        {"Sech", Complex::Sech, Complex::Asech}, {"Csch", Complex::Csch, Complex::Acsch},
        {"Cosh", Complex::Cosh, Complex::Acosh},  // its logarithm form leaves the principal branch for Re < 0
    };
    // The inverse is applied first and the direct function undoes it. That order holds whichever
    // branch the inverse picks; the other order would return z only inside the principal region.
    for (const Complex& z : {Complex(0.4, 0.3), Complex(-0.7, 0.4), Complex(1.5, -0.5)}) {
        for (const Pair& p : pairs)
            EXPECT_TRUE(Near(p.direct(p.inverse(z)), z, 1e-12)) << p.name << " at " << z.ToString();
    }
}

TEST(ComplexTest, AngleUnits) {
    EXPECT_TRUE(Near(Complex::Sin(Complex(90), AngleUnits::Degree), Complex(1, 0)));
    EXPECT_TRUE(Near(Complex::Cos(Complex(200), AngleUnits::Gradian), Complex(-1, 0)));
    EXPECT_TRUE(Near(Complex::Sinh(Complex(180), AngleUnits::Degree), Complex(std::sinh(kPi), 0)));
    // As with Calculator, the unit converts the result of an inverse and leaves its argument
    // alone: pi/2 becomes 100 gradians.
    EXPECT_TRUE(Near(Complex::Asin(Complex(1), AngleUnits::Gradian), Complex(100, 0), 1e-12));
    EXPECT_TRUE(Near(Complex::Acos(Complex(0), AngleUnits::Degree), Complex(90, 0), 1e-12));
    EXPECT_TRUE(Near(Complex::Atan(Complex(1), AngleUnits::Radian), Complex(kPi / 4, 0)));
    // The imaginary part is scaled too.
    EXPECT_TRUE(Near(Complex::Sin(Complex(0, 180), AngleUnits::Degree), Complex::Sin(Complex(0, kPi))));
}

TEST(ComplexTest, Comparisons) {
    const Complex nan = Complex::NaN();
    const Complex x(3, 4);
    // Equality with NaN is false even for the same object, so IsNaN is the test to use.
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
    EXPECT_FALSE(nan < x);
    EXPECT_FALSE(nan > x);
    EXPECT_FALSE(x <= nan);
    EXPECT_TRUE(Complex(3, 4) < Complex(0, 6));  // 5 < 6 although 3 > 0
    // The angle unit is a tag that plays no part in equality.
    EXPECT_TRUE(Complex(3, 4) == Complex(3, 4, AngleUnits::Degree));
    EXPECT_FALSE(Complex(3, 4) <= Complex(4, 3));  // equal magnitudes: neither < nor ==

    // Neither magnitude is greater here, so >= holds through equality.
    EXPECT_TRUE(Complex(3, 4) >= Complex(3, 4));
    EXPECT_TRUE(Complex(0, 0) == Complex(-0.0, 0));

    // With equal magnitudes and different values the answer is -1 in both directions, so -1 does
    // not by itself mean a smaller magnitude.
    EXPECT_EQ(Complex(1, 0).CompareTo(Complex(0, 1)), -1);  // equal magnitudes, different values
    EXPECT_EQ(Complex(0, 1).CompareTo(Complex(1, 0)), -1);
    EXPECT_EQ(Complex(2, 0).CompareTo(Complex(0, 1)), 1);
    EXPECT_EQ(Complex(2, 0).CompareTo(Complex(2, 0)), 0);
    // NaN gives -1 on either side, although < and > with NaN are both false.
    EXPECT_EQ(nan.CompareTo(x), -1);
    EXPECT_EQ(x.CompareTo(nan), -1);
    // The cast selects the overload that takes an INumber pointer. A null pointer ranks below the
    // number.
    EXPECT_EQ(x.CompareTo(static_cast<const Thistle::Numerics::INumber*>(nullptr)), 1);
    const Thistle::Numerics::BigRational rational(1, 2);
    EXPECT_EQ(x.CompareTo(&rational), 1);
    const Complex small(1, 0);
    // Through the pointer, a Complex is still compared by magnitude: 5 against 1.
    EXPECT_EQ(x.CompareTo(&small), 1);
    EXPECT_TRUE(x.Equals(Complex(3, 4)));
    // A number of another type is not equal, and asking raises no error.
    EXPECT_FALSE(x.Equals(&rational));
    EXPECT_TRUE(x.IsGreater(small));
    EXPECT_TRUE(small.IsSmallerEqual(x));
    EXPECT_TRUE(x.IsNotEqual(small));

    // The hash combines the hashes of the two parts by XOR, so swapping the parts leaves it
    // unchanged.
    EXPECT_EQ(Complex(1, 2).GetHashCode(), Extensions_::HashOf(1.0) ^ Extensions_::HashOf(2.0));
    // XOR gives 0 only if both halves match, so 0.0 and -0.0 must hash alike. They compare equal
    // above, and equal values need equal hashes.
    EXPECT_EQ(Complex(0, -0.0).GetHashCode(), 0);
    EXPECT_TRUE(x.IsInDomain(DomainSet(DomainSets::Complex)));
    EXPECT_FALSE(x.IsInDomain(DomainSet(DomainSets::Real)));
}

TEST(ComplexTest, Text) {
    struct Case {
        Complex value;
        const char* text;
    };
    // A zero part is dropped, but a number with two zero parts still prints "0". The imaginary
    // part's sign doubles as the separator, and its factor 1 is written out, as in "-1i".
    const Case cases[] = {
        {Complex(3, 4), "3+4i"},
        {Complex(3, -4), "3-4i"},
        {Complex(0, 2), "2i"},
        {Complex(5, 0), "5"},
        {Complex(0, 0), "0"},
        {Complex(0, -1), "-1i"},
        {Complex(-2.5, 0.5), "-2.5+0.5i"},
        {Complex::NaN(), "NaN"},
        {Complex(1e20, 1), "1E+20+1i"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.ToString(), c.text);

    // The second argument is the decimal separator and the third the group separator, as "2,5" and
    // "1.234.568" show.
    const Base::Culture comma("de", ",", ".");
    EXPECT_EQ(Complex(2.5, -1).ToString({}, comma), "2,5-1i");
    {
        // ToString without a culture follows the current one. The braces end the scope before the
        // later checks, some of which rely on the current culture again.
        Base::CultureScope scope(comma);
        EXPECT_EQ(Complex(2.5, -1).ToString(), "2,5-1i");
    }
    const Base::Culture& invariant = Base::Culture::Invariant();
    // The format applies to each part separately, so both get two decimals.
    EXPECT_EQ(Complex(1.5, 2).ToString("F2", invariant), "1.50+2.00i");
    EXPECT_EQ(Complex(12345.67, 0).ToString("N1", invariant), "12,345.7");
    EXPECT_EQ(Complex(1234567.5, 0).ToString("N0", comma), "1.234.568");
    EXPECT_EQ(Complex(3.14159, -2.71828).ToString("G3", invariant), "3.14-2.72i");
    EXPECT_EQ(Complex(0.1, 0).ToString("R", invariant), "0.1");
    // "E2" writes at least three exponent digits, while the default text of 1e20 above has two.
    EXPECT_EQ(Complex(12345.678, 0).ToString("E2", invariant), "1.23E+004");
    // The value rounds to zero, and the minus sign goes with it.
    EXPECT_EQ(Complex(-0.001, 0).ToString("F2", invariant), "0.00");
    // An unknown format letter is an error, and so is the three-digit precision below; neither
    // falls back to a default format.
    EXPECT_THROW(Complex(1, 1).ToString("Q", invariant), Base::FormatException);
    EXPECT_THROW(Complex(1, 1).ToString("F123", invariant), Base::FormatException);
}

TEST(ComplexTest, Parse) {
    struct Case {
        const char* text;
        double real, imaginary;
        AngleUnits unit;
    };
    // The parts may come in either order, and a sign can separate parts, belong to a number or
    // belong to an exponent. In "-2.5E-05-3E+16i" only the third of four signs separates, giving
    // -2.5e-5 and -3e16.
    const Case cases[] = {
        {"3+4i", 3, 4, AngleUnits::Radian},
        {"-3-4i", -3, -4, AngleUnits::Radian},
        {"4i+3", 3, 4, AngleUnits::Radian},
        {"3-4i", 3, -4, AngleUnits::Radian},
        {"-4i+3", 3, -4, AngleUnits::Radian},
        {"5i", 0, 5, AngleUnits::Radian},
        {"-2i", 0, -2, AngleUnits::Radian},
        {"-7", -7, 0, AngleUnits::Radian},
        {"2.5", 2.5, 0, AngleUnits::Radian},
        {"30\u00B0", 30, 0, AngleUnits::Degree},
        {"100gon", 100, 0, AngleUnits::Gradian},
        {"2rad", 2, 0, AngleUnits::Radian},
        {"-45\u00B0", -45, 0, AngleUnits::Degree},
        {"1.5ii", 0, 1.5, AngleUnits::Radian},
        // An exponent's sign belongs to its number.
        {"1e-5", 1e-5, 0, AngleUnits::Radian},
        {"1E+20+1i", 1e20, 1, AngleUnits::Radian},
        {"-2.5E-05-3E+16i", -2.5e-5, -3e16, AngleUnits::Radian},
        {"1E-05+2i", 1e-5, 2, AngleUnits::Radian},
        {"4E-3i", 0, 4e-3, AngleUnits::Radian},
        {"3+-4i", 3, -4, AngleUnits::Radian},
    };
    for (const Case& c : cases) {
        const Complex value = Complex::Parse(c.text, Base::Culture::Invariant());
        // The number is kept as written: "30" with a degree sign stays 30 and only the tag
        // changes, with no conversion to radians.
        EXPECT_TRUE(Same(value, c.real, c.imaginary)) << c.text;
        EXPECT_EQ(value.AngleUnit(), c.unit) << c.text;
    }
    const Base::Culture comma("de", ",", ".");
    // With this culture the comma is the decimal separator and does not split the number.
    EXPECT_TRUE(Same(Complex::Parse("2,5-1i", comma), 2.5, -1));
    EXPECT_TRUE(Complex::Parse("NaN").IsNaN());
    // What ToString writes reads back.
    // The "i" of "Infinity" does not make a part imaginary: infinities read back where they stood.
    for (const Complex& z :
         {Complex(3, 4), Complex(-0.5, 2), Complex(0, -3), Complex(7, 0), Complex(1.25, -8), Complex(kInf, 0),
          Complex(-kInf, 2), Complex(1, -kInf), Complex(0, kInf), Complex(kInf, kInf), Complex(1e-7, -2e20),
          Complex(-3e-300, 4.5e-6)}) {
        // The check is exact, so the default text must carry enough digits to restore each double,
        // even -3e-300.
        EXPECT_TRUE(Same(Complex::Parse(z.ToString()), z.Real(), z.Imaginary())) << z.ToString();
        // The culture must be the same for writing and reading, since it decides the decimal
        // separator.
        EXPECT_TRUE(Same(Complex::Parse(z.ToString({}, comma), comma), z.Real(), z.Imaginary()))
            << z.ToString();
    }
}

TEST(ComplexTest, ParseErrors) {
    // Empty text is reported as a null argument. Fails compares the exact type, so a plain
    // ArgumentException would not pass.
    EXPECT_TRUE(Fails<Base::ArgumentNullException>([] { Complex::Parse(""); }, "ArgNull_ParamCantNull",
                                                   {"num"}, "num"));
    // An angle unit goes only with a single real part; a degree sign after two parts is refused.
    EXPECT_TRUE(Fails<Base::ArgumentException>([] { Complex::Parse("3+4i\u00B0"); },
                                               "Arg_CompleyOnlyAllowRad", {}, "num"));
    // A purely imaginary number takes no unit either.
    EXPECT_TRUE(Fails<Base::ArgumentException>([] { Complex::Parse("2igon"); }, "Arg_CompleyOnlyAllowRad", {},
                                               "num"));
    // Even "rad", the default unit, is refused once there is a second part.
    EXPECT_TRUE(Fails<Base::ArgumentException>([] { Complex::Parse("1rad+2"); }, "Arg_CompleyOnlyAllowRad",
                                               {}, "num"));
    // Parts that are not numbers, and texts of no part or of more than two.
    for (const char* text : {"e-5", "1e-", "i", "-", "+-", "1+2+3", "abc", "3+xi", "2\u00B0\u00B0x"}) {
        // A lone "i" is refused, so the imaginary unit needs its factor, and "1e-" lacks the
        // digits of its exponent. These raise FormatException, unlike the misplaced units above.
        EXPECT_THROW(Complex::Parse(text, Base::Culture::Invariant()), Base::FormatException) << text;
    }
}

TEST(ComplexTest, Sums) {
    const std::vector<Complex> values = {Complex(1, 2), Complex(3, -1), Complex(-0.5, 0)};
    // 1 + 3 - 0.5 = 3.5 and 2 - 1 + 0 = 1, all exact in binary.
    EXPECT_TRUE(Same(Extensions_::Sum(values), 3.5, 1));
    // An empty list sums to zero; only a null list is an error.
    EXPECT_TRUE(Same(Extensions_::Sum(std::vector<Complex>()), 0, 0));
    // The selector runs on each value before it is added, so the sum doubles to (7, 2).
    EXPECT_TRUE(Same(Extensions_::Sum(values, [](const Complex& z) { return z * Complex(2); }), 7, 2));
    // A single NaN makes the whole sum NaN.
    EXPECT_TRUE(Extensions_::Sum(std::vector<Complex>{Complex(1), Complex::NaN()}).IsNaN());
    // The cast selects the pointer overload, the one that can receive a null list.
    EXPECT_TRUE(Fails<Base::ArgumentNullException>(
        [] { Extensions_::Sum(static_cast<const std::vector<Complex>*>(nullptr)); }, "ArgNull_Param",
        {"cplxs"}, "cplxs"));
    // An empty selector must be caught before it is called, or std::bad_function_call would come
    // out instead.
    EXPECT_TRUE(Fails<Base::ArgumentNullException>(
        [&] { Extensions_::Sum(values, std::function<Complex(const Complex&)>()); }, "ArgNull_Param",
        {"selector"}, "selector"));
}
