// BigRational text: writing, truncating, parsing in cultures and radixes, errors, and texts that
// read back.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "ExpectError.h"
#include "base/ArgumentNullException.h"
#include "base/ArgumentOutOfRangeException.h"
#include "base/ArithmeticException.h"
#include "base/Culture.h"
#include "base/CultureScope.h"
#include "numerics/ArgumentDoubleException.h"
#include "numerics/BigRational.h"

using Base::Culture;
using Base::CultureScope;
using Thistle::Numerics::BigInteger;
using Thistle::Numerics::BigRational;

namespace {

// The pair is kept exactly as passed, so R(6, -4) still reads "6 / -4" and R(25, 2) is not
// altered. A zero denominator is allowed too: R(5, 0) and R(3, 0) are how the tests make NaN from
// a plain pair.
BigRational R(long n, long d = 1) {
    return BigRational(n, d);
}

// Comma decimals and point groups, with the symbols a German system shows.
Culture German() {
    // The decimal separator is passed first and the group separator second, so "1.234,5" means
    // 1234.5 under this culture. The NaN symbol is left alone here, and the tables below still
    // expect "NaN" for it.
    Culture c("de-DE", ",", ".");
    c.SetPositiveInfinitySymbol("∞");
    c.SetNegativeInfinitySymbol("-∞");
    return c;
}

// A named object is needed because the text methods take a pointer to a culture. The save game
// test also compares against this object's address to tell which culture it is running under.
const Culture kInvariant = Culture::Invariant();

}  // namespace

// ---- ToString ----

TEST(BigRationalTextTest, ToStringWritesTheStoredPair) {
    // Neither the common factor 2 nor the minus sign below the line may be tidied away, since the
    // text has to show numerator and denominator as stored.
    EXPECT_EQ(R(6, -4).ToString(), "6 / -4");
    EXPECT_EQ(R(-1, 2).ToString(), "-1 / 2");
    // A zero denominator under a nonzero numerator gives NaN, not infinity. The infinities come
    // from their own factories and are written here as symbols, with an explicit plus on the
    // positive one.
    EXPECT_EQ(R(5, 0).ToString(), "NaN");
    EXPECT_EQ(BigRational::PositiveInfinity().ToString(), "+∞");
    EXPECT_EQ(BigRational::NegativeInfinity().ToString(), "-∞");
    const Culture german = German();
    EXPECT_EQ(R(1234567, 10).ToString("N2", &german), "1234567 / 10");  // no groups, format unused
}

// ---- ToDecimalString ----

struct DecimalTextCase {
    BigRational value;
    unsigned places;
    std::string invariant;
    std::string german;
};

// GoogleTest finds this overload by the argument's type and uses it to describe the parameter, so
// a failing case shows its value and places instead of raw bytes.
void PrintTo(const DecimalTextCase& c, std::ostream* out) {
    *out << c.value << " to " << c.places;
}

class DecimalText : public testing::TestWithParam<DecimalTextCase> {};

TEST_P(DecimalText, TruncatesToExactlyThePlaces) {
    const auto& c = GetParam();
    const Culture german = German();
    EXPECT_EQ(c.value.ToDecimalString(c.places, &kInvariant), c.invariant) << c.value;
    EXPECT_EQ(c.value.ToDecimalString(c.places, &german), c.german) << c.value;
    // The scope must be a named object: an unnamed temporary would be destroyed at the semicolon,
    // before the call without a culture argument runs. That call has to pick up the German
    // separators from the current culture.
    const CultureScope scope(german);
    EXPECT_EQ(c.value.ToDecimalString(c.places), c.german);
}

