// The library's extensions: simplified characters, membership, extension, shifts, item hashes and
// double bits.

#include "numerics/Extensions_.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ExpectError.h"
#include "base/ArgumentNullException.h"
#include "base/ArgumentOutOfRangeException.h"

using NumericsTesting::Fails;
using Thistle::Numerics::Extensions_;

namespace {

// The shift as the digit array is walked: steps of at most 32 bits, one more digit whenever the
// top digit spills over.
std::vector<std::uint32_t> StepwiseShift(std::vector<std::uint32_t> data, int shift) {
    // An empty array ends the loop at once, so shifting it by any amount leaves it empty. A shift
    // of 100 is walked as steps of 32, 32, 32 and 4.
    while (shift > 0 && !data.empty()) {
        const int step = shift > 32 ? 32 : shift;
        std::uint64_t carry = 0;
        std::uint64_t top = 0;
        for (std::uint32_t& digit : data) {
            // The digit is widened first because shifting a 32-bit value by 32 is undefined. In 64
            // bits a step of 32 moves the whole digit into the upper half, which becomes the carry
            // for the next digit.
            const std::uint64_t shifted = std::uint64_t{digit} << step;
            digit = static_cast<std::uint32_t>(shifted | carry);
            carry = shifted >> 32;
            top = shifted;
        }
        // After the loop the top digit's overflow is still in the carry. Shifting {0x80000000} by
        // 1 leaves digit 0 and carry 1, giving {0, 1}. Zero digits at the top absorb the carry
        // instead: {5, 0, 0} by 32 becomes {0, 5, 0} and keeps its length.
        if ((top >> 32) != 0) data.push_back(static_cast<std::uint32_t>(carry));
        shift -= step;
    }
    return data;
}

}  // namespace

