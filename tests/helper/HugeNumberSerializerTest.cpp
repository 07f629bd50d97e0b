// HugeNumber in save games: three truncated decimals that read back, special values, every culture,
// bad text and tokens.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/ArgumentNullException.h"
#include "base/ArithmeticException.h"
#include "base/Culture.h"
#include "base/CultureScope.h"
#include "base/InvalidCastException.h"
#include "helper/idle/HugeNumber.h"
#include "helper/idle/HugeNumberSerializer.h"
#include "numerics/BigRational.h"
#include "platform/data/Reflector.h"
#include "platform/serialization/JsonSerializer.h"

using Base::Culture;
using Base::CultureScope;
using Bramble::Helper::Idle::HugeNumber;
using Bramble::Helper::Idle::HugeNumberSerializer;
using Thistle::Numerics::BigInteger;
using Thistle::Numerics::BigRational;

namespace {

// A record with a plain and an optional huge number, both through the converter.
struct Purse {
    // The order of the calls is the order of the JSON keys. One converter instance serves both
    // fields, because it accepts a plain and an optional HugeNumber alike.
    void Fields(Engine::Reflector& r) {
        r.Field("coins", coins, HugeNumberSerializer::Instance());
        r.Field("bonus", bonus, HugeNumberSerializer::Instance());
    }
    // Set to 0 explicitly, since a default-constructed HugeNumber holds NaN.
    HugeNumber coins{0};
    // Empty is written as null and null reads back as empty. For coins, which has no empty state,
    // null is an invalid cast.
    std::optional<HugeNumber> bonus;
};

const Engine::JsonSerializer kSerializer;

}  // namespace

TEST(HugeNumberSerializerTest, WritesThreeTruncatedDecimalsAndReadsThemBack) {
    // The float enters through its decimal text, as 12.3456, so the fourth decimal is there to be
    // dropped. Rounding would give 12.346.
    const HugeNumber written(12.3456f);
    EXPECT_EQ(HugeNumberSerializer::ToText(written), "12.345");
    const HugeNumber read = HugeNumberSerializer::FromText("12.345");
    // The parts come straight from the digits and are not reduced: 12345/1000 stays as it is,
    // though its lowest terms are 2469/200.
    EXPECT_EQ(read.GetValue().Numerator(), 12345);
    EXPECT_EQ(read.GetValue().Denominator(), 1000);

    EXPECT_EQ(HugeNumberSerializer::ToText(HugeNumber(7)), "7.000");
    EXPECT_EQ(HugeNumberSerializer::ToText(HugeNumber(BigRational(-1, 2))), "-0.500");
    // 2/3 has no finite decimal form, so its save text loses the rest for good: 0.666 reads back
    // as 666/1000.
    EXPECT_EQ(HugeNumberSerializer::ToText(HugeNumber(BigRational(2, 3))), "0.666");
}

TEST(HugeNumberSerializerTest, HugeAndSpecialValuesRoundTrip) {
    // 7^200 is far beyond any machine integer. Over 1000 or 8 it needs no more than three
    // decimals, as 1/8 is 0.125, so truncation loses nothing and an exact round trip can be
    // demanded.
    BigInteger big;
    mpz_ui_pow_ui(big.get_mpz_t(), 7, 200);
    const std::vector<HugeNumber> values = {
        HugeNumber(BigRational(big, BigInteger(1000))), HugeNumber(BigRational(-big, BigInteger(8))),
        HugeNumber(BigRational::NaN()), HugeNumber(BigRational::PositiveInfinity()),
        HugeNumber(BigRational::NegativeInfinity())};
    for (const HugeNumber& value : values) {
        const std::string text = HugeNumberSerializer::ToText(value);
        const HugeNumber back = HugeNumberSerializer::FromText(text);
        // The special value is compared for every entry: it tells NaN and the two infinities
        // apart, and shows that a finite number did not turn into one of them.
        EXPECT_EQ(back.GetValue().SpecialValue(), value.GetValue().SpecialValue()) << text;
        // NaN has no place in an ordering, so the check of its special value has to be enough.
        if (!value.GetValue().IsNan()) {
            EXPECT_EQ(back.GetValue().CompareTo(value.GetValue()), 0) << text;
        }
    }
}