// Digits past the last place are dropped toward zero: 2/3 at two places is 200/3, cut to 66,
// giving "0.66", and -7/3 at zero places is "-2", not "-3". Zero places write no separator at all.
// When nothing but zeros remain the minus goes as well, so -1/1000 gives "0.00". Infinities use
// the culture's symbols, unlike ToString, which writes "+∞".
INSTANTIATE_TEST_SUITE_P(
    BigRationalTextTest, DecimalText,
    testing::Values(
        DecimalTextCase{R(1, 3), 2, "0.33", "0,33"}, DecimalTextCase{R(2, 3), 2, "0.66", "0,66"},
        DecimalTextCase{R(7), 3, "7.000", "7,000"}, DecimalTextCase{R(1234567), 0, "1234567", "1234567"},
        DecimalTextCase{R(25, 2), 2, "12.50", "12,50"},
        // The sign stays outside: a negative value below 1 keeps its leading zero.
        DecimalTextCase{R(-1, 2), 2, "-0.50", "-0,50"}, DecimalTextCase{R(-5, 100), 2, "-0.05", "-0,05"},
        DecimalTextCase{R(1, -2), 1, "-0.5", "-0,5"}, DecimalTextCase{R(-1234, 100), 2, "-12.34", "-12,34"},
        DecimalTextCase{R(-1, 1000), 2, "0.00", "0,00"}, DecimalTextCase{R(6, -4), 1, "-1.5", "-1,5"},
        DecimalTextCase{R(-7, 3), 0, "-2", "-2"}, DecimalTextCase{R(0, 5), 3, "0.000", "0,000"},
        DecimalTextCase{BigRational(BigInteger("100000000000000000000000000000"), BigInteger(3)), 4,
                        "33333333333333333333333333333.3333", "33333333333333333333333333333,3333"},
        DecimalTextCase{BigRational::PositiveInfinity(), 2, "Infinity", "∞"},
        DecimalTextCase{BigRational::NegativeInfinity(), 2, "-Infinity", "-∞"},
        DecimalTextCase{R(3, 0), 2, "NaN", "NaN"}));

TEST(BigRationalTextTest, DecimalTextNeedsACulture) {
    // A null culture is an error and does not fall back to the current culture. The call sits in a
    // lambda so that it runs inside Fails, where the exception can be checked, and not while the
    // arguments are being built.
    EXPECT_TRUE(NumericsTesting::Fails<Base::ArgumentNullException>(
        [] { (void)R(1, 3).ToDecimalString(2, nullptr); }, "ArgNull_Param", {"culture"}, "culture"));
}

// ---- Parse ----

struct ParseCase {
    std::string text;
    std::string stored;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.text;
}

class ParseInvariant : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseInvariant, ReadsTheTextUnreduced) {
    // Comparing the ToString text pins numerator and denominator separately, so a parser that
    // returned an equal but reduced value, such as 3 / 4 for "1.5/2", would fail.
    EXPECT_EQ(BigRational::Parse(GetParam().text, "0123456789", 10, &kInvariant).ToString(),
              GetParam().stored)
        << GetParam().text;
}

// The denominator is ten to the number of digits after the separator: "12.34" is 1234 / 100,
// "0.000" is 0 / 1000, and "5." has no such digits and stays over 1. In a fraction that power
// multiplies the written denominator, so "1.5/2" becomes 15 / (10 * 2), or 15 / 20. Group
// separators and outer spaces add nothing to the number.
INSTANTIATE_TEST_SUITE_P(
    BigRationalTextTest, ParseInvariant,
    testing::Values(ParseCase{"12.34", "1234 / 100"}, ParseCase{"12", "12 / 1"}, ParseCase{"-0.5", "-5 / 10"},
                    ParseCase{"-.5", "-5 / 10"}, ParseCase{"1,234.5", "12345 / 10"}, ParseCase{"+7", "7 / 1"},
                    // A leading separator is a fraction, not a whole number.
                    ParseCase{".5", "5 / 10"}, ParseCase{"5.", "5 / 1"}, ParseCase{" 12.5 ", "125 / 10"},
                    ParseCase{"0.000", "0 / 1000"},
                    ParseCase{"123456789012345678901234567890.5", "1234567890123456789012345678905 / 10"},
                    ParseCase{"0.1234567890123456789", "1234567890123456789 / 10000000000000000000"},
                    // Fractions read as numerator over denominator, so ToString's text reads back.
                    ParseCase{"3/4", "3 / 4"}, ParseCase{"6 / -4", "6 / -4"}, ParseCase{"-3 / 4", "-3 / 4"},
                    ParseCase{"1.5/2", "15 / 20"}, ParseCase{"0 / 5", "0 / 5"}, ParseCase{"1/0", "NaN"},
                    // Special values, case ignored.
                    ParseCase{"-Infinity", "-∞"}, ParseCase{"Infinity", "+∞"}, ParseCase{"INFINITY", "+∞"},
                    ParseCase{"+infinity", "+∞"}, ParseCase{"-INFINITY", "-∞"}, ParseCase{"nAn", "NaN"},
                    ParseCase{"NaN", "NaN"}, ParseCase{"∞", "+∞"}, ParseCase{"+∞", "+∞"},
                    ParseCase{"-∞", "-∞"}));

