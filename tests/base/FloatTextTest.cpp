// FloatText: the shortest text of doubles and floats reads back bit for bit, agrees with the standard
// library where it has floating-point to_chars and from_chars, rounds hard cases (exact midpoints,
// subnormals, 800-digit texts) correctly, and reads exactly the grammar std::from_chars reads.

#include "base/FloatText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/BitCast.h"

using Base::BitCast;
using Base::FloatText;

namespace {

// libstdc++ and libc++ from 14 on have the floating-point forms; libc++ 13 (the web build) has none.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
constexpr bool kStdCharconv = true;
#else
// Lets the two comparison tests skip at run time. Their bodies are also cut out by the same #if,
// since the std calls would not compile without the library's support.
constexpr bool kStdCharconv = false;
#endif

// Random doubles and floats spread over every exponent, sign and fraction, subnormals included.
class RandomReals {
public:
    // The seed is fixed, and the standard defines this engine's sequence, so a failing value turns
    // up again on the next run.
    explicit RandomReals(std::uint64_t seed) : rng_(seed) {}
    // Random bits taken as a double spread evenly over the exponents rather than over the values,
    // so tiny and huge numbers are as frequent as ordinary ones. Infinities and NaNs, one pattern
    // in 2048, are drawn again.
    double NextDouble() {
        for (;;) {
            const double d = BitCast<double>(std::uint64_t(rng_()));
            if (std::isfinite(d)) return d;
        }
    }
    // Uses the low 32 bits of a draw; one pattern in 256 is not finite and is drawn again.
    float NextFloat() {
        for (;;) {
            const float f = BitCast<float>(std::uint32_t(rng_()));
            if (std::isfinite(f)) return f;
        }
    }
    // Decimal text with up to `maxDigits` digits, a point somewhere and an exponent or none.
    std::string NextDecimal(int maxDigits, int maxExponent) {
        std::string s;
        if (rng_() % 2) s += '-';
        const int digits = 1 + int(rng_() % std::uint64_t(maxDigits));
        // Ranges from 0 to digits. Both ends give a text without a point: 0 is excluded in the
        // loop and digits is never reached.
        const int point = int(rng_() % std::uint64_t(digits + 1));
        for (int i = 0; i < digits; ++i) {
            if (i == point && i > 0) s += '.';
            s += char('0' + rng_() % 10);
        }
        // Two texts in three get an exponent, from -maxExponent to +maxExponent inclusive.
        if (rng_() % 3 != 0) {
            s += 'e';
            s += std::to_string(int(rng_() % std::uint64_t(2 * maxExponent + 1)) - maxExponent);
        }
        return s;
    }
    // For tests that need further random numbers from the same repeatable sequence.
    std::mt19937_64& Engine() { return rng_; }

private:
    std::mt19937_64 rng_;
};

// Comparing bits instead of values tells -0 from 0. The branch is chosen at compile time because
// the integer must be as wide as the number; a float's 32 bits are then widened.
template <class Real>
std::uint64_t Bits(Real v) {
    if constexpr (sizeof(Real) == 8)
        return BitCast<std::uint64_t>(v);
    else
        return BitCast<std::uint32_t>(v);
}

// Demands that the whole text is read without an error. The checks do not stop the test: on a
// failed read the caller goes on with whatever v holds, -1 if it was left alone.
template <class Real>
Real ReadBack(const std::string& text) {
    Real v = -1;
    const auto r = FloatText::FromChars(text.data(), text.data() + text.size(), v);
    EXPECT_EQ(r.ec, std::errc()) << text;
    EXPECT_EQ(r.ptr, text.data() + text.size()) << text;
    return v;
}

std::string Printf(const char* format, int precision, double v) {
    // Enough for the longest text asked for here, the 1074 places of the smallest double with "0."
    // in front, 1076 characters.
    char buffer[1200];
    std::snprintf(buffer, sizeof buffer, format, precision, v);
    return buffer;
}

}  // namespace

