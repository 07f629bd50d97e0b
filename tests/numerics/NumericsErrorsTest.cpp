// The library's errors name their parameters and values and fall into the general kinds.

#include <gtest/gtest.h>

#include <any>
#include <string>

#include "base/ArgumentException.h"
#include "base/KeyNotFoundException.h"
#include "numerics/ArgumentDifferentException.h"
#include "numerics/ArgumentDoubleException.h"
#include "numerics/FunctionException.h"
#include "numerics/VariableNullException.h"

using namespace Thistle::Numerics;

// Exceptions are built directly and then read back through their accessors and ToString, without
// any numeric code running. The checks cover what a handler can rely on: parameter names, carried
// values, message text, the nested cause, and which base class catches the error.
TEST(NumericsErrorsTest, ArgumentDifferentNamesBothParametersAndKeepsTheValues) {
    const ArgumentDifferentException e("differ", "vector1", "vector2", std::any(3),
                                       std::any(std::string("four")));
    // Handlers that know only the base class must see both names, so the joined form is read
    // through a base reference.
    const Base::ArgumentException& asArgument = e;
    EXPECT_EQ(asArgument.ParamName(), "vector1 / vector2");
    EXPECT_EQ(e.Parameter1(), "vector1");
    EXPECT_EQ(e.Parameter2(), "vector2");
    // any_cast needs the exact stored type, and throws std::bad_any_cast for another one.
    EXPECT_EQ(std::any_cast<int>(e.Value1()), 3);
    EXPECT_EQ(std::any_cast<std::string>(e.Value2()), "four");
    EXPECT_EQ(e.ToString(),
              "Thistle::Numerics::ArgumentDifferentException: differ (Parameter 'vector1 / vector2')");
    const ArgumentDifferentException noValues("differ", "m1", "m2");
    EXPECT_FALSE(noValues.Value1().has_value());
    EXPECT_EQ(noValues.ParamName(), "m1 / m2");
    EXPECT_EQ(ArgumentDifferentException("only").ParamName(), "");
}

TEST(NumericsErrorsTest, VariableNullLeadsWithTheVariable) {
    const VariableNullException e("x", "Die Variable x existiert nicht.",
                                  std::make_exception_ptr(Base::KeyNotFoundException("x")));
    EXPECT_EQ(e.Name(), "x");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(e.ToString().rfind("Variable: x\n", 0), 0u) << e.ToString();
    EXPECT_NE(e.ToString().find("Thistle::Numerics::VariableNullException: Die Variable x existiert nicht."),
              std::string::npos);
    EXPECT_NE(e.ToString().find("---> Base::KeyNotFoundException: x"), std::string::npos);
    // With a name alone the message is empty, and ToString then ends after the type name without a
    // colon.
    EXPECT_EQ(VariableNullException("°").Message(), "");
    EXPECT_EQ(VariableNullException("°").ToString(), "Variable: °\nThistle::Numerics::VariableNullException");
}

TEST(NumericsErrorsTest, DoubleAndFunctionErrorsAreGeneralErrors) {
    const ArgumentDoubleException twice("twice");
    const Base::Exception& general = twice;
    // A null result shows that a handler for ArgumentException does not catch this error.
    EXPECT_EQ(dynamic_cast<const Base::ArgumentException*>(&general), nullptr);
    EXPECT_EQ(general.Message(), "twice");
    const FunctionException f("sin(x", "unbalanced");
    EXPECT_EQ(f.Function(), "sin(x");
    EXPECT_EQ(f.Message(), "unbalanced");
    // A single argument is taken as the message, not as the function.
    EXPECT_EQ(FunctionException("just a message").Function(), "");
}