TEST(BigRationalTextTest, ParseUsesTheCulturesSeparatorsAndSymbols) {
    Culture german = German();
    // A symbol unlike "NaN" shows that the parser reads the one held by the culture it is given.
    german.SetNaNSymbol("KeineZahl");
    const std::vector<ParseCase> cases = {
        {"1.234,5", "12345 / 10"}, {"-0,25", "-25 / 100"}, {"∞", "+∞"},         {"-∞", "-∞"},
        {"KeineZahl", "NaN"},      {"3 / 4", "3 / 4"},     {"1,5/2", "15 / 20"}};
    for (const auto& c : cases) {
        EXPECT_EQ(BigRational::Parse(c.text, "0123456789", 10, &german).ToString(), c.stored) << c.text;
    }
    const CultureScope scope(german);
    EXPECT_EQ(BigRational::Parse("2,5").ToString(), "25 / 10");
}

// A digit is worth its index in the alphabet: "ff" is 15 * 16 + 15 = 255, "ba" over "abc" is 1 * 3
// + 0 = 3, and "10" over the reversed digits is 8 * 10 + 9 = 89. Fraction digits scale by the
// radix, not by ten, so binary "-10.1" is -5 / 2 and "0.00" is 0 / 4. A minus before zero leaves
// plain zero.
TEST(BigRationalTextTest, ParseWithOtherAlphabets) {
    EXPECT_EQ(BigRational::Parse("ff", "0123456789abcdef", 16, &kInvariant).ToString(), "255 / 1");
    EXPECT_EQ(BigRational::Parse("-10.1", "01", 2, &kInvariant).ToString(), "-5 / 2");
    EXPECT_EQ(BigRational::Parse("ba", "abc", 3, &kInvariant).ToString(), "3 / 1");
    EXPECT_EQ(BigRational::Parse("-000", "0123456789abcdef", 16, &kInvariant).ToString(), "0 / 1");
    EXPECT_EQ(BigRational::Parse("0.00", "01", 2, &kInvariant).ToString(), "0 / 4");
    // Decimal digits of the alphabet need not be the decimal digits: the index is the value.
    EXPECT_EQ(BigRational::Parse("10", "9876543210", 10, &kInvariant).ToString(), "89 / 1");
}