TEST(FloatTextTest, ShortestTextOfKnownDoubles) {
    // The shorter of the plain and the exponent form wins, and a tie goes to the plain one:
    // "0.001" and "1e-03" both have 5 characters. 2^60 is written plainly with all its exact
    // digits, 19 characters, since "1.152921504606847e+18" takes 21. 9007199254740993 is 2^53 + 1,
    // which no double holds, so the literal is already ...992.
    const std::vector<std::pair<double, std::string>> cases = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-2.5, "-2.5"},
        {1500.0, "1500"},
        {0.001, "0.001"},
        {1e-5, "1e-05"},
        {1.5e-7, "1.5e-07"},
        {1e20, "1e+20"},
        {1e21, "1e+21"},
        {123456789012.0, "123456789012"},
        {1e23, "1e+23"},
        {9007199254740993.0, "9007199254740992"},
        {5e-324, "5e-324"},
        {-4.9406564584124654e-324, "-5e-324"},
        {2.2250738585072014e-308, "2.2250738585072014e-308"},  // the smallest normal: a narrower gap below
        {2.2250738585072009e-308, "2.225073858507201e-308"},   // the largest subnormal
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {std::ldexp(1.0, 60), "1152921504606846976"},
        {std::ldexp(1.0, -20), "9.5367431640625e-07"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FloatText::Shortest(value), text) << text;
}

TEST(FloatTextTest, ShortestTextOfKnownFloats) {
    // The digits need to tell a float from its float neighbours, so 0.1f is "0.1" and not the
    // longer text of the double it widens to. 16777217 is 2^24 + 1 and becomes 2^24 in the
    // literal.
    const std::vector<std::pair<float, std::string>> cases = {
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216"},
        {16777217.0f, "16777216"},
        {3.4028235e38f, "3.4028235e+38"},
        {1.17549435e-38f, "1.1754944e-38"},
        {1e-45f, "1e-45"},  // the smallest subnormal, 1.4e-45
        {-0.3f, "-0.3"},
        {1e10f, "1e+10"},
        {std::numeric_limits<float>::infinity(), "inf"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FloatText::Shortest(value), text) << text;
}

TEST(FloatTextTest, RandomDoublesAndFloatsReadBackBitForBit) {
    RandomReals random(20240611);
    for (int i = 0; i < 200000; ++i) {
        const double d = random.NextDouble();
        const std::string text = FloatText::Shortest(d);
        ASSERT_EQ(Bits(ReadBack<double>(text)), Bits(d)) << text;
        // The longest shortest text has a sign, 17 digits, a point and a five-character exponent
        // such as e+308: 24 characters.
        ASSERT_LE(text.size(), std::size_t(24)) << text;
    }
    for (int i = 0; i < 200000; ++i) {
        const float f = random.NextFloat();
        const std::string text = FloatText::Shortest(f);
        ASSERT_EQ(Bits(ReadBack<float>(text)), Bits(f)) << text;
    }
}

TEST(FloatTextTest, EdgesOfTheRangesReadBackBitForBit) {
    std::vector<double> doubles = {DBL_MIN, DBL_MAX, DBL_TRUE_MIN, DBL_EPSILON, 1.0, 0.5};
    std::vector<float> floats = {FLT_MIN, FLT_MAX, FLT_TRUE_MIN, FLT_EPSILON, 1.0f, 0.5f};
    // Every power of two with its neighbours: where the gap below is half the gap above.
    for (int e = -1074; e <= 1023; ++e) {
        // The exponents run from the smallest subnormal, 2^-1074, to the largest power of two a
        // double holds, 2^1023.
        const double p = std::ldexp(1.0, e);
        doubles.insert(doubles.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, INFINITY)});
    }
    for (int e = -149; e <= 127; ++e) {
        const float p = std::ldexp(1.0f, e);
        floats.insert(floats.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, INFINITY)});
    }
    // Every power of ten and its neighbours.
    for (int e = -323; e <= 308; ++e) {
        // 1e-323 is the smallest power of ten that does not round to zero: 1e-324 is under half of
        // the smallest subnormal. 1e308 is the largest one within the range.
        const double p = ReadBack<double>("1e" + std::to_string(e));
        doubles.insert(doubles.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, INFINITY)});
    }
    for (double d : doubles) {
        if (!std::isfinite(d)) continue;
        // The neighbour below 2^-1074 is zero, so both zeros are tried as well, and comparing bits
        // keeps them apart.
        for (double v : {d, -d})
            ASSERT_EQ(Bits(ReadBack<double>(FloatText::Shortest(v))), Bits(v)) << FloatText::Shortest(v);
    }
    for (float f : floats) {
        if (!std::isfinite(f)) continue;
        for (float v : {f, -f})
            ASSERT_EQ(Bits(ReadBack<float>(FloatText::Shortest(v))), Bits(v)) << FloatText::Shortest(v);
    }
}

