// Number systems: conversions between radixes and alphabets, exact long values, cultures and format
// errors.

#include "numerics/NumberSystem.h"

#include <gtest/gtest.h>

#include <string>

#include "ExpectError.h"
#include "base/ArgumentException.h"
#include "base/ArgumentNullException.h"
#include "base/ArgumentOutOfRangeException.h"
#include "base/CultureScope.h"
#include "numerics/Extensions_.h"

using NumericsTesting::Fails;
using Thistle::Numerics::NumberSystem;

namespace {

// Number texts go through NumberSystem::Convert and the resulting text is compared with a known
// value, or converted back and compared with the start. The tests use three forms of the call:
// radixes only, radixes with an alphabet, and a full form that adds digit limit, period stop, case
// handling and a culture. The two shorter forms read the decimal separator from the current
// culture, which some tests replace through a CultureScope. Plain cases sit in tables of this row
// type. Refused input is checked through Fails, which takes the exception type, the message key,
// its inserts and the parameter name.
struct Conversion {
    const char* num;
    int from;
    int to;
    const char* expected;
};

// The letters are lower case on purpose: callers that ignore case must match this alphabet against
// text in either case.
const std::string kLowerHex = "0123456789abcdef";

}  // namespace

TEST(NumberSystemTest, ConvertsBetweenRadixes) {
    // Worked row: "10.5" splits at the separator, 10 becomes 1010, and .5 * 2 = 1 gives the single
    // fraction digit 1. The fraction of 0.1 is cut after 15 digits, not rounded: the next binary
    // digits are 11, so rounding would end in 101 instead of 100. The zeros at the end of the cut
    // fraction stay in the text.
    const Conversion cases[] = {
        {"255", 10, 16, "FF"},
        {"ff", 16, 10, "255"},
        {"Z", 36, 10, "35"},
        {"0", 10, 2, "0"},
        {"000", 10, 16, "0"},
        {"10.5", 10, 2, "1010.1"},
        {"0.1", 10, 2, "0.000110011001100"},  // 15 fraction digits at most
        {"FF.8", 16, 10, "255.5"},
        {"0.5", 10, 3, "0.1"},  // 0.111... in base 3: stops where the digits repeat
        {"0.25", 10, 10, "0.25"},
        {"7", 10, 7, "10"},
        {"5.", 10, 2, "101"},
        {".5", 10, 2, "0.1"},                                   // an empty integer part is zero, not dropped
        {"99999999999", 10, 16, "174876E7FF"},                  // quotients beyond 32 bits
        {"18446744073709551617", 10, 16, "10000000000000001"},  // beyond 2^53 and 2^64, exact
    };
    for (const Conversion& c : cases) {
        // The expected texts fix the spelling as well as the value: capital digits, no leading
        // zeros, and no separator when the fraction is empty.
        EXPECT_EQ(NumberSystem::Convert(c.num, c.from, c.to), c.expected)
            << c.num << " " << c.from << "->" << c.to;
    }
}

// The number has 77 decimal digits and needs 255 bits, far more than the 53 a double holds, so one
// rounded step on the way would change the digits that come back.
TEST(NumberSystemTest, LongIntegersRoundTripExactly) {
    const std::string digits =
        "31415926535897932384626433832795028841971693993751058209749445923078164062862";
    const std::string base36 = NumberSystem::Convert(digits, 10, 36);
    EXPECT_EQ(NumberSystem::Convert(base36, 36, 10), digits);
    // The binary text is 255 digits long, which also exercises a long input and not just a long
    // result.
    EXPECT_EQ(NumberSystem::Convert(NumberSystem::Convert(digits, 10, 2), 2, 10), digits);
}

// This form takes an alphabet but no case switch; it ignores case by itself.
TEST(NumberSystemTest, ShortFormsIgnoreCaseInTextAndAlphabet) {
    const Conversion cases[] = {
        {"ff", 16, 10, "255"},
        {"FF", 16, 10, "255"},
        {"a.8", 16, 10, "10.5"},
        {"255", 10, 16, "FF"},  // written with the alphabet as upper-cased
    };
    // "ff" and "FF" must both reach 15 * 16 + 15 = 255 although the alphabet holds only small
    // letters.
    for (const Conversion& c : cases) {
        EXPECT_EQ(NumberSystem::Convert(c.num, c.from, c.to, kLowerHex), c.expected) << c.num;
    }
}

