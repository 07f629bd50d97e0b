// The calculator: functions and their inverses, angle units, normalised text and unknown variables.

#include "numerics/Calculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "ExpectError.h"
#include "base/ArgumentNullException.h"
#include "base/KeyNotFoundException.h"
#include "numerics/Constants.h"
#include "numerics/DomainSet.h"
#include "numerics/Resources/ResourceManager.h"
#include "numerics/VariableNullException.h"

using NumericsTesting::Fails;
using Thistle::Numerics::AngleUnits;
using Thistle::Numerics::Calculator;
using Thistle::Numerics::VariableNullException;

namespace {

constexpr double kPi = std::numbers::pi;
// The sign is spelled as text here but as a single char32_t code point where it is a key in
// DegreeCalculator. Both spellings must name the same character, or the lookup of a defined
// variable would miss.
const char* const kDegree = "\u00B0";

// A calculator that knows the degree sign as a variable.
class DegreeCalculator : public Calculator {
public:
    // The lookup needs the key to exist; a default DomainSet merely gives the entry an object to
    // hold.
    DegreeCalculator() { MutableVars()[U'\u00B0'] = std::make_shared<Thistle::Numerics::DomainSet>(); }
};

}  // namespace

TEST(CalculatorTest, FullCircle) {
    EXPECT_DOUBLE_EQ(Calculator::Circle(AngleUnits::Radian), 2 * kPi);
    EXPECT_EQ(Calculator::Circle(AngleUnits::Degree), 360);
    EXPECT_EQ(Calculator::Circle(AngleUnits::Gradian), 400);
    // A value outside the three units falls through to 400 here, while Sin below takes an unknown
    // unit as radians. The two fallbacks differ, and both are pinned.
    EXPECT_EQ(Calculator::Circle(static_cast<AngleUnits>(7)), 400);
}

TEST(CalculatorTest, UnitsConvertArgumentsAndResults) {
    // These checks are exact: 90/360 and 100/400 of a full circle are both pi/2, whose sine rounds
    // to 1.0. Reordering the conversion arithmetic could shift the last bit and fail them.
    EXPECT_EQ(Calculator::Sin(90, AngleUnits::Degree), 1.0);
    EXPECT_EQ(Calculator::Sin(100, AngleUnits::Gradian), 1.0);
    EXPECT_EQ(Calculator::Cos(200, AngleUnits::Gradian), -1.0);
    // For an inverse the argument stays a plain ratio and the unit applies to the result: asin(1)
    // is a quarter circle, so 100 of 400 gradians.
    EXPECT_EQ(Calculator::Asin(1, AngleUnits::Gradian), 100.0);
    EXPECT_EQ(Calculator::Asin(1, AngleUnits::Degree), 90.0);
    EXPECT_DOUBLE_EQ(Calculator::Atan(1, AngleUnits::Degree), 45.0);
    EXPECT_DOUBLE_EQ(Calculator::Acos(0, AngleUnits::Radian), kPi / 2);
    EXPECT_DOUBLE_EQ(Calculator::Tan(45, AngleUnits::Degree), 1.0);
    // Hyperbolic functions take the same conversions.
    EXPECT_DOUBLE_EQ(Calculator::Sinh(180, AngleUnits::Degree), std::sinh(kPi));
    // asinh(sinh(pi)) is pi, which the conversion of the result turns into 180.
    EXPECT_DOUBLE_EQ(Calculator::Asinh(std::sinh(kPi), AngleUnits::Degree), 180.0);
    // An unknown unit is taken as radians.
    EXPECT_EQ(Calculator::Sin(0.5, static_cast<AngleUnits>(9)), std::sin(0.5));
}

TEST(CalculatorTest, InversesUndoTheirFunctions) {
    using Fn = double (*)(double);
    // Members of type Fn take one double, so each overloaded name in the table resolves to the
    // version without an angle unit.
    struct Pair {
        const char* name;
        Fn direct;
        Fn inverse;
    };
    const Pair pairs[] = {
        {"Sin", Calculator::Sin, Calculator::Asin},    {"Cos", Calculator::Cos, Calculator::Acos},
        {"Tan", Calculator::Tan, Calculator::Atan},    {"Cot", Calculator::Cot, Calculator::Acot},
        {"Sec", Calculator::Sec, Calculator::Asec},    {"Csc", Calculator::Csc, Calculator::Acsc},
        {"Sinh", Calculator::Sinh, Calculator::Asinh}, {"Cosh", Calculator::Cosh, Calculator::Acosh},
        {"Tanh", Calculator::Tanh, Calculator::Atanh}, {"Coth", Calculator::Coth, Calculator::Acoth},
        {"Sech", Calculator::Sech, Calculator::Asech}, {"Csch", Calculator::Csch, Calculator::Acsch},
    };
    for (const Pair& p : pairs) {
        // All three points lie between 0 and pi/2, where each direct function is one-to-one and
        // its principal inverse returns the same x. A negative x would come back positive from Cos
        // and Cosh, and 0 has no finite Cot or Csc.
        for (double x : {0.3, 0.7, 1.2}) {
            EXPECT_NEAR(p.inverse(p.direct(x)), x, 1e-12) << p.name << " " << x;
        }
    }
    // The reciprocal functions.
    EXPECT_DOUBLE_EQ(Calculator::Cot(0.4), std::cos(0.4) / std::sin(0.4));
    EXPECT_DOUBLE_EQ(Calculator::Sech(0.4), 1 / std::cosh(0.4));
}

