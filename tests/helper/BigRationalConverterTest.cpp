// The BigRational JSON converter: two truncated decimals, no type names, any property name, every
// culture, bad tokens.

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "base/ArgumentOutOfRangeException.h"
#include "base/ArithmeticException.h"
#include "base/Culture.h"
#include "base/CultureScope.h"
#include "base/InvalidCastException.h"
#include "helper/BigRationalConverter.h"
#include "numerics/BigRational.h"
#include "platform/data/Reflector.h"
#include "platform/data/SerializableTypes.h"
#include "platform/serialization/JsonSerializer.h"

using Bramble::Helper::BigRationalConverter;
using Thistle::Numerics::BigRational;

namespace RationalTesting {

// Every BigRational field goes through the converter attached to the type; no field names it.
struct Ratios {
    // These names are the JSON keys that the tests write and expect, and "share" is also the path
    // named in the error messages.
    void Fields(Engine::Reflector& r) {
        r.Field("share", share);
        r.Field("history", history);
    }
    BigRational share;
    std::vector<BigRational> history;
};

}  // namespace RationalTesting

namespace {

using RationalTesting::Ratios;

::testing::AssertionResult Holds(const BigRational& v, long num, long den) {
    // The stored parts are compared as they are, without reducing them, so 1250 / 100 does not
    // pass for 25 / 2. This lets the tests see how many decimals were read.
    if (v.Numerator() == num && v.Denominator() == den) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "holds " << v << ", expected " << num << " / " << den;
}

// The token is placed as the value of "share", so a test gives just the converter's own input and
// errors are reported at "$.share".
BigRational Read(const char* json) {
    return Engine::JsonSerializer().Deserialize<Ratios>(std::string(R"({"share": )") + json + "}").share;
}

}  // namespace

TEST(BigRationalConverterTest, WritesTwoTruncatedDecimalsInAnObject) {
    Ratios r;
    r.share = BigRational(1, 3);
    // The decimals are cut toward zero: -1/8 is -0.125 and is written as "-0.12", where rounding
    // down would give "-0.13". 25/2 is padded to "12.50".
    r.history = {BigRational(25, 2), BigRational(-1, 8)};
    EXPECT_EQ(
        Engine::JsonSerializer().Serialize(r),
        R"({"share":{"rationalValue":"0.33"},"history":[{"rationalValue":"12.50"},{"rationalValue":"-0.12"}]})");
    const Ratios back = Engine::JsonSerializer().Deserialize<Ratios>(Engine::JsonSerializer().Serialize(r));
    // Writing loses what lies past two decimals, so 1/3 comes back as exactly 33/100.
    EXPECT_TRUE(Holds(back.share, 33, 100));
    ASSERT_EQ(back.history.size(), 2u);
    EXPECT_TRUE(Holds(back.history[0], 1250, 100));
}

// The converter writes its own object: with type names the object has no "$type" (reading takes its
// first property, which must stay the number).
TEST(BigRationalConverterTest, TheObjectCarriesNoTypeNameEvenWithTypeNames) {
    // The type is registered under "Tests", which supplies the part after the comma in the "$type"
    // checked below.
    Engine::SerializableTypes::Register<Ratios>("Tests");
    Engine::JsonSerializerSettings s;
    s.typeNameHandling = Engine::TypeNameHandling::All;
    const Engine::JsonSerializer named(s);
    Ratios r;
    r.share = BigRational(7, 4);
    const Engine::Json j = named.ToJson(r);
    EXPECT_EQ(j["$type"], "RationalTesting.Ratios, Tests");
    // Comparing the whole object, not just its number, makes an extra key of any name fail the
    // test.
    EXPECT_EQ(j["share"], Engine::Json::parse(R"({"rationalValue": "1.75"})"));
    // Here the comparison is by value: "1.75" is read as 175/100, which equals 7/4 although the
    // parts differ.
    EXPECT_TRUE(named.FromJson<Ratios>(j).share == BigRational(7, 4));
}

TEST(BigRationalConverterTest, ReadsTheFirstPropertyWhateverItsName) {
    EXPECT_TRUE(Holds(Read(R"({"rationalValue": "12.50"})"), 1250, 100));
    // The denominator is ten to the number of decimals in the text, so "0.5" gives 5/10, "12.50"
    // gives 1250/100 and 7 gives 7/1. Properties after the first have no effect on the result.
    EXPECT_TRUE(Holds(Read(R"({"value": "0.5", "other": "9"})"), 5, 10));
    EXPECT_TRUE(Holds(Read(R"({"n": 12.5})"), 125, 10));  // a number as its text
    EXPECT_TRUE(Holds(Read(R"({"n": 7})"), 7, 1));
    EXPECT_TRUE(Read(R"({"n": "NaN"})").IsNan());
}

TEST(BigRationalConverterTest, TheTextIsTheSameInEveryCulture) {
    // This culture swaps the decimal and group signs and stays in force to the end of the test, so
    // both writing and reading run under it. Following it would give a comma in the text, or read
    // the point as a group sign.
    const Base::CultureScope comma(Base::Culture("de-DE", ",", "."));
    Ratios r;
    r.share = BigRational(1234567, 1000);
    const std::string text = Engine::JsonSerializer().Serialize(r);
    EXPECT_EQ(text, R"({"share":{"rationalValue":"1234.56"},"history":[]})");
    EXPECT_TRUE(Holds(Engine::JsonSerializer().Deserialize<Ratios>(text).share, 123456, 100));
}

TEST(BigRationalConverterTest, BadTokensFailWithTheirKindAndPath) {
    // The errors are caught by hand because their message and parameter name are checked too.
    // ADD_FAILURE covers the case where nothing is thrown.
    try {
        (void)Read("{}");
        ADD_FAILURE() << "read an empty object";
    } catch (const Base::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.Message(), "$.share: the object has no property to read the number from");
        EXPECT_EQ(e.ParamName(), "index");
    }
    try {
        (void)Read(R"("0.5")");
        ADD_FAILURE() << "read a string";
    } catch (const Base::InvalidCastException& e) {
        EXPECT_EQ(e.Message(), "$.share: expected an object, got a string");
    }
    // A token of the wrong JSON kind is a cast error, while a string or number whose text is not a
    // decimal is an arithmetic error.
    EXPECT_THROW(Read(R"({"v": true})"), Base::InvalidCastException);
    EXPECT_THROW(Read(R"({"v": "1/x"})"), Base::ArithmeticException);
    EXPECT_THROW(Read(R"({"v": 1e30})"), Base::ArithmeticException);  // "1e+30" is no decimal text
    EXPECT_FALSE(BigRationalConverter::Instance().CanConvert(typeid(double)));
}