TEST(NumberSystemTest, RadixesBeyondTheDefaultAlphabet) {
    // 70 distinct digits: the conversion cannot lean on any built-in digit set.
    std::string alphabet(NumberSystem::DefaultChars);
    // The 34 extra characters bring the 36 default ones to 70. None of them may be the decimal
    // separator or repeat a character, since both are refused. Small ASCII letters are left out
    // because this form ignores case, so they would coincide with the capitals already present.
    for (const char* extra :
         {"!",      "#",      "$",      "%",      "&",      "(",      ")",     "*",      "+",
          "-",      "/",      ":",      ";",      "<",      "=",      ">",     "?",      "@",
          "[",      "]",      "^",      "_",      "{",      "}",      "~",     "\u00e4", "\u00f6",
          "\u00fc", "\u00df", "\u00b5", "\u00a7", "\u00a4", "\u00b6", "\u00bf"}) {
        alphabet += extra;
    }
    // Code points are counted, not bytes: nine of the extra characters take two bytes each in
    // UTF-8, so alphabet.size() would be larger than 70. ASSERT ends the test here because the
    // expectations below rely on this count.
    ASSERT_EQ(Thistle::Numerics::Extensions_::ToCodePoints(alphabet).size(), 70u);
    // A digit's value is its position counted from zero, so 69 is the last of the 70 characters,
    // and 70 is the first value that needs two digits: 1 * 70 + 0.
    EXPECT_EQ(NumberSystem::Convert("69", 10, 70, alphabet), "\u00bf");
    EXPECT_EQ(NumberSystem::Convert("70", 10, 70, alphabet), "10");
    const std::string digits(3000, '7');
    // A radix uses just the first characters of the alphabet, as many as its value, so the same
    // string serves them all. 36 is the largest radix the default characters can cover; 62, 63 and
    // 70 reach into the added ones.
    for (int radix : {2, 36, 62, 63, 70}) {
        const std::string there = NumberSystem::Convert(digits, 10, radix, alphabet);
        EXPECT_EQ(NumberSystem::Convert(there, radix, 10, alphabet), digits) << radix;
    }
}

TEST(NumberSystemTest, UsesTheCurrentCulturesDecimalSeparator) {
    // The second argument is the decimal separator. The scope object has to stay alive while
    // Convert runs, because this form takes its separator from the current culture.
    Base::CultureScope comma(Base::Culture("de", ",", "."));
    EXPECT_EQ(NumberSystem::Convert("10,5", 10, 2), "1010,1");
    // With a comma as separator the point is an ordinary character that is no digit. The error is
    // therefore the one for characters outside the radix, not the one for a malformed number.
    EXPECT_TRUE(Fails<Base::ArgumentException>([] { NumberSystem::Convert("10.5", 10, 2); },
                                               "ArgOutRang_OnlyContainsCharsInRange",
                                               {"num", "0", "from (10)", "chars"}, "num"));
}

TEST(NumberSystemTest, CustomAlphabets) {
    // Any characters can be digits; the zero is the alphabet's own.
    EXPECT_EQ(NumberSystem::Convert("10", 10, 2, "0123456789"), "1010");
    // The full form needs a culture even for whole numbers, as a null pointer is refused. It is
    // passed by address, so it must outlive the calls.
    const Base::Culture invariant;
    // The letter a stands at position 0 and is this alphabet's zero, so the result must be "a" and
    // not a literal "0".
    EXPECT_EQ(NumberSystem::Convert("a", 10, 2, "abcdefghij", 15, true, false, &invariant), "a");
    EXPECT_EQ(NumberSystem::Convert("dc", 10, 2, "abcdefghij", 15, true, false, &invariant),
              "baaaaa");  // 32 = 100000 in binary
    // beta alpha = 10 in base 3 = 3 = beta beta in base 2.
    EXPECT_EQ(NumberSystem::Convert("\u03b2\u03b1", 3, 2, "\u03b1\u03b2\u03b3", 15, true, false, &invariant),
              "\u03b2\u03b2");
}

