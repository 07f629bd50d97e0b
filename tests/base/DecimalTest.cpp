// Decimal: text keeps every stored place, parsing reads digits and places, conversion and equality.

#include "base/Decimal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ArgumentOutOfRangeException.h"
#include "base/ArithmeticException.h"
#include "base/FormatException.h"

using Base::Culture;
using Base::Decimal;

// Builds decimals from three 32-bit words, a sign and a number of places, then checks their text,
// parsing, conversion and equality. The number of places is part of what text shows but not of
// what equality compares.
TEST(DecimalTest, TextKeepsEveryStoredPlace) {
    EXPECT_EQ(Decimal(150, 0, 0, false, 2).ToString(Culture::Invariant()), "1.50");
    EXPECT_EQ(Decimal(5, 0, 0, true, 3).ToString(Culture::Invariant()), "-0.005");
    // A zero loses its sign in the text but keeps its place.
    EXPECT_EQ(Decimal(0, 0, 0, true, 1).ToString(Culture::Invariant()), "0.0");
    EXPECT_EQ(Decimal(-42).ToString(Culture::Invariant()), "-42");
    // All 96 bits set give 2^96 - 1, the largest magnitude.
    EXPECT_EQ(Decimal(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, false, 0).ToString(Culture::Invariant()),
              "79228162514264337593543950335");
    EXPECT_EQ(Decimal(150, 0, 0, false, 2).ToString(Culture("de-DE", ",", ".")), "1,50");
    EXPECT_THROW(Decimal(1, 0, 0, false, 29), Base::ArgumentOutOfRangeException);
}

TEST(DecimalTest, ParseReadsDigitsAndPlaces) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1.50", "1.50"},
        {"-0.005", "-0.005"},
        {"1,234.5", "1234.5"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        // Places beyond what fits are rounded half to even.
        {"0.12345678901234567890123456785", "0.1234567890123456789012345678"},
        {"0.12345678901234567890123456795", "0.1234567890123456789012345680"},
        {"7922816251426433759354395033.45", "7922816251426433759354395033.4"},
    };
    // In the rounded cases the dropped digit is an exact half: ...785 keeps its even 8, ...795
    // goes up to ...80, and the last zero stays as a stored place.
    for (const auto& [text, back] : cases) {
        EXPECT_EQ(Decimal::Parse(text, Culture::Invariant()).ToString(Culture::Invariant()), back) << text;
    }
    EXPECT_EQ(Decimal::Parse("2,5", Culture("de-DE", ",", ".")).ToString(Culture::Invariant()), "2.5");
    // One more than 2^96 - 1, with no places to round away: this is an overflow, not a malformed
    // text.
    EXPECT_THROW(Decimal::Parse("79228162514264337593543950336", Culture::Invariant()),
                 Base::ArithmeticException);
    for (const char* bad : {"", "-", "1e5", "1.2.3", "abc", "."}) {
        EXPECT_THROW(Decimal::Parse(bad, Culture::Invariant()), Base::FormatException) << bad;
    }
}

TEST(DecimalTest, DoubleAndEquality) {
    EXPECT_EQ(Decimal(150, 0, 0, false, 2).ToDouble(), 1.5);
    EXPECT_EQ(static_cast<double>(Decimal(1, 0, 0, true, 1)), -0.1);
    // 15 with one place and 150 with two are both 1.5.
    EXPECT_EQ(Decimal(15, 0, 0, false, 1), Decimal(150, 0, 0, false, 2));
    // The sign and the places of a zero do not count.
    EXPECT_EQ(Decimal(0, 0, 0, true, 3), Decimal(0));
    EXPECT_FALSE(Decimal(15, 0, 0, true, 1) == Decimal(15, 0, 0, false, 1));
    EXPECT_FALSE(Decimal(15, 0, 0, false, 1) == Decimal(15, 0, 0, false, 2));
}