// Long texts in every radix up to the largest alphabet a byte allows read exactly like GMP's own
// conversion of the same digits.
TEST(BigRationalTextTest, LongTextsInAnyRadixReadExactly) {
    // The alphabet ends up with 128 high bytes, 10 digits and 26 capitals, 164 in all, which is
    // the largest radix tried below. It holds no sign, point, comma, slash or space, so a digit
    // cannot be mistaken for punctuation.
    std::string alphabet;
    // The counter is an int because a one-byte counter could not step past 0xFF to end the loop.
    for (int c = 0x80; c <= 0xFF; ++c)
        alphabet += static_cast<char>(c);
    for (int c = '0'; c <= '9'; ++c)
        alphabet += static_cast<char>(c);
    for (int c = 'A'; c <= 'Z'; ++c)
        alphabet += static_cast<char>(c);
    // The fixed seed gives the same digits on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (const int radix : {2, 3, 10, 16, 61, 62, 63, 127, 128, 164}) {
        // Nineteen decimal digits still fit an unsigned 64-bit word while forty do not, and 3000
        // digits go far beyond any machine word.
        for (const std::size_t length : {1u, 19u, 40u, 3000u}) {
            std::string text;
            BigInteger expected = 0;
            for (std::size_t i = 0; i < length; ++i) {
                const int digit = static_cast<int>(rng() % static_cast<unsigned>(radix));
                text += alphabet[static_cast<std::size_t>(digit)];
                // The expected value is built one digit at a time, independently of the parser: in
                // radix 10, the digits 4 and 2 give 0 * 10 + 4 = 4, then 4 * 10 + 2 = 42.
                expected = expected * radix + digit;
            }
            SCOPED_TRACE("radix " + std::to_string(radix) + ", " + std::to_string(length) + " digits");
            const BigRational value = BigRational::Parse(
                "-" + text, std::string_view(alphabet).substr(0, radix), radix, &kInvariant);
            // A text made only of zero digits also fits this check, because negating a zero
            // BigInteger leaves zero.
            EXPECT_EQ(value.Numerator(), -expected);
            EXPECT_EQ(value.Denominator(), 1);
        }
    }
}

TEST(BigRationalTextTest, ParseRejectsWhatIsNotANumberWithTheLibrarysErrors) {
    using NumericsTesting::Fails;
    // This returns a closure and parses nothing yet. It must capture by value, since the
    // parameters are gone once the outer lambda returns. Only the culture is held as a pointer, by
    // default to the library's invariant culture, which has to outlive the call.
    const auto parse = [](std::string text, std::string digits = "0123456789", int radix = 10,
                          const Culture* culture = &Culture::Invariant()) {
        return [=] { (void)BigRational::Parse(text, digits, radix, culture); };
    };
    EXPECT_TRUE(Fails<Base::ArgumentNullException>(parse(""), "ArgNull_ParamEmpty", {"value"}, "value"));
    EXPECT_TRUE(Fails<Base::ArgumentNullException>(parse("1", "0123456789", 10, nullptr), "ArgNull_Param",
                                                   {"culture"}, "culture"));
    // Exponents, prefixes, doubled signs and inner spaces are not part of the grammar. A fraction
    // needs a number on both sides of a single slash, and a special value may not stand as its
    // numerator; the last entry is ∞ spelled in UTF-8 bytes.
    for (const char* bad : {"abc", "1.2.3", "-", "+", ".", "12a", "1e5", "--1", "/5", "5/", "1/2/3", "1 2",
                            "0x10", "NaN/1", "\xE2\x88\x9E/2"}) {
        EXPECT_TRUE(Fails<Base::ArithmeticException>(parse(bad), "Arith_InvalidChar", {"value"})) << bad;
    }
    // Here '2' belongs to the alphabet but its index is not below the radix, so the error is a
    // range error rather than the invalid character error used for "12a".
    EXPECT_TRUE(Fails<Base::ArgumentOutOfRangeException>(parse("12", "0123456789", 2),
                                                         "ArgOutRang_OnlyContainsCharsInRange",
                                                         {"value", "0", "radix (2)", "digits"}, "value"));
    // A repeated digit would have two indexes and therefore two values, so the alphabet is refused
    // even though the text "1" does not use the repeated one.
    EXPECT_TRUE(Fails<Thistle::Numerics::ArgumentDoubleException>(
        parse("1", "0012345678"), "ArgDbl_CantContainsDuplicates", {"digits"}));
    // The radix must lie between 2 and the length of the alphabet. This case breaks the lower
    // bound, and the next one the upper, with radix 3 over two digits.
    EXPECT_TRUE(Fails<Base::ArgumentOutOfRangeException>(parse("1", "0123456789", 1),
                                                         "ArgOutRang_ParamMustInRange",
                                                         {"radix (1)", "2", "digits.Length (10)"}, "radix"));
    EXPECT_TRUE(Fails<Base::ArgumentOutOfRangeException>(parse("1", "01", 3), "ArgOutRang_ParamMustInRange",
                                                         {"radix (3)", "2", "digits.Length (2)"}, "radix"));
    // An empty alphabet is reported as a fault of digits, not as a radix that is out of range.
    EXPECT_TRUE(
        Fails<Base::ArgumentNullException>(parse("1", ""), "ArgNull_ParamCantNull", {"digits"}, "digits"));
}