TEST(Extensions_Test, SimplifyChars) {
    struct Case {
        const char* value;
        char32_t character;
        const char* expected;
    };
    // Runs of the given character shrink to one and other runs stay, as "xx" does beside the
    // dashes. In UTF-8 the signs U+00B0 and U+00B1 take two bytes each and share the first one, so
    // the last two rows fail if runs are compared byte by byte.
    const Case cases[] = {
        {"a    b", U' ', "a b"},
        {"a   b", U' ', "a b"},
        {"  a  ", U' ', " a "},
        {"xx--yy---", U'-', "xx-yy-"},
        {"aaa", U'a', "a"},
        {"", U' ', ""},
        {"a\u00B0\u00B0\u00B0b", U'\u00B0', "a\u00B0b"},
        {"\u00B0\u00B1\u00B1", U'\u00B1', "\u00B0\u00B1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Extensions_::SimplifyChars(c.value, c.character), c.expected) << c.value;
        // The overload that returns a string and the one that rewrites a string in place must give
        // the same result, so each case runs through both.
        std::string builder = c.value;
        Extensions_::SimplifyChars(&builder, c.character);
        EXPECT_EQ(builder, c.expected) << c.value;
    }
    EXPECT_TRUE(Fails<Base::ArgumentNullException>([] { Extensions_::SimplifyChars(nullptr, U' '); },
                                                   "ArgNull_Param", {"instance"}, "instance"));
}

TEST(Extensions_Test, MembershipTests) {
    const std::vector<int> list = {1, 2, 2, 3};
    const std::vector<int> digits = {0, 1, 2, 3, 4};
    const std::vector<int> high = {7, 8};
    const std::vector<int> empty;
    // Repeats in the first list do not matter here; what counts is that each of its values occurs
    // in the second.
    EXPECT_TRUE(Extensions_::ContainsOnly(list, digits));
    EXPECT_FALSE(Extensions_::ContainsOnly(digits, list));
    // With no items there is nothing that could be disallowed, so an empty list passes against
    // whatever is allowed.
    EXPECT_TRUE(Extensions_::ContainsOnly(empty, high));
    EXPECT_TRUE(Extensions_::ContainsNothing(list, high));
    // One shared value is enough to fail, and these two lists share 1, 2 and 3.
    EXPECT_FALSE(Extensions_::ContainsNothing(digits, list));
    EXPECT_TRUE(Extensions_::ContainsOnly(std::string_view("abba"), std::string_view("ab")));

    EXPECT_TRUE(Extensions_::ContainsDublicates(list));
    EXPECT_FALSE(Extensions_::ContainsDublicates(digits));
    EXPECT_FALSE(Extensions_::ContainsDublicates(empty));

    // The typed null pointer reaches the overloads that take pointers. The name in the error must
    // tell which of the two arguments was null.
    const std::vector<int>* missing = nullptr;
    EXPECT_TRUE(Extensions_::ContainsOnly(&list, &digits));
    EXPECT_TRUE(Fails<Base::ArgumentNullException>([&] { Extensions_::ContainsOnly(missing, &digits); },
                                                   "ArgNull_Param", {"list"}, "list"));
    EXPECT_TRUE(Fails<Base::ArgumentNullException>([&] { Extensions_::ContainsOnly(&list, missing); },
                                                   "ArgNull_Param", {"allowed"}, "allowed"));
    EXPECT_TRUE(Fails<Base::ArgumentNullException>([&] { Extensions_::ContainsNothing(&list, missing); },
                                                   "ArgNull_Param", {"prohibited"}, "prohibited"));
}

TEST(Extensions_Test, Extend) {
    const std::vector<int> three = {1, 2, 3};
    EXPECT_EQ(Extensions_::Extend(three, 2), three);
    // A length at or below the present size, even a negative one, returns the items unchanged and
    // cuts nothing off. Growing fills the new places with zeros.
    EXPECT_EQ(Extensions_::Extend(three, -1), three);
    EXPECT_EQ(Extensions_::Extend(three, 3), three);
    EXPECT_EQ(Extensions_::Extend(three, 5), (std::vector<int>{1, 2, 3, 0, 0}));
}

TEST(Extensions_Test, ShiftLeftMatchesTheStepwiseShift) {
    // The fixed seed gives the same digit arrays on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::vector<std::uint32_t>> arrays = {
        {}, {0}, {1}, {0x80000000u}, {0xFFFFFFFFu, 0xFFFFFFFFu}, {5, 0, 0}, {0, 0}, {0x12345678u, 1, 0},
    };
    for (int i = 0; i < 20; ++i) {
        std::vector<std::uint32_t> a(random() % 5 + 1);
        for (auto& d : a)
            d = static_cast<std::uint32_t>(random());
        if (i % 3 == 0) a.back() = 0;  // leading zero digits stay
        arrays.push_back(a);
    }
    for (const auto& a : arrays) {
        // The amounts lie on and around the digit borders at 32 and 64, where whole-digit moves
        // and bit moves meet. The last, 129, is four whole digits and one bit.
        for (int shift : {0, 1, 5, 31, 32, 33, 63, 64, 65, 100, 129}) {
            EXPECT_EQ(Extensions_::ShiftLeft(a, shift), StepwiseShift(a, shift))
                << a.size() << " << " << shift;
        }
    }
    EXPECT_TRUE(Fails<Base::ArgumentOutOfRangeException>([] { Extensions_::ShiftLeft({1}, -1); },
                                                         "ArgOutRang_ParamMustSmaller", {"shiftVal", "0"},
                                                         "shiftVal"));
}

