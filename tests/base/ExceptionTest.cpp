// The error kinds share one base, name themselves and keep and show their inner errors.

#include "base/Exception.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "base/ArgumentException.h"
#include "base/ArgumentNullException.h"
#include "base/ArgumentOutOfRangeException.h"
#include "base/ArithmeticException.h"
#include "base/FormatException.h"
#include "base/IndexOutOfRangeException.h"
#include "base/InvalidOperationException.h"
#include "base/KeyNotFoundException.h"

// Creates the error kinds and reads them through their base types, then wraps one error in another
// and checks the combined text. ToString puts the type's full name first, then the message, the
// parameter and the inner error where they exist.
TEST(ExceptionTest, KindsShareOneBaseAndNameThemselves) {
    const Base::ArgumentNullException argNull("missing", "value");
    // References to the bases, not copies, so the object keeps its own type and parameter name.
    const Base::ArgumentException& asArgument = argNull;
    const Base::Exception& asBase = argNull;
    EXPECT_EQ(asArgument.ParamName(), "value");
    EXPECT_EQ(asBase.Message(), "missing");
    EXPECT_STREQ(asBase.what(), "missing");
    EXPECT_EQ(argNull.ToString(), "Base::ArgumentNullException: missing (Parameter 'value')");
    EXPECT_EQ(Base::ArgumentOutOfRangeException("too big", "index").ToString(),
              "Base::ArgumentOutOfRangeException: too big (Parameter 'index')");
    EXPECT_EQ(Base::ArithmeticException("x").TypeName(), "Base::ArithmeticException");
    EXPECT_EQ(Base::FormatException("x").TypeName(), "Base::FormatException");
    EXPECT_EQ(Base::KeyNotFoundException("x").TypeName(), "Base::KeyNotFoundException");
    EXPECT_EQ(Base::IndexOutOfRangeException("x").TypeName(), "Base::IndexOutOfRangeException");
    // Without a message, the name stands alone, with no colon.
    EXPECT_EQ(Base::Exception().ToString(), "Base::Exception");
}

TEST(ExceptionTest, InnerErrorsAreKeptAndShown) {
    std::exception_ptr inner;
    try {
        throw Base::FormatException("bad shape");
    } catch (...) {
        // The pointer keeps the caught error alive after the handler ends, so it can be wrapped
        // later.
        inner = std::current_exception();
    }
    const Base::InvalidOperationException outer("Unknown Error", inner);
    EXPECT_EQ(outer.ToString(),
              "Base::InvalidOperationException: Unknown Error ---> Base::FormatException: bad shape");
    try {
        // Rethrowing proves that the stored error kept its exact type; another type would escape
        // the handler below and fail the test.
        std::rethrow_exception(outer.InnerException());
    } catch (const Base::FormatException& e) {
        EXPECT_EQ(e.Message(), "bad shape");
    }
    // An error from outside the family has no type name of its own to give, so it appears as
    // std::exception with its what() text.
    const Base::ArgumentException foreign("wrapped", std::make_exception_ptr(std::runtime_error("io")));
    EXPECT_EQ(foreign.ToString(), "Base::ArgumentException: wrapped ---> std::exception: io");
}
