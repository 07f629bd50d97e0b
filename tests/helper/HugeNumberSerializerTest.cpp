#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ArgumentNullException.h"
#include "base/ArithmeticException.h"
#include "base/Culture.h"
#include "base/CultureScope.h"
#include "helper/idle/HugeNumber.h"
#include "helper/idle/HugeNumberSerializer.h"
#include "numerics/BigRational.h"

using Base::Culture;
using Base::CultureScope;
using Bramble::Helper::Idle::HugeNumber;
using Bramble::Helper::Idle::HugeNumberSerializer;
using Thistle::Numerics::BigInteger;
using Thistle::Numerics::BigRational;

TEST(HugeNumberSerializerTest, WritesThreeTruncatedDecimalsAndReadsThemBack) {
    const HugeNumber written(12.3456f);
    EXPECT_EQ(HugeNumberSerializer::ToText(written), "12.345");
    const HugeNumber read = HugeNumberSerializer::FromText("12.345");
    EXPECT_EQ(read.GetValue().Numerator(), 12345);
    EXPECT_EQ(read.GetValue().Denominator(), 1000);

    EXPECT_EQ(HugeNumberSerializer::ToText(HugeNumber(7)), "7.000");
    EXPECT_EQ(HugeNumberSerializer::ToText(HugeNumber(BigRational(-1, 2))), "-0.500");
    EXPECT_EQ(HugeNumberSerializer::ToText(HugeNumber(BigRational(2, 3))), "0.666");
}

TEST(HugeNumberSerializerTest, HugeAndSpecialValuesRoundTrip) {
    BigInteger big;
    mpz_ui_pow_ui(big.get_mpz_t(), 7, 200);
    const std::vector<HugeNumber> values = {
        HugeNumber(BigRational(big, BigInteger(1000))), HugeNumber(BigRational(-big, BigInteger(8))),
        HugeNumber(BigRational::NaN()), HugeNumber(BigRational::PositiveInfinity()),
        HugeNumber(BigRational::NegativeInfinity())};
    for (const HugeNumber& value : values) {
        const std::string text = HugeNumberSerializer::ToText(value);
        const HugeNumber back = HugeNumberSerializer::FromText(text);
        EXPECT_EQ(back.GetValue().SpecialValue(), value.GetValue().SpecialValue()) << text;
        if (!value.GetValue().IsNan()) {
            EXPECT_EQ(back.GetValue().CompareTo(value.GetValue()), 0) << text;
        }
    }
}

// The save text does not follow the display culture: written under one, it reads back under another.
TEST(HugeNumberSerializerTest, TheTextIsTheSameInEveryCulture) {
    const CultureScope comma(Culture("de-DE", ",", "."));
    const HugeNumber amount(BigRational(1234567, 1000));
    EXPECT_EQ(amount.ToFloatString(3), "1234,567");  // the display text follows the culture
    const std::string text = HugeNumberSerializer::ToText(amount);
    EXPECT_EQ(text, "1234.567");
    EXPECT_TRUE(HugeNumberSerializer::FromText(text).IsEqual(amount));
}

TEST(HugeNumberSerializerTest, BadTextFails) {
    EXPECT_THROW(HugeNumberSerializer::FromText(""), Base::ArgumentNullException);
    EXPECT_THROW(HugeNumberSerializer::FromText("12.3x"), Base::ArithmeticException);
    EXPECT_THROW(HugeNumberSerializer::FromText("1,5e3"), Base::ArithmeticException);
}
