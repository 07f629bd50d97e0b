// Values beyond 32 bits survive every way into and out of GMP integers: the 64-bit and 128-bit word
// conversions (GMP's own where `long` is 64 bits and the limb forms used where it is not), and every
// rational path that moves such a value, its texts included.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/Culture.h"
#include "base/Decimal.h"
#include "numerics/BigIntegerWords.h"
#include "numerics/BigRational.h"
#include "numerics/Prime.h"

using Thistle::Numerics::BigInteger;
using Thistle::Numerics::BigIntegerWords;
using Thistle::Numerics::BigRational;
using Int128 = BigIntegerWords::Int128;
using Uint128 = BigIntegerWords::Uint128;

namespace {

// Values at the edges of 32, 64 and 128 bits are sent into GMP integers and back, and the results
// are compared with integers parsed from decimal text. The parsing in Decimal uses none of the
// word conversions under test, so an error there can't hide on both sides of a comparison. The
// same lists of values then pass through BigRational, where construction, texts, hashes and
// truncation must agree with one another. Values that a 32-bit step would cut are chosen
// throughout, so that a loss shows as a different number.
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::uint64_t kMaxU64 = std::numeric_limits<std::uint64_t>::max();

// Signed values around every boundary a 32-bit `long` or a 32-bit limb would cut.
const std::vector<std::int64_t> kSigned = {
    0,          1,          -1,          2147483647,         -2147483648,      2147483648,        -2147483649,
    4294967295, 4294967296, -4294967296, 4294967297,         9007199254740993, -9007199254740993, kMax64,
    kMax64 - 1, kMin64,     kMin64 + 1,  1234567890123456789};

// The last value of 32 bits and the first beyond it, then 2^63, the first that no longer fits a
// signed word, and the top two of 64 bits.
const std::vector<std::uint64_t> kUnsigned = {0,           4294967295u, 4294967296u, 9223372036854775808u,
                                              kMaxU64 - 1, kMaxU64};

// Goes through the integer's own text constructor, which takes values of any length.
BigInteger Decimal(const std::string& text) {
    return BigInteger(text);
}

// The standard library's to_string has no 128-bit form, so the digits are taken from the low end
// and put in front: 12 gives "2", then "12". The magnitude is formed in unsigned arithmetic
// because negating the lowest signed value would overflow. The loop runs once even for zero, which
// gives "0" and not an empty text.
std::string Text(Int128 v) {
    const bool negative = v < 0;
    Uint128 m = negative ? 0 - static_cast<Uint128>(v) : static_cast<Uint128>(v);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
        m /= 10;
    } while (m != 0);
    return negative ? "-" + digits : digits;
}

}  // namespace

// Each value is written, compared with its parsed twin and read back, first through the main
// functions and then through the Portable ones. Portable is called by name so that the limb code
// is also tested on platforms where the main functions may use GMP's own.
TEST(BigIntegerWordsTest, SixtyFourBitValuesRoundTripThroughBothForms) {
    for (const std::int64_t v : kSigned) {
        SCOPED_TRACE(v);
        const BigInteger expected = Decimal(std::to_string(v));
        BigInteger z;
        BigIntegerWords::SetInt64(z.get_mpz_t(), v);
        EXPECT_EQ(z, expected);
        EXPECT_EQ(BigIntegerWords::FromInt64(v), expected);
        EXPECT_TRUE(BigIntegerWords::FitsInt64(z.get_mpz_t()));
        EXPECT_EQ(BigIntegerWords::GetInt64(z.get_mpz_t()), v);
        // For the lowest value, -2^63, a plain -v would overflow. Converted first, it is 2^63, and
        // 0 minus that wraps round to 2^63, the right magnitude.
        const std::uint64_t magnitude =
            v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        BigInteger p;
        // The sign travels separately from the magnitude, so LowMagnitude64 below gives back the
        // positive number even for a negative v.
        BigIntegerWords::Portable::SetUint64(p.get_mpz_t(), magnitude, v < 0);
        EXPECT_EQ(p, expected);
        EXPECT_EQ(BigIntegerWords::Portable::LowMagnitude64(p.get_mpz_t()), magnitude);
        EXPECT_TRUE(BigIntegerWords::Portable::MagnitudeFits(p.get_mpz_t(), 64));
    }
    for (const std::uint64_t v : kUnsigned) {
        SCOPED_TRACE(v);
        const BigInteger expected = Decimal(std::to_string(v));
        BigInteger z;
        BigIntegerWords::SetUint64(z.get_mpz_t(), v);
        EXPECT_EQ(z, expected);
        EXPECT_EQ(BigIntegerWords::FromUint64(v), expected);
        EXPECT_TRUE(BigIntegerWords::FitsUint64(z.get_mpz_t()));
        EXPECT_EQ(BigIntegerWords::GetUint64(z.get_mpz_t()), v);
        // The same integer fits a signed word only up to 2^63 - 1, so of this list 2^63 and the
        // two largest must be refused.
        EXPECT_EQ(BigIntegerWords::FitsInt64(z.get_mpz_t()), v <= static_cast<std::uint64_t>(kMax64));
    }
}