// Amounts beyond 32 bits read and write exactly, in and out of the machine range of 64 and 128 bits.
TEST(HugeNumberSerializerTest, AmountsBeyondThirtyTwoBitsRoundTripExactly) {
    // The whole parts sit at or next to 2^32, 2^63, 2^64, 2^127 and 2^128, on both sides of zero,
    // where a detour through a fixed-width integer would wrap or clip. Each text has exactly three
    // decimals, so it must come back character for character.
    for (const std::string text :
         {"4294967296.125", "-4294967297.500", "9223372036854775807.999", "-9223372036854775809.001",
          "18446744073709551617.250", "170141183460469231731687303715884105727.001",
          "-340282366920938463463374607431768211457.999"}) {
        SCOPED_TRACE(text);
        const HugeNumber read = HugeNumberSerializer::FromText(text);
        EXPECT_EQ(HugeNumberSerializer::ToText(read), text);
        const HugeNumber again = HugeNumberSerializer::FromText(HugeNumberSerializer::ToText(read));
        // A second trip must give the same stored parts, not just an equal value, so that saving
        // and loading over and over does not make the fraction grow.
        EXPECT_EQ(again.GetValue().Numerator(), read.GetValue().Numerator());
        EXPECT_EQ(again.GetValue().Denominator(), read.GetValue().Denominator());
        // ToString cuts toward zero, so the expected text is simply what stands before the point:
        // -4294967297.500 gives -4294967297, where rounding down would give one less.
        EXPECT_EQ(read.ToString(), text.substr(0, text.find('.')));
        EXPECT_EQ(HugeNumber::Parse(read.ToFloatString(3)).ToFloatString(3), text);
    }
}

// The save text does not follow the display culture: written under one, it reads back under another.
TEST(HugeNumberSerializerTest, TheTextIsTheSameInEveryCulture) {
    // The scope makes this culture current until the end of the test, so the writing and the
    // reading below both run under a decimal comma.
    const CultureScope comma(Culture("de-DE", ",", "."));
    const HugeNumber amount(BigRational(1234567, 1000));
    EXPECT_EQ(amount.ToFloatString(3), "1234,567");  // the display text follows the culture
    const std::string text = HugeNumberSerializer::ToText(amount);
    EXPECT_EQ(text, "1234.567");
    // If reading followed the current culture, the point would be a group separator and the amount
    // would come back as 1234567.
    EXPECT_TRUE(HugeNumberSerializer::FromText(text).IsEqual(amount));
}

TEST(HugeNumberSerializerTest, BadTextFails) {
    // Empty text has an error kind of its own, apart from text that is there but is no number.
    // Callers that catch only one of the two will miss the other.
    EXPECT_THROW(HugeNumberSerializer::FromText(""), Base::ArgumentNullException);
    EXPECT_THROW(HugeNumberSerializer::FromText("12.3x"), Base::ArithmeticException);
    EXPECT_THROW(HugeNumberSerializer::FromText("1,5e3"), Base::ArithmeticException);
}

TEST(HugeNumberSerializerTest, ConvertsHugeNumbersAndOptionalOnesOnly) {
    const HugeNumberSerializer& c = HugeNumberSerializer::Instance();
    EXPECT_TRUE(c.CanConvert(typeid(HugeNumber)));
    EXPECT_TRUE(c.CanConvert(typeid(std::optional<HugeNumber>)));
    // A HugeNumber can be built from a BigRational or a float, but the converter goes by the exact
    // type and leaves both of them alone.
    EXPECT_FALSE(c.CanConvert(typeid(BigRational)));
    EXPECT_FALSE(c.CanConvert(typeid(float)));
}

