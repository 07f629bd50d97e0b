// Number text: the general format of doubles and floats, parsing what the culture writes and
// refusing the rest.

#include "base/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/FormatException.h"

using Base::Culture;
using Base::NumberText;

namespace {

// The second argument is the decimal sign and the third the group sign, so here "1.234,5" reads as
// 1234.5.
Culture German() {
    return Culture("de-DE", ",", ".");
}

}  // namespace

// With no precision given, a double gets 15 significant digits, so 1/3 ends after fifteen threes
// and the 16-digit 1234567890123456 is rounded to 1.23456789012346E+15. The table also pins both
// edges of plain notation: 123456789012345 and 0.0001 stay plain, while 1e15 and 0.00001 take an
// exponent of at least two digits. Negative zero loses its sign.
TEST(NumberTextTest, GeneralFormatOfDoubles) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<double, std::string>> cases = {
        {0.1, "0.1"},
        {2.5, "2.5"},
        {5.0, "5"},
        {-2.5, "-2.5"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {1e15, "1E+15"},
        {1e20, "1E+20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.5e-10, "1.5E-10"},
        {-1.5e-300, "-1.5E-300"},
        {0.0, "0"},
        {-0.0, "0"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
        {std::nan(""), "NaN"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(NumberText::FormatDouble(value, Culture::Invariant()), text) << value;
    }
    EXPECT_EQ(NumberText::FormatDouble(-2.5, German()), "-2,5");
    EXPECT_EQ(NumberText::FormatDouble(1.5e-10, German()), "1,5E-10");
    // Precision 0 asks for the shortest text that reads back as the same double. For 0.1 + 0.2
    // that takes 17 digits, so both calls agree; the default 15 digits would hide the trailing 4.
    EXPECT_EQ(NumberText::FormatDouble(0.1 + 0.2, Culture::Invariant(), 0), "0.30000000000000004");
    EXPECT_EQ(NumberText::FormatDouble(0.1 + 0.2, Culture::Invariant(), 17), "0.30000000000000004");
}

// Floats get seven significant digits: 1234567 fits and stays plain, but 16777216 has eight and
// becomes 1.677722E+07.
TEST(NumberTextTest, GeneralFormatOfFloatsRoundsTheFloatItself) {
    const std::vector<std::pair<float, std::string>> cases = {
        {0.1f, "0.1"},           {1234.5678f, "1234.568"}, {1.15f, "1.15"},    {16777216.0f, "1.677722E+07"},
        {1234567.0f, "1234567"}, {-0.5f, "-0.5"},          {3.0e-7f, "3E-07"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(NumberText::FormatFloat(value, Culture::Invariant()), text) << value;
    }
}

// Either side of the point may be empty, but not both. Numbers too large become infinity and ones
// too small become 0 instead of failing.
TEST(NumberTextTest, ParseAcceptsWhatTheCultureWrites) {
    const std::vector<std::pair<std::string, double>> invariant = {
        {"2.5", 2.5},
        {" -1.5e3 ", -1500},
        {"1,234.5", 1234.5},
        {"+.5", 0.5},
        {"5.", 5},
        {"1E-05", 1e-05},
        {"1e+20", 1e20},
        {"0.3333333333333", 0.3333333333333},
        {"00012", 12},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"-1e400", -std::numeric_limits<double>::infinity()},
        {"1e-400", 0.0},
        {"Infinity", std::numeric_limits<double>::infinity()},
        {"-infinity", -std::numeric_limits<double>::infinity()},
    };
    for (const auto& [text, value] : invariant) {
        EXPECT_EQ(NumberText::ParseDouble(text, Culture::Invariant()), value) << text;
    }
    // NaN is unequal to itself, so it can't go in the table above, which compares with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(NumberText::ParseDouble("nan", Culture::Invariant())));
    EXPECT_EQ(NumberText::ParseDouble("1.234,5", German()), 1234.5);
    EXPECT_EQ(NumberText::ParseDouble("-0,25", German()), -0.25);
    EXPECT_EQ(NumberText::ParseDouble("0.1", Culture::Invariant()), 0.1);
    // This is 2^53 + 1, halfway between two doubles; the tie goes to the even neighbour,
    // 9007199254740992.
    EXPECT_EQ(NumberText::ParseDouble("9007199254740993", Culture::Invariant()), 9007199254740992.0);
    // Round trip of the shortest text.
    for (const double v : {0.1, 1.0 / 3.0, 6.02214076e23, 5e-324, 1.7976931348623157e308}) {
        // The comparison is exact. The list includes the smallest subnormal and the largest finite
        // double, where a text rounded the wrong way could read back as 0 or infinity.
        EXPECT_EQ(NumberText::ParseDouble(NumberText::FormatDouble(v, Culture::Invariant(), 0),
                                          Culture::Invariant()),
                  v);
    }
}

TEST(NumberTextTest, ParseRejectsOtherTexts) {
    // A mantissa and, after "e", an exponent each need a digit. Spaces are allowed around a number
    // but not inside it, and a group sign can't come first.
    for (const char* bad : {"", " ", "1.2.3", "e5", "1e", "--1", "abc", "1 2", ",5", "1e+", "0x10", "∞"}) {
        double out = 0;
        EXPECT_FALSE(NumberText::TryParseDouble(bad, Culture::Invariant(), out)) << bad;
    }
    // A point groups in this culture, so "2.5" would read 25; a second comma is no number.
    EXPECT_EQ(NumberText::ParseDouble("2.5", German()), 25);
    EXPECT_THROW(NumberText::ParseDouble("1,2,3", German()), Base::FormatException);
    try {
        NumberText::ParseDouble("12x", Culture::Invariant());
        // Reached only if nothing was thrown; without it, a parser that accepted "12x" would pass.
        FAIL();
    } catch (const Base::FormatException& e) {
        EXPECT_NE(e.Message().find("12x"), std::string::npos);
    }
}

// ReadSign returns true for a negative sign and moves pos past whichever sign it found. The signs
// here end in a space, which is part of them, so "minus 5" leaves pos at 6, on the digit. A plain
// "-" is no sign in this culture, so pos stays at 0.
TEST(NumberTextTest, ReadSignTakesTheCulturesSigns) {
    Culture words("x", ".", ",");
    words.SetNegativeSign("minus ");
    words.SetPositiveSign("plus ");
    struct Case {
        const char* text;
        bool negative;
        std::size_t after;
    };
    const std::vector<Case> cases = {
        {"minus 5", true, 6}, {"plus 5", false, 5}, {"-5", false, 0}, {"5", false, 0}, {"", false, 0}};
    for (const auto& c : cases) {
        std::size_t pos = 0;
        EXPECT_EQ(NumberText::ReadSign(c.text, pos, words), c.negative) << c.text;
        EXPECT_EQ(pos, c.after) << c.text;
    }
    EXPECT_EQ(NumberText::ParseDouble("minus 1.5e-3", words), -0.0015);
    // The exponent takes the culture's sign too, not just the number in front.
    EXPECT_EQ(NumberText::ParseDouble("1.5eminus 3", words), 0.0015);
}