// Each limit is tested with the value on it and the one just past it. The signed 64-bit range
// reaches one further below zero than above, and a negative value never fits an unsigned word. The
// 128-bit range is kept symmetric: -2^127 is refused although the type could hold it.
TEST(BigIntegerWordsTest, FitsTellsTheBoundariesApart) {
    struct Case {
        const char* value;
        bool int64, uint64, int128;
    };
    const std::vector<Case> cases = {
        {"9223372036854775807", true, true, true},
        {"9223372036854775808", false, true, true},
        {"-9223372036854775808", true, false, true},
        {"-9223372036854775809", false, false, true},
        {"18446744073709551615", false, true, true},
        {"18446744073709551616", false, false, true},
        {"-18446744073709551616", false, false, true},
        {"170141183460469231731687303715884105727", false, false, true},    // 2^127 - 1
        {"-170141183460469231731687303715884105727", false, false, true},   // -(2^127 - 1)
        {"-170141183460469231731687303715884105728", false, false, false},  // -2^127: left out
        {"170141183460469231731687303715884105728", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const BigInteger z = Decimal(c.value);
        EXPECT_EQ(BigIntegerWords::FitsInt64(z.get_mpz_t()), c.int64);
        EXPECT_EQ(BigIntegerWords::FitsUint64(z.get_mpz_t()), c.uint64);
        EXPECT_EQ(BigIntegerWords::FitsInt128(z.get_mpz_t()), c.int128);
        // GetInt128 is only called on values that passed the check. The result is compared as text
        // and then written back, so reading and writing are each checked.
        if (c.int128) {
            const Int128 v = BigIntegerWords::GetInt128(z.get_mpz_t());
            EXPECT_EQ(Text(v), c.value);
            BigInteger back;
            BigIntegerWords::SetInt128(back.get_mpz_t(), v);
            EXPECT_EQ(back, z);
        }
    }
}

// The value -(2^128 + 1) consists of three 64-bit words, 1, 0 and 1 from the lowest up. The zero
// in the middle shows that an empty word still counts and keeps its place.
TEST(BigIntegerWordsTest, WordsArithmeticAndPowersBeyondThirtyTwoBits) {
    const BigInteger z = Decimal("-340282366920938463463374607431768211457");  // -(2^128 + 1)
    ASSERT_EQ(BigIntegerWords::MagnitudeWords(z.get_mpz_t()), 3u);
    EXPECT_EQ(BigIntegerWords::MagnitudeWord(z.get_mpz_t(), 0), 1u);
    EXPECT_EQ(BigIntegerWords::MagnitudeWord(z.get_mpz_t(), 1), 0u);
    EXPECT_EQ(BigIntegerWords::MagnitudeWord(z.get_mpz_t(), 2), 1u);
    // A word past the end reads as zero, and the sign of the number never shows in its words.
    EXPECT_EQ(BigIntegerWords::MagnitudeWord(z.get_mpz_t(), 3), 0u);

    BigInteger r;
    // The factor is above 2^32. Cut to 32 bits it would be 1705032704, and the product 5115098112.
    BigIntegerWords::MultiplyUint64(r.get_mpz_t(), Decimal("3").get_mpz_t(), 6000000000u);
    EXPECT_EQ(r, Decimal("18000000000"));
    BigIntegerWords::DivideUint64(r.get_mpz_t(), Decimal("-18000000001").get_mpz_t(), 6000000000u);
    // The quotient is -3 with 1 left over in size, so division drops the fraction towards zero;
    // rounding down would give -4.
    EXPECT_EQ(r, -3);
    // The result, 10^25, needs more than 64 bits, although base and exponent are small.
    BigIntegerWords::PowUint64(r.get_mpz_t(), 10, 25);
    EXPECT_EQ(r, Decimal("10000000000000000000000000"));
}

// Every rational path that carries such a value: construction, parts, the fraction and decimal texts,
// the floating and decimal constructors, hashes and truncation.
TEST(BigIntegerWordsTest, RationalsCarryValuesBeyondThirtyTwoBitsThroughEveryPath) {
    const Base::Culture& invariant = Base::Culture::Invariant();
    for (const std::int64_t num : kSigned) {
        // A small denominator, one just above 2^32, and both ends of the signed range. The lowest
        // one is negative on purpose.
        for (const std::int64_t den : {std::int64_t{3}, std::int64_t{4294967311}, kMin64, kMax64}) {
            SCOPED_TRACE(std::to_string(num) + " / " + std::to_string(den));
            const BigRational r(num, den);
            EXPECT_EQ(r.Numerator(), Decimal(std::to_string(num)));
            // The parts are kept as given: a fraction isn't reduced, and a negative denominator
            // keeps its sign. The text below relies on this too.
            EXPECT_EQ(r.Denominator(), Decimal(std::to_string(den)));
            EXPECT_EQ(r.ToString(), std::to_string(num) + " / " + std::to_string(den));
            const BigRational back = BigRational::Parse(r.ToString(), "0123456789", 10, &invariant);
            EXPECT_EQ(back.Numerator(), r.Numerator());
            EXPECT_EQ(back.Denominator(), r.Denominator());
            // Equal parts must hash alike whether they came from words, from text or, just below,
            // from GMP integers.
            EXPECT_EQ(back.GetHashCode(), r.GetHashCode());
            const BigRational viaGmp(BigIntegerWords::FromInt64(num), BigIntegerWords::FromInt64(den));
            EXPECT_EQ(viaGmp.GetHashCode(), r.GetHashCode());
            // Writing three decimals and parsing them back must give the same parts as cutting the
            // fraction to three places. Numerator and denominator are compared one by one, so the
            // two paths must agree in form and not just in value.
            const BigRational decimal =
                BigRational::Parse(r.ToDecimalString(3, &invariant), "0123456789", 10, &invariant);
            const BigRational truncated = BigRational::Truncate(r, 3, false);
            EXPECT_EQ(decimal.Numerator(), truncated.Numerator());
            EXPECT_EQ(decimal.Denominator(), truncated.Denominator());
        }
        // Whole numbers have several ways out: text without decimals, ToBigInt and the cast. None
        // may lose the upper bits.
        const BigRational whole(num);
        EXPECT_EQ(whole.ToDecimalString(0, &invariant), std::to_string(num));
        EXPECT_EQ(BigRational::ToBigInt(whole), Decimal(std::to_string(num)));
        EXPECT_EQ(static_cast<BigInteger>(whole), Decimal(std::to_string(num)));
    }
    for (const std::uint64_t v : kUnsigned) {
        // The list goes up to 2^64 - 1, so a constructor that passed through a signed word would
        // turn the larger values negative.
        const BigRational r(v);
        EXPECT_EQ(r.Numerator(), Decimal(std::to_string(v)));
        EXPECT_EQ(BigRational::Parse(std::to_string(v)).Numerator(), Decimal(std::to_string(v)));
    }
    // Parts of 65 to 127 bits, held without GMP, read and written as text.
    const std::string wide = "-170141183460469231731687303715884105727";
    // The numerator is -(2^127 - 1), the lowest value FitsInt128 accepts, and the denominator is
    // also wider than 64 bits.
    const BigRational w =
        BigRational::Parse(wide + " / 98765432109876543210987", "0123456789", 10, &invariant);
    EXPECT_EQ(w.ToString(), wide + " / 98765432109876543210987");
    EXPECT_EQ(BigRational::Parse("12345678901234567890123.456", "0123456789", 10, &invariant).ToString(),
              "12345678901234567890123456 / 1000");
    // A double's 53-bit mantissa and a decimal's 96 bits.
    EXPECT_EQ(BigRational(123456789012.5).ToString(), "1234567890125 / 10");
    EXPECT_EQ(BigRational(-4294967296.25).ToString(), "-429496729625 / 100");
    // Three words of all ones make 2^96 - 1, the largest magnitude a 96-bit decimal holds. The
    // flag makes it negative, and the scale of 5 becomes the denominator 100000.
    EXPECT_EQ(BigRational(Base::Decimal(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, true, 5)).ToString(),
              "-79228162514264337593543950335 / 100000");
}

// The first prime is 2^32 + 15, so a test that saw only its low 32 bits would judge 15 and call it
// composite. The composite, 2^32 + 1, has no factor below 641, so trying only a few small divisors
// would miss it.
TEST(BigIntegerWordsTest, PrimesAboveThirtyTwoBits) {
    EXPECT_TRUE(Thistle::Numerics::Prime::IsPrime(Decimal("4294967311")));
    EXPECT_FALSE(Thistle::Numerics::Prime::IsPrime(Decimal("4294967297")));  // 641 * 6700417
    EXPECT_TRUE(Thistle::Numerics::Prime::IsPrime(Decimal("1000000000039")));
}