// The arguments after the alphabet are, in order, the maximum number of fraction digits, whether
// to stop at a period, whether to ignore case, and the culture.
TEST(NumberSystemTest, FullControlForm) {
    const Base::Culture invariant;
    // Case is ignored in the fraction digits as in the integer digits.
    EXPECT_EQ(NumberSystem::Convert("a.c", 16, 10, kLowerHex, 15, true, true, &invariant), "10.75");
    EXPECT_EQ(NumberSystem::Convert("ff.8", 16, 10, kLowerHex, 15, true, true, &invariant), "255.5");
    // A leading separator reads as zero.
    EXPECT_EQ(NumberSystem::Convert(".5", 10, 2, "0123456789", 15, true, true, &invariant), "0.1");
    // maxCount and stopPeriod.
    EXPECT_EQ(NumberSystem::Convert("0.1", 10, 2, "0123456789", 4, true, true, &invariant), "0.0001");
    // Half in base 3 repeats at once: 0.5 * 3 = 1.5 gives digit 1 and leaves 0.5 again. With the
    // period stop off, the digit limit alone ends the loop, hence five ones.
    EXPECT_EQ(NumberSystem::Convert("0.5", 10, 3, "0123456789", 5, false, true, &invariant), "0.11111");
    // With no fraction digits allowed the separator is dropped too, so the result is "0" and not
    // "0.".
    EXPECT_EQ(NumberSystem::Convert("0.5", 10, 3, "0123456789", 0, false, true, &invariant), "0");
    // A negative limit acts like zero and raises no error.
    EXPECT_EQ(NumberSystem::Convert("0.5", 10, 3, "0123456789", -3, false, true, &invariant), "0");
    // Ignoring case holds for the test of the characters too: "ff" are the digits "FF".
    EXPECT_EQ(NumberSystem::Convert("ff.c", 16, 10, std::string(NumberSystem::DefaultChars), 15, true, true,
                                    &invariant),
              "255.75");
    // Without ignorecase the text is taken as written.
    EXPECT_TRUE(Fails<Base::ArgumentException>(
        [&] {
            // The default alphabet has capitals only, so with case respected a small f is not one
            // of the first sixteen characters.
            NumberSystem::Convert("ff", 16, 10, std::string(NumberSystem::DefaultChars), 15, true, false,
                                  &invariant);
        },
        "ArgOutRang_OnlyContainsCharsInRange", {"num", "0", "from (16)", "chars"}, "num"));
    // The separator comes from the given culture.
    const Base::Culture comma("de", ",", ".");
    // The given culture rules both directions: the comma is read in the input and written in the
    // result.
    EXPECT_EQ(NumberSystem::Convert("1,5", 10, 2, "0123456789", 15, true, true, &comma), "1,1");
}

TEST(NumberSystemTest, ArgumentErrors) {
    using Base::ArgumentException;
    using Base::ArgumentNullException;
    using Base::ArgumentOutOfRangeException;
    EXPECT_TRUE(Fails<ArgumentException>([] { NumberSystem::Convert("", 10, 2); }, "Arg_XMustBeANumber",
                                         {"num ()"}, "num"));
    // The inserts give the offending value, the lower bound 2 and the upper bound, which is the
    // alphabet's length. The target radix is valid here, so the error can only name from.
    EXPECT_TRUE(Fails<ArgumentOutOfRangeException>([] { NumberSystem::Convert("12", 1, 2); },
                                                   "ArgOutRang_ParamMustInRange",
                                                   {"from (1)", "2", "chars.Length (36)"}, "from"));
    EXPECT_TRUE(Fails<ArgumentOutOfRangeException>([] { NumberSystem::Convert("12", 10, 37); },
                                                   "ArgOutRang_ParamMustInRange",
                                                   {"to (37)", "2", "chars.Length (36)"}, "to"));
    // The upper bound follows the alphabet that was passed: with ten characters 11 is already too
    // large, although the default alphabet would allow it.
    EXPECT_TRUE(Fails<ArgumentOutOfRangeException>([] { NumberSystem::Convert("1", 2, 11, "0123456789"); },
                                                   "ArgOutRang_ParamMustInRange",
                                                   {"to (11)", "2", "chars.Length (10)"}, "to"));
    // The 9 is in the alphabet but not among its first eight characters; digits are checked
    // against the source radix.
    EXPECT_TRUE(Fails<ArgumentException>([] { NumberSystem::Convert("19", 8, 10); },
                                         "ArgOutRang_OnlyContainsCharsInRange",
                                         {"num", "0", "from (8)", "chars"}, "num"));
    // The second 1 stands at position 11, beyond the ten characters that radixes 10 and 2 use. The
    // alphabet is checked as a whole, whatever the radixes need.
    EXPECT_TRUE(Fails<ArgumentException>([] { NumberSystem::Convert("12", 10, 2, "0123456789A1"); },
                                         "Arg_CantContainsDuplicates", {"chars"}, "chars"));
    // Texts that are no numbers: nothing but a separator, or two separators.
    EXPECT_TRUE(Fails<ArgumentException>([] { NumberSystem::Convert(".", 10, 2); }, "Arg_XMustBeANumber",
                                         {"num (.)"}, "num"));
    EXPECT_TRUE(Fails<ArgumentException>([] { NumberSystem::Convert("1.2.3", 10, 2); }, "Arg_XMustBeANumber",
                                         {"num (1.2.3)"}, "num"));
    // Bytes that are not UTF-8 are characters outside the alphabet, not a crash.
    EXPECT_TRUE(Fails<ArgumentException>([] { NumberSystem::Convert("1\xff", 10, 2); },
                                         "ArgOutRang_OnlyContainsCharsInRange",
                                         {"num", "0", "from (10)", "chars"}, "num"));
}