TEST(BigRationalTextTest, TextWrittenByToStringReadsBack) {
    std::mt19937_64 rng(99);
    for (int i = 0; i < 500; ++i) {
        BigInteger num(static_cast<long>(rng()));
        // Setting the lowest bit keeps the denominator odd and so never zero; a zero would turn
        // the value into NaN and there would be no pair to compare.
        BigInteger den(static_cast<long>(rng() | 1));
        // Every third numerator is a product of two random values and can outgrow 64 bits, so the
        // round trip also covers big integers.
        if (i % 3 == 0) num *= BigInteger(static_cast<long>(rng()));
        if (i % 5 == 0) den = -den;
        const BigRational value(num, den);
        const BigRational back = BigRational::Parse(value.ToString(), "0123456789", 10, &kInvariant);
        EXPECT_EQ(back.Numerator(), num);
        EXPECT_EQ(back.Denominator(), den);
        // The decimal text reads back as the truncated value.
        const std::string decimal = value.ToDecimalString(6, &kInvariant);
        EXPECT_EQ(BigRational::Parse(decimal, "0123456789", 10, &kInvariant),
                  BigRational::Truncate(value, 6, false))
            << decimal;
    }
    // Special values have no ordinary pair to compare, so the kind is checked instead. This also
    // uses the one-argument Parse, which must accept the plus sign that ToString puts before ∞.
    for (const BigRational& special :
         {BigRational::NaN(), BigRational::PositiveInfinity(), BigRational::NegativeInfinity()}) {
        EXPECT_EQ(BigRational::Parse(special.ToString()).SpecialValue(), special.SpecialValue());
    }
}

// The save game's converter writes ToDecimalString(2) and reads it back with Parse, both in the
// current culture; these are the pairs it relies on.
TEST(BigRationalTextTest, SaveGameTextPairReadsBack) {
    // The pair read back is the two-place text, not the original value: 1/3 returns as 33 / 100,
    // and a whole number comes back over 100 because its two zeros are written out.
    const std::vector<std::tuple<BigRational, std::string, std::string>> cases = {
        {R(1, 3), "0.33", "33 / 100"},
        {R(25, 2), "12.50", "1250 / 100"},
        {R(-1, 2), "-0.50", "-50 / 100"},
        {R(1234567, 1), "1234567.00", "123456700 / 100"},
        {BigRational::PositiveInfinity(), "Infinity", "+∞"},
        {BigRational::NaN(), "NaN", "NaN"},
    };
    const Culture german = German();
    for (const Culture* culture : {&kInvariant, &german}) {
        // The scope is created inside the loop so that each pass runs under its own culture for
        // both the writing and the reading.
        const CultureScope scope(*culture);
        for (const auto& [value, invariantText, stored] : cases) {
            const std::string text = value.ToDecimalString(2);
            // The written text is compared only for the invariant culture, since German writes
            // "0,33" for the same value. The stored pair below must match under both.
            if (culture == &kInvariant) {
                EXPECT_EQ(text, invariantText);
            }
            EXPECT_EQ(BigRational::Parse(text, "0123456789", 10, &Culture::Current()).ToString(), stored)
                << culture->Name() << " " << text;
        }
    }
}