TEST(FloatTextTest, ShortestTextMatchesTheStandardLibrary) {
    if (!kStdCharconv) GTEST_SKIP() << "this standard library has no floating-point std::to_chars";
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    RandomReals random(7);
    char expected[64];
    // An ASSERT inside a lambda returns from the lambda alone: a mismatch is reported and the loop
    // goes on to the next value.
    auto check = [&](auto v) {
        const auto r = std::to_chars(expected, expected + sizeof expected, v);
        // to_chars writes no terminating zero, so the expected text has to be built from its end
        // pointer.
        ASSERT_EQ(FloatText::Shortest(v), std::string(expected, r.ptr));
    };
    for (int i = 0; i < 200000; ++i) {
        check(random.NextDouble());
        check(random.NextFloat());
    }
    // Short decimals and whole numbers, where the choice between the two forms matters most.
    for (int i = 0; i < 100000; ++i) {
        const std::string text = random.NextDecimal(8, 30);
        check(ReadBack<double>(text));
        // Six digits and exponents up to 20 stay well inside a float's range; a text outside it
        // would make ReadBack report a failure of its own.
        check(ReadBack<float>(random.NextDecimal(6, 20)));
    }
#endif
}

TEST(FloatTextTest, ReadsLikeTheStandardLibrary) {
    if (!kStdCharconv) GTEST_SKIP() << "this standard library has no floating-point std::from_chars";
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    RandomReals random(11);
    // The second argument matters for its type alone: it selects the double or the float overload.
    auto check = [](const std::string& text, auto zero) {
        // Both results start from the same number, so the bits also agree when both readers report
        // an error and leave the value alone.
        decltype(zero) ours = 7, theirs = 7;
        const auto a = FloatText::FromChars(text.data(), text.data() + text.size(), ours);
        const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
        ASSERT_EQ(a.ec, b.ec) << text;
        ASSERT_EQ(a.ptr, b.ptr) << text;
        ASSERT_EQ(Bits(ours), Bits(theirs)) << text;
    };
    for (int i = 0; i < 100000; ++i) {
        // Exponents up to 330 for doubles and 50 for floats pass both ends of the range, so
        // overflow and underflow reports are compared too.
        check(random.NextDecimal(20, 330), 0.0);
        check(random.NextDecimal(12, 50), 0.0f);
    }
    for (int i = 0; i < 300; ++i) {
        // With up to 900 digits the text holds far more than machine integers can carry, and the
        // digits beyond them can still decide the rounding.
        check(random.NextDecimal(900, 40), 0.0);
        check(random.NextDecimal(900, 40), 0.0f);
    }
#endif
}