TEST(HugeNumberSerializerTest, FieldsAreJsonStringsWithThreeDecimals) {
    Purse purse;
    purse.coins = HugeNumber(12.3456f);
    // An empty bonus still gets its key, with null as the value, rather than being left out.
    EXPECT_EQ(kSerializer.Serialize(purse), R"({"coins":"12.345","bonus":null})");
    purse.bonus = HugeNumber(BigRational(3, 2));
    EXPECT_EQ(kSerializer.Serialize(purse), R"({"coins":"12.345","bonus":"1.500"})");

    // The bonus has one decimal here, while the writer gives three: reading takes fewer. It is
    // therefore checked below by value and not by its stored parts.
    const Purse back = kSerializer.Deserialize<Purse>(R"({"coins":"12.345","bonus":"1.5"})");
    EXPECT_EQ(back.coins.GetValue().Numerator(), 12345);
    EXPECT_EQ(back.coins.GetValue().Denominator(), 1000);
    ASSERT_TRUE(back.bonus.has_value());
    EXPECT_TRUE(back.bonus->IsEqual(HugeNumber(BigRational(3, 2))));
    EXPECT_FALSE(kSerializer.Deserialize<Purse>(R"({"bonus":null})").bonus.has_value());

    // The save text does not follow the display culture.
    const CultureScope comma(Culture("de-DE", ",", "."));
    // Only coins changes. The bonus is still the 3/2 set earlier, which is why 1.500 appears again
    // in the expected text.
    purse.coins = HugeNumber(BigRational(1234567, 1000));
    const std::string text = kSerializer.Serialize(purse);
    EXPECT_EQ(text, R"({"coins":"1234.567","bonus":"1.500"})");
    EXPECT_TRUE(kSerializer.Deserialize<Purse>(text).coins.IsEqual(purse.coins));
}

// Any token but a string is an invalid cast, named by its path; a string that is no number fails in
// the rational parser, with the path added and the kind kept.
TEST(HugeNumberSerializerTest, BadTokensFailWithTheirKindAndPath) {
    // A null message means that the wording belongs to the parser, and only the path in front of
    // it is checked.
    struct Case {
        const char* json;
        const char* kind;
        const char* message;
    };
    const Case cases[] = {
        {R"({"coins": 5})", "Base::InvalidCastException", "$.coins: expected a string, got a number"},
        {R"({"coins": null})", "Base::InvalidCastException", "$.coins: expected a string, got null"},
        {R"({"coins": {"v": "1"}})", "Base::InvalidCastException",
         "$.coins: expected a string, got an object"},
        {R"({"bonus": true})", "Base::InvalidCastException", "$.bonus: expected a string, got a boolean"},
        {R"({"coins": "12.3x"})", "Base::ArithmeticException", nullptr},
        {R"({"coins": ""})", "Base::ArgumentNullException", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            (void)kSerializer.Deserialize<Purse>(c.json);
            // Reached only when a bad token was accepted. ADD_FAILURE records that and lets the
            // remaining cases run, where FAIL would leave the test.
            ADD_FAILURE() << "read";
        } catch (const Base::Exception& e) {
            // The catch takes the common base type, so the name is what shows which kind was
            // really thrown.
            EXPECT_EQ(e.TypeName(), c.kind);
            if (c.message) {
                EXPECT_EQ(e.Message(), c.message);
            } else {
                // A backward search from position 0 can match only at the very start, which makes
                // this a prefix test.
                EXPECT_EQ(e.Message().rfind("$.coins: ", 0), 0u) << e.Message();
            }
        }
    }
    try {
        (void)kSerializer.Deserialize<Purse>(R"({"coins": ""})");
    } catch (const Base::ArgumentNullException& e) {
        // Adding the path must not lose the parameter name that came with the parser's error.
        EXPECT_EQ(e.ParamName(), "value");
    }
    // The converter on its own raises the same kind, without a path.
    HugeNumber n;
    EXPECT_THROW(
        HugeNumberSerializer::Instance().ReadJson(Engine::Json(5), typeid(HugeNumber), &n, kSerializer),
        Base::InvalidCastException);
}