TEST(Extensions_Test, ItemsHashCode) {
    const std::vector<double> none;
    EXPECT_EQ(Extensions_::GetItemsHashCode(none), 0);
    // The cast gives the null pointer its type. A null list hashes like an empty one instead of
    // raising an error.
    EXPECT_EQ(Extensions_::GetItemsHashCode(static_cast<const std::vector<double>*>(nullptr)), 0);
    // A double hashes to the exclusive-or of its halves, both zeros to 0.
    EXPECT_EQ(Extensions_::HashOf(1.0), 0x3FF00000);
    // The bits of -0.0 are 0x8000000000000000, whose halves would combine to 0x80000000. Since
    // -0.0 equals 0.0, both need the same hash, and so the sign has to be dropped.
    EXPECT_EQ(Extensions_::HashOf(-0.0), 0);
    EXPECT_EQ(Extensions_::HashOf(0.0), 0);
    EXPECT_EQ(Extensions_::HashOf(-2.0), static_cast<std::int32_t>(0xC0000000u));
    EXPECT_EQ(Extensions_::GetItemsHashCode(std::vector<double>{1.0}), 0x3FF00000);
    EXPECT_EQ(Extensions_::GetItemsHashCode(std::vector<double>{1.0, -2.0, 0.5}),
              Extensions_::HashOf(1.0) ^ Extensions_::HashOf(-2.0) ^ Extensions_::HashOf(0.5));
    // Order does not matter, and a pair of equal items cancels.
    EXPECT_EQ(Extensions_::GetItemsHashCode(std::vector<int>{3, 9, 3}), 9);
    // The halves of 0x100000001 are 1 and 1, which cancel to 0.
    EXPECT_EQ(Extensions_::HashOf(std::int64_t{0x100000001}), 0);
    // Items with a hash code of their own use it.
    struct Hashed {
        int GetHashCode() const { return 77; }
    };
    // Three equal items leave one of them over, 77 ^ 77 ^ 77 = 77; two would have cancelled to 0.
    EXPECT_EQ(Extensions_::GetItemsHashCode(std::vector<Hashed>(3)), 77);
}

TEST(Extensions_Test, DoubleBits) {
    // The bits are reinterpreted, not converted: a conversion of 1.0 would give 1.
    EXPECT_EQ(Extensions_::ToInt64(1.0), 0x3FF0000000000000);
    EXPECT_EQ(Extensions_::ToDouble(0x4000000000000000), 2.0);
    // As a double, the bits of -12345 are a NaN, so this trip works just when the payload passes
    // through unchanged.
    EXPECT_EQ(Extensions_::ToInt64(Extensions_::ToDouble(-12345)), -12345);

    struct Case {
        double value;
        std::int64_t mantissa;
        std::int32_t exponent;
    };
    // A value is mantissa * 2^exponent with the sign in the mantissa and factors of two moved to
    // the exponent, so 6 is 3 * 2^1 and 0.75 is 3 * 2^-2. Zero has no odd mantissa and takes
    // -1074, the exponent of the smallest subnormal.
    const Case cases[] = {
        {6.0, 3, 1},        {-0.5, -1, -1},
        {0.0, 0, -1074},    {1.0, 1, 0},
        {5e-324, 1, -1074}, {0.75, 3, -2},
        {1024.0, 1, 10},    {std::numeric_limits<double>::max(), (1LL << 53) - 1, 971},
    };
    for (const Case& c : cases) {
        std::int64_t mantissa = 0;
        std::int32_t exponent = 0;
        Extensions_::GetSegments(c.value, mantissa, exponent);
        EXPECT_EQ(mantissa, c.mantissa) << c.value;
        EXPECT_EQ(exponent, c.exponent) << c.value;
    }
    std::mt19937_64 random(3);
    for (int i = 0; i < 1000; ++i) {
        // The mask clears the lowest exponent bit, so the exponent field cannot be all ones. That
        // keeps out infinities and NaN, which have no mantissa and exponent to check.
        const double value =
            Extensions_::ToDouble(static_cast<std::int64_t>(random() & 0xFFEFFFFFFFFFFFFFull));
        std::int64_t mantissa = 0;
        std::int32_t exponent = 0;
        Extensions_::GetSegments(value, mantissa, exponent);
        // The mantissa of a double fits in 53 bits, so the cast and ldexp are exact and the
        // comparison needs no tolerance.
        ASSERT_EQ(std::ldexp(static_cast<double>(mantissa), exponent), value);
        // In C++ a negative odd number leaves -1, so the test is for a nonzero remainder and not
        // for 1.
        ASSERT_TRUE(mantissa == 0 || mantissa % 2 != 0);
    }
}