// ---- from machine numbers ----

TEST(BigRationalTextTest, FloatingValuesAreCutToTheirPrintedDecimals) {
    // The printed text decides only the denominator, and the digits come from cutting the exact
    // value. For 1.5E-10 the five characters after the point, "5E-10", match the denominator
    // 100000, and the value times 100000 is far below 1, so the numerator is 0. Whole values keep
    // one decimal, which is why 5.0 is 50 / 10.
    const std::vector<std::pair<BigRational, std::string>> cases = {
        {BigRational(0.1f), "1 / 10"},
        // The exact single-precision value 1234.5677490234375 is truncated, not its rounded text.
        {BigRational(1234.5678f), "1234567 / 1000"},
        {BigRational(1.15f), "115 / 100"},
        {BigRational(2.5), "25 / 10"},
        {BigRational(5.0), "50 / 10"},
        {BigRational(1.5E-10), "0 / 100000"},
        {BigRational(0.1), "1 / 10"},
        {BigRational(1e20), "10000000000000000000000000 / 100000"},
        // The exponent text "1.677722E+07" counts ten decimals; the value is the float's own, 16777216.
        {BigRational(16777217.0f), "167772160000000000 / 10000000000"},
        {BigRational(0.0), "0 / 10"},
        {BigRational(-0.0), "0 / 10"},
        // Negative values are nudged away from zero too, so no printed digit is lost.
        {BigRational(-2.5), "-25 / 10"},
        {BigRational(-0.1f), "-1 / 10"},
        {BigRational(-1.15), "-115 / 100"},
        {BigRational(std::numeric_limits<double>::quiet_NaN()), "NaN"},
        {BigRational(std::numeric_limits<double>::infinity()), "+∞"},
        {BigRational(-std::numeric_limits<float>::infinity()), "-∞"},
    };
    for (const auto& [value, stored] : cases)
        EXPECT_EQ(value.ToString(), stored);
    // The result does not depend on the current culture.
    const CultureScope scope(German());
    EXPECT_EQ(BigRational(2.5).ToString(), "25 / 10");
    EXPECT_EQ(BigRational(1234.5678f).ToString(), "1234567 / 1000");
}

TEST(BigRationalTextTest, ToDoubleKeepsThirteenDecimals) {
    // The expected value has thirteen threes. It differs from the nearest double to 1/3 by about
    // 3.3E-14, hundreds of times the few rounding steps EXPECT_DOUBLE_EQ tolerates, so an
    // untruncated quotient would fail.
    EXPECT_DOUBLE_EQ(static_cast<double>(R(1, 3)), 0.3333333333333);
    EXPECT_DOUBLE_EQ(static_cast<double>(R(-1, 2)), -0.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(R(6, -4)), -1.5);
    // NaN is unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(static_cast<double>(BigRational::NaN())));
    EXPECT_EQ(static_cast<double>(BigRational::PositiveInfinity()), std::numeric_limits<double>::infinity());
    EXPECT_EQ(static_cast<double>(BigRational::NegativeInfinity()), -std::numeric_limits<double>::infinity());
    // Ten to the power 400 is beyond the largest double, about 1.8E308, and must come out as
    // infinity rather than as an error.
    EXPECT_EQ(static_cast<double>(BigRational(BigInteger("1" + std::string(400, '0')), BigInteger(1))),
              std::numeric_limits<double>::infinity());
    const CultureScope scope(German());
    // With a comma as the current decimal separator and other infinity symbols in force, the
    // conversion must still give the same numbers, so it may not depend on the current culture.
    EXPECT_DOUBLE_EQ(static_cast<double>(R(5, 2)), 2.5);
    EXPECT_EQ(static_cast<double>(BigRational::NegativeInfinity()), -std::numeric_limits<double>::infinity());
}