TEST(NumberSystemTest, SeparatorInsideTheAlphabet) {
    // The separator A is the digit with value 10. Neither "12" nor the two radixes use it, yet the
    // conversion is refused, because a separator may not occur anywhere in the alphabet.
    Base::CultureScope scope(Base::Culture("odd", "A", " "));
    // The three forms raise the same error with a different second insert. The inserts are
    // compared as text, so a change to one of them in the library must be made here as well.
    EXPECT_TRUE(Fails<Base::ArgumentException>([] { NumberSystem::Convert("12", 10, 2); },
                                               "Arg_CantContainsCharsFrom", {"num", "info.DecimalSepareator"},
                                               "num"));
    EXPECT_TRUE(Fails<Base::ArgumentException>(
        [] { NumberSystem::Convert("12", 10, 2, NumberSystem::DefaultChars); }, "Arg_CantContainsCharsFrom",
        {"num", "NumberFormatInfo.CurrentInfo.DecimalSeparator"}, "num"));
    // This culture is passed explicitly while the scope above is still active.
    const Base::Culture odd("odd", "B", " ");
    EXPECT_TRUE(Fails<Base::ArgumentException>(
        [&] {
            NumberSystem::Convert("12", 10, 2, std::string(NumberSystem::DefaultChars), 15, true, true, &odd);
        },
        "Arg_CantContainsCharsFrom", {"num", "info.DecimalSeparator"}, "num"));
}

TEST(NumberSystemTest, MissingFormatInformation) {
    EXPECT_TRUE(Fails<Base::ArgumentNullException>(
        [] { NumberSystem::Convert("12", 10, 2, "0123456789", 15, true, true, nullptr); },
        "ArgNull_ParamCantNull", {"info"}, "info"));
    // Only the separator is changed. The insert names that property, while the parameter reported
    // is still info, the argument that carried it.
    Base::Culture noSeparator;
    noSeparator.SetNumberDecimalSeparator("");
    EXPECT_TRUE(Fails<Base::ArgumentNullException>(
        [&] { NumberSystem::Convert("12", 10, 2, "0123456789", 15, true, true, &noSeparator); },
        "ArgNull_ParamCantNull", {"info.NumberDecimalSeparator"}, "info"));
}

TEST(NumberSystemTest, LongFractionsStayInRange) {
    // 400 nines: the fraction is 1 within double precision and carries into the integer part.
    EXPECT_EQ(NumberSystem::Convert("0." + std::string(400, '9'), 10, 2), "1");
    // Both radixes are equal, but the text is not simply copied: Z is the highest digit, 35, and
    // 400 of them add up to 1 in double precision.
    EXPECT_EQ(NumberSystem::Convert("0." + std::string(400, 'Z'), 36, 36), "1");
    // The value, 10 to the power -2001, is below the smallest positive double, so the fraction
    // counts as zero and no separator is written.
    EXPECT_EQ(NumberSystem::Convert("0." + std::string(2000, '0') + "1", 10, 2), "0");
    // The fraction has 501 digits, and a scale of 10 to the power 501 would exceed the range of a
    // double, about 1.8e308. The zeros at the end must leave the value at exactly one half.
    const std::string half = NumberSystem::Convert("0.5" + std::string(500, '0'), 10, 2);
    EXPECT_EQ(half, "0.1");
}
