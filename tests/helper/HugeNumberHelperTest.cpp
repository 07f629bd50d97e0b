// HugeNumber text: short forms, tier suffixes, special symbols and the culture's decimals.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Culture.h"
#include "base/CultureScope.h"
#include "helper/idle/HugeNumber.h"
#include "helper/idle/HugeNumberHelper.h"
#include "numerics/BigRational.h"

using Base::Culture;
using Base::CultureScope;
using Bramble::Helper::Idle::HugeNumber;
using Thistle::Numerics::BigRational;

namespace {

// Exact values from decimal text in the invariant culture, whatever culture a test makes current.
HugeNumber Exact(const char* text) {
    return HugeNumber(BigRational::Parse(text, "0123456789", 10, &Culture::Invariant()));
}

struct ShortCase {
    const char* value;
    unsigned places;
    const char* text;
};

}  // namespace

TEST(HugeNumberHelperTest, ShortTexts) {
    const std::vector<ShortCase> cases = {
        {"999", 0, "999"},
        {"1000", 0, "1.00K"},
        {"1234", 0, "1.23K"},
        {"12345", 0, "12.3K"},
        {"123456", 0, "123K"},
        {"1234567", 0, "1.23M"},
        {"123.45", 2, "123.45"},
        {"1234.5", 2, "1.23K"},
        {"1000000000000000", 0, "1.00AA"},
        {"1234567890123456789012", 0, "1.23CC"},
        {"1000000000000000000000", 0, "1.00CC"},     // 10^21
        {"1000000000000000000000000", 0, "1.00CC"},  // 10^24 shares the doubled C
        {"1000000000000000000000000000", 0, "1.00DD"},
        {"1234.567", 2, "1.23K"},
        {"999.99", 2, "999.99"},   // six characters come back whole
        {"1999.999", 0, "1.99K"},  // cut, never rounded
        {"1234.5", 1, "1234.5"},   // six characters with one decimal are still short
        {"12345.6", 1, "12.3K"},
        {"-1234", 0, "-1.2K"},  // the minus sign takes one of the three places
        {"0", 0, "0"},
    };
    for (const ShortCase& c : cases) {
        EXPECT_EQ(HugeNumberHelper::GetSimplifiedHugeNumber(Exact(c.value), c.places), c.text)
            << c.value << " with " << c.places << " decimals";
        EXPECT_EQ(Exact(c.value).ToSimplifiedString(c.places), c.text);
    }
}

// Long texts of numbers below a thousand (three or more decimals) have no group to name: whole.
TEST(HugeNumberHelperTest, NumbersBelowAThousandStayWholeWithManyDecimals) {
    const std::vector<ShortCase> cases = {
        {"100", 3, "100.000"},     {"5", 4, "5.0000"},      {"-99.5", 5, "-99.50000"},
        {"1234.5678", 3, "1.23K"}, {"12345.5", 6, "12.3K"},
    };
    for (const ShortCase& c : cases) {
        EXPECT_EQ(HugeNumberHelper::GetSimplifiedHugeNumber(Exact(c.value), c.places), c.text) << c.value;
    }
}

TEST(HugeNumberHelperTest, SpecialValuesShowTheirSymbols) {
    for (unsigned places : {0u, 2u}) {
        EXPECT_EQ(HugeNumber(BigRational::NaN()).ToSimplifiedString(places), "NaN");
        EXPECT_EQ(HugeNumber(BigRational::PositiveInfinity()).ToSimplifiedString(places), "Infinity");
        EXPECT_EQ(HugeNumber(BigRational::NegativeInfinity()).ToSimplifiedString(places), "-Infinity");
    }
}

TEST(HugeNumberHelperTest, TheCultureGivesTheDecimalsButNotTheShortPoint) {
    {
        const CultureScope comma(Culture("de-DE", ",", "."));
        EXPECT_EQ(Exact("1234.5").ToSimplifiedString(2), "1.23K");
        EXPECT_EQ(Exact("123.45").ToSimplifiedString(2), "123,45");
    }
    // A separator of several bytes is still one character: 123٫45 has six and comes back whole.
    const CultureScope arabic(Culture("ar", "\u066B", "\u066C"));
    EXPECT_EQ(Exact("123.45").ToSimplifiedString(2), "123\u066B45");
    EXPECT_EQ(Exact("1234.5").ToSimplifiedString(2), "1.23K");
}

TEST(HugeNumberHelperTest, TierSuffixes) {
    static_assert(HugeNumberHelper::LETTERS.size() == 27);
    const std::vector<std::pair<int, const char*>> cases = {
        {0, "K"},  {1, "M"},  {2, "B"},   {3, "T"},    {4, "AA"},   {5, "BB"},    {6, "CC"},
        {7, "CC"}, {8, "DD"}, {30, "ZZ"}, {31, "AAA"}, {57, "ZZZ"}, {58, "AAAA"}, {-1, ""},
    };
    for (const auto& [index, suffix] : cases) {
        EXPECT_EQ(HugeNumberHelper::GetTierFromIndex(index), suffix) << index;
    }
}