// Exact midpoints between neighbours go to the even one; a digit past them, however far out, decides.
TEST(FloatTextTest, RoundsMidpointsAndLongTextsCorrectly) {
    // Lies exactly halfway between 1 and the next double, 1 + 2^-52; the even neighbour is 1.
    const std::string oneAndHalfUlp = "1.00000000000000011102230246251565404236316680908203125";  // 1 + 2^-53
    // Moves the deciding digit 900 places out, so a reader that drops late digits would take the
    // text for an exact midpoint.
    const std::string tail(900, '0');
    struct Case {
        std::string text;
        double expected;
    };
    // 9007199254740993 lies halfway between ...992 and ...994 and goes to ...992, whose
    // significand is even; ...995 goes up to ...996 for the same reason. In the last two cases the
    // long run of zeros and the exponent cancel out, so neither may be taken for out of range by
    // itself.
    const std::vector<Case> cases = {
        {oneAndHalfUlp, 1.0},
        {oneAndHalfUlp + "1", std::nextafter(1.0, 2.0)},
        {oneAndHalfUlp + tail + "1", std::nextafter(1.0, 2.0)},
        {"1.00000000000000011102230246251565404236316680908203124" + tail + "9", 1.0},
        {"9007199254740993", 9007199254740992.0},
        {"9007199254740995", 9007199254740996.0},
        {"9007199254740993." + tail + "1", 9007199254740994.0},
        {"2.4703282292062327e-324", 0.0},  // under half the smallest subnormal
        {"2.4703282292062328e-324", 5e-324},
        {"4.9406564584124654e-324", 5e-324},
        {"2.2250738585072011e-308", 2.2250738585072009e-308},
        {"2.2250738585072012e-308", 2.2250738585072014e-308},
        {"1.7976931348623158e308", 1.7976931348623157e308},
        {"0." + tail + "1e901", 1.0},
        {"1" + tail + "e-900", 1.0},
    };
    // 0 stands for a text out of range (rounded to zero or to infinity), reported as such.
    auto check = [](const std::string& text, auto expected) {
        // The type of expected selects the overload. None of the expected values is -1, so finding
        // it afterwards shows that a failed read did not touch the output.
        decltype(expected) v = -1;
        const auto r = FloatText::FromChars(text.data(), text.data() + text.size(), v);
        if (expected == 0) {
            EXPECT_EQ(r.ec, std::errc::result_out_of_range) << text.substr(0, 60);
            EXPECT_EQ(v, -1) << text.substr(0, 60);
        } else {
            EXPECT_EQ(r.ec, std::errc()) << text.substr(0, 60);
            EXPECT_EQ(Bits(v), Bits(expected)) << text.substr(0, 60);
        }
    };
    for (const auto& c : cases)
        check(c.text, c.expected);
    // A float is rounded from the text itself: through a double, the first text would land on the
    // midpoint 1 + 2^-24 and round down to 1.
    const std::vector<std::pair<std::string, float>> floats = {
        {"1.000000059604644775390625000000000001", std::nextafter(1.0f, 2.0f)},
        {"1.000000059604644775390625", 1.0f},
        {"1.000000178813934326171875", std::nextafter(std::nextafter(1.0f, 2.0f), 2.0f)},
        {"7.006492321624085e-46", 0.0f},
        {"7.0064923216240862e-46", FLT_TRUE_MIN},
        {"3.402823567797336e38", 3.4028235e38f},
        {"3.40282356779733661637539395458142568448e38", 0.0f},  // the midpoint to 2^128: up, to infinity
    };
    // 1.000000178813934326171875 is 1 + 3 * 2^-24, halfway between the first and second floats
    // above 1, and goes to the second, which is even. The text 3.402823567797336e38 is just under
    // the midpoint to 2^128, so it still reads as the largest float.
    for (const auto& [text, expected] : floats)
        check(text, expected);
}