TEST(CalculatorTest, SignSqrtLog) {
    EXPECT_EQ(Calculator::Sgn(-3), -1.0);
    EXPECT_EQ(Calculator::Sgn(0), 0.0);
    // 0.0 and -0.0 compare equal, so the sign of the returned zero is left open.
    EXPECT_EQ(Calculator::Sgn(-0.0), 0.0);
    EXPECT_EQ(Calculator::Sgn(2), 1.0);
    EXPECT_EQ(Calculator::Sgn(-INFINITY), -1.0);
    // NaN equals nothing, itself included, so only isnan can check it.
    EXPECT_TRUE(std::isnan(Calculator::Sgn(NAN)));
    EXPECT_EQ(Calculator::Sqrt(16), 4.0);
    EXPECT_DOUBLE_EQ(Calculator::Log(Thistle::Numerics::Constants().E()), 1.0);
    EXPECT_EQ(Thistle::Numerics::Constants().PI(), kPi);
}

TEST(CalculatorTest, CalculateNormalisesTheText) {
    Calculator calculator;
    // Letters become lower case, a run of spaces shrinks to one, and ";" turns into "|".
    EXPECT_EQ(calculator.Calculate("A  ;B"), "a |b");
    // Each semicolon is replaced on its own, so two of them give two bars.
    EXPECT_EQ(calculator.Calculate("Sin(X)   +   1;;"), "sin(x) + 1||");
    // The degree sign alone, as the last character, or before an assignment is not looked up.
    EXPECT_EQ(calculator.Calculate(kDegree), kDegree);
    EXPECT_EQ(calculator.Calculate(std::string("x") + kDegree), std::string("x") + kDegree);
    EXPECT_EQ(calculator.Calculate(std::string(kDegree) + "=360"), std::string(kDegree) + "=360");
    // Spaces between the sign and "=" do not hide the assignment; they are merely reduced to one.
    EXPECT_EQ(calculator.Calculate(std::string(kDegree) + "  = 90"), std::string(kDegree) + " = 90");
    // None of the calls above stored anything, not even those with an assignment.
    EXPECT_TRUE(calculator.Vars().empty());
}

TEST(CalculatorTest, UnknownVariables) {
    Calculator calculator;
    // The short "=1" form is among the texts that throw, unlike "=360" above, so an assignment
    // does not by itself spare a text the lookup.
    for (const std::string& text :
         {std::string(kDegree) + "x", std::string(kDegree) + "=1", "2*" + std::string(kDegree) + "+1"}) {
        try {
            calculator.Calculate(text);
            // ADD_FAILURE records the miss and lets the loop go on with the remaining texts.
            ADD_FAILURE() << text << " did not throw";
        } catch (const VariableNullException& e) {
            // The error names the sign alone, not the whole text.
            EXPECT_EQ(e.Name(), kDegree);
            EXPECT_EQ(e.Message(), Thistle::Numerics::Resources::ResourceManager::GetMessage(
                                       "VarNull_DontExists", kDegree));
            // This must be an ASSERT: rethrowing a null exception_ptr on the next line would be
            // undefined behaviour.
            ASSERT_TRUE(e.InnerException());
            EXPECT_THROW(std::rethrow_exception(e.InnerException()), Base::KeyNotFoundException);
        }
    }
    EXPECT_TRUE(Fails<Base::ArgumentNullException>([&] { calculator.Calculate(""); }, "ArgNull_ParamEmpty",
                                                   {"calc"}, "calc"));
    // A defined variable is found.
    DegreeCalculator known;
    // The sign stands before a letter, before a space and before a letter again, never last. The
    // text is already lower case with single spaces, so an unchanged result also shows that the
    // variable is not replaced by its value.
    const std::string text = std::string(kDegree) + "x " + kDegree + " " + kDegree + "y";
    EXPECT_EQ(known.Calculate(text), text);
}