// What counts as a number and how much of the text is read, as std::from_chars does.
TEST(FloatTextTest, ReadsTheGrammarOfFromChars) {
    struct Case {
        std::string text;
        // Number of characters used: 0 when there is no number, but the full length of the number
        // when it is out of range, as with the 5 of "1e400".
        std::size_t read;
        std::errc ec;
        double value;  // when read
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The longest valid beginning is read. "1e+" gives 1 because an exponent without digits is not
    // part of the number, "0x10" stops after its zero, and "INFINIT" yields the three letters of
    // inf. A zero stays zero whatever its exponent, even one too large for an integer.
    const std::vector<Case> cases = {
        {"", 0, std::errc::invalid_argument, 0},
        {"-", 0, std::errc::invalid_argument, 0},
        {".", 0, std::errc::invalid_argument, 0},
        {"-.", 0, std::errc::invalid_argument, 0},
        {"+1", 0, std::errc::invalid_argument, 0},
        {" 1", 0, std::errc::invalid_argument, 0},
        {"e5", 0, std::errc::invalid_argument, 0},
        {"x", 0, std::errc::invalid_argument, 0},
        {"1.", 2, std::errc(), 1},
        {".5", 2, std::errc(), 0.5},
        {"-.5e1", 5, std::errc(), -5},
        {"007", 3, std::errc(), 7},
        {"1e", 1, std::errc(), 1},
        {"1e+", 1, std::errc(), 1},
        {"1E-2x", 4, std::errc(), 0.01},
        {"2.5e+3,", 6, std::errc(), 2500},
        {"1..2", 2, std::errc(), 1},
        {"0x10", 1, std::errc(), 0},
        {"inf", 3, std::errc(), inf},
        {"-Infinity!", 9, std::errc(), -inf},
        {"INFINIT", 3, std::errc(), inf},
        {"0e99999999999999999", 19, std::errc(), 0},
        {"1e400", 5, std::errc::result_out_of_range, 0},
        {"-1e99999999999999999", 20, std::errc::result_out_of_range, 0},
        {"1e-400", 6, std::errc::result_out_of_range, 0},
        {"1e-320", 6, std::errc(), 1e-320},
    };
    for (const auto& c : cases) {
        // None of the cases expects 42, so it shows whether a failed read left the output alone.
        double v = 42;
        const auto r = FloatText::FromChars(c.text.data(), c.text.data() + c.text.size(), v);
        EXPECT_EQ(r.ec, c.ec) << '"' << c.text << '"';
        EXPECT_EQ(std::size_t(r.ptr - c.text.data()), c.read) << '"' << c.text << '"';
        if (c.ec == std::errc())
            EXPECT_EQ(v, c.value) << '"' << c.text << '"';
        else
            EXPECT_EQ(v, 42) << "left as it was: \"" << c.text << '"';
    }
    // A suffix in parentheses belongs to the NaN if it is closed and made of letters, digits and
    // underscores. Otherwise the reading falls back to the three letters, as with "nan(" and
    // "nan(1 2)".
    const std::vector<std::pair<std::string, std::size_t>> nans = {
        {"nan", 3}, {"-NaN", 4}, {"nan(123_abc)", 12}, {"nan(", 3}, {"nan(1 2)", 3}, {"nanx", 3}};
    for (const auto& [text, read] : nans) {
        double v = 0;
        const auto r = FloatText::FromChars(text.data(), text.data() + text.size(), v);
        EXPECT_EQ(r.ec, std::errc()) << text;
        EXPECT_EQ(std::size_t(r.ptr - text.data()), read) << text;
        EXPECT_TRUE(std::isnan(v)) << text;
        // A NaN equals nothing, so its sign is checked through the sign bit.
        EXPECT_EQ(std::signbit(v), text[0] == '-') << text;
    }
    double v = 3;
    // Parse needs the whole text to be a number: FromChars would read "1.5" and stop at the blank,
    // while Parse fails and leaves v at 3.
    EXPECT_FALSE(FloatText::Parse("1.5 ", v));
    EXPECT_FALSE(FloatText::Parse("1e999", v));
    EXPECT_EQ(v, 3);
    EXPECT_TRUE(FloatText::Parse("-0", v));
    EXPECT_TRUE(std::signbit(v));
}

// Rounded forms agree with printf, which rounds the exact binary value; an exact half goes to even.
TEST(FloatTextTest, FixedAndScientificFormsRoundTheExactValue) {
    // 0.125 and 0.375 are exact in binary, so their halves are real ties: down to the even 0.12
    // and up to the even 0.38. Rounding can carry past the first digit, which lengthens 999.96 to
    // 1000.0 and raises the exponent of 9.9999999 to give 1.00e+01.
    const std::vector<std::tuple<double, FloatText::Form, int, std::string>> cases = {
        {0.125, FloatText::Form::Fixed, 2, "0.12"},
        {0.375, FloatText::Form::Fixed, 2, "0.38"},
        {2.5, FloatText::Form::Fixed, 0, "2"},
        {3.5, FloatText::Form::Fixed, 0, "4"},
        {0.1, FloatText::Form::Fixed, 20, "0.10000000000000000555"},
        {999.96, FloatText::Form::Fixed, 1, "1000.0"},
        {0.0004, FloatText::Form::Fixed, 3, "0.000"},
        {0.0005, FloatText::Form::Fixed, 3, "0.001"},  // 0.0005 is a little above the half
        {0.5, FloatText::Form::Fixed, 0, "0"},
        {-0.0, FloatText::Form::Fixed, 2, "-0.00"},
        {1e22, FloatText::Form::Fixed, 0, "10000000000000000000000"},
        {1234.5678, FloatText::Form::Scientific, 6, "1.234568e+03"},
        {9.9999999, FloatText::Form::Scientific, 2, "1.00e+01"},
        {0.0, FloatText::Form::Scientific, 3, "0.000e+00"},
        {5e-324, FloatText::Form::Scientific, 2, "4.94e-324"},
        {1.5, FloatText::Form::Scientific, 0, "2e+00"},
    };
    for (const auto& [value, form, precision, text] : cases)
        EXPECT_EQ(FloatText::Format(value, form, precision), text) << text;

    RandomReals random(3);
    for (int i = 0; i < 20000; ++i) {
        const double d = random.NextDouble();
        const int precision = int(random.Engine()() % 25);
        ASSERT_EQ(FloatText::Format(d, FloatText::Form::Scientific, precision), Printf("%.*e", precision, d));
        // Subtracting the exponent of d brings its magnitude to between 1 and 2; the random part
        // then moves it by 2^-40 to 2^39. Fixed texts stay short this way, and the chosen
        // precision cuts through digits that matter.
        const double small = std::ldexp(d, -std::ilogb(d) + int(random.Engine()() % 80) - 40);
        ASSERT_EQ(FloatText::Format(small, FloatText::Form::Fixed, precision),
                  Printf("%.*f", precision, small));
    }
    EXPECT_EQ(FloatText::Format(DBL_MAX, FloatText::Form::Fixed, 0), Printf("%.*f", 0, DBL_MAX));
    // 2^-1074 has exactly 1074 decimal places, so the whole value is printed and nothing is
    // rounded.
    EXPECT_EQ(FloatText::Format(DBL_TRUE_MIN, FloatText::Form::Fixed, 1074),
              Printf("%.*f", 1074, DBL_TRUE_MIN));
}

TEST(FloatTextTest, DigitsOfTheMagnitude) {
    // The sign is dropped, and the exponent belongs to the first digit: "15" with -10 means
    // 1.5e-10.
    const FloatText::Digits shortest = FloatText::ShortestDigits(-1.5e-10);
    EXPECT_EQ(shortest.digits, "15");
    EXPECT_EQ(shortest.exponent, -10);
    EXPECT_EQ(FloatText::ShortestDigits(0.0).digits, "0");
    EXPECT_EQ(FloatText::ShortestDigits(1234.5678f).digits, "12345677");  // 1234.5677490234375
    const FloatText::Digits rounded = FloatText::RoundedDigits(999.5, 3);
    EXPECT_EQ(rounded.digits, "100");  // 999.5 is exact: the half goes to the even 1000
    EXPECT_EQ(rounded.exponent, 3);
    // Widening to double is exact, so the digits come from 1234.5677490234375, which rounds to
    // 1234.568 at seven digits.
    EXPECT_EQ(FloatText::RoundedDigits(double(1234.5678f), 7).digits, "1234568");
}

TEST(FloatTextTest, ReportsABufferThatIsTooSmall) {
    char buffer[8];
    // 0.12345 needs 7 characters and gets 4. The end pointer then equals the end of the buffer, as
    // std::to_chars reports it.
    auto r = FloatText::ToChars(buffer, buffer + 4, 0.12345);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buffer + 4);
    r = FloatText::ToChars(buffer, buffer + 3, 1e100);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    // "1e+100" is 6 characters long and fits exactly, since no terminating zero is written.
    r = FloatText::ToChars(buffer, buffer + 6, 1e100);
    ASSERT_EQ(r.ec, std::errc());
    EXPECT_EQ(std::string(buffer, r.ptr), "1e+100");
}
