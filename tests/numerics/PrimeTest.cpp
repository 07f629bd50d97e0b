// Primes: the list against the plain algorithm, extension on demand, argument checks, GMP agreement
// and filters.

#include "numerics/Prime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "ExpectError.h"
#include "base/ArgumentOutOfRangeException.h"

using NumericsTesting::Fails;
using Thistle::Numerics::Prime;

namespace {

std::vector<long> ToLongs(const Prime& primes) {
    std::vector<long> out;
    for (const mpz_class& p : primes)
        out.push_back(p.get_si());
    return out;
}

// The list as the plain algorithm builds it: every known prime is tried, remainders in doubles.
std::vector<long> PlainPrimes(std::size_t count) {
    std::vector<double> primes = {2, 3};
    double candidate = 3;
    while (primes.size() < count) {
        candidate += 2;
        bool divides = false;
        for (double p : primes) {
            if (std::fmod(candidate, p) == 0) {
                divides = true;
                break;
            }
        }
        if (!divides) primes.push_back(candidate);
    }
    return std::vector<long>(primes.begin(), primes.begin() + static_cast<long>(count));
}

// Publishes only primes of the form 4k + 1.
class PythagoreanPrimes : public Prime {
public:
    PythagoreanPrimes() : Prime(true) {}
    std::vector<long> Published() const {
        std::vector<long> out;
        for (const mpz_class& p : PublicPrimes_())
            out.push_back(p.get_si());
        return out;
    }

protected:
    bool OnCheckNumber(const mpz_class& num) override { return num % 4 == 1; }
};

class ThrowingFilter : public Prime {
public:
    std::size_t Found() const { return Primes_().size(); }
    std::size_t Published() const { return PublicPrimes_().size(); }

protected:
    bool OnCheckNumber(const mpz_class& num) override {
        if (num == 7) throw std::runtime_error("filter failed");
        return true;
    }
};

}  // namespace

TEST(PrimeTest, ListMatchesThePlainAlgorithm) {
    for (int count : {1, 2, 3, 10, 2500}) {
        EXPECT_EQ(ToLongs(Prime(count)), PlainPrimes(static_cast<std::size_t>(count))) << count;
    }
    // Growing in steps gives the same list as growing at once.
    Prime stepped;
    for (int to = 0; to <= 300; to += 7)
        stepped.ExtendList(to);
    EXPECT_EQ(ToLongs(stepped), PlainPrimes(294));
}

TEST(PrimeTest, IndexerNeedsAutoExtendBeyondTheList) {
    Prime primes(5);
    EXPECT_EQ(ToLongs(primes), (std::vector<long>{2, 3, 5, 7, 11}));
    EXPECT_EQ(primes[4], 11);
    EXPECT_TRUE(Fails<Base::ArgumentOutOfRangeException>([&] { primes[5]; },
                                                         "ArgOutRang_PrimeSetUpAutoExtendTrue", {}, "index"));
    EXPECT_EQ(primes.Count(), 5);
    primes.SetAutoExtend(true);
    EXPECT_EQ(primes[5], 13);
    EXPECT_EQ(primes.Count(), 6);
    EXPECT_EQ(primes[99], 541);
    EXPECT_EQ(primes.Count(), 100);
}

TEST(PrimeTest, NegativeArgumentsAreRejectedBeforeAnythingChanges) {
    Prime primes(true, 3);
    EXPECT_TRUE(Fails<Base::ArgumentOutOfRangeException>(
        [&] { primes[-1]; }, "ArgOutRang_ParamMustGreaterEqual", {"index (-1)", "0"}, "index"));
    EXPECT_TRUE(Fails<Base::ArgumentOutOfRangeException>(
        [&] { primes.ExtendList(-4); }, "ArgOutRang_ParamMustGreaterEqual", {"to (-4)", "0"}, "to"));
    EXPECT_TRUE(Fails<Base::ArgumentOutOfRangeException>(
        [&] { primes.SetCount(-1); }, "ArgOutRang_ParamMustGreaterEqual", {"to (-1)", "0"}, "to"));
    EXPECT_EQ(primes.Count(), 3);
    primes.SetCount(8);
    EXPECT_EQ(primes.Count(), 8);
    primes.SetCount(2);  // never shrinks
    EXPECT_EQ(primes.Count(), 8);
}

TEST(PrimeTest, IsPrimeAgreesWithGmp) {
    for (long n = -20; n < 20000; ++n) {
        const mpz_class value = n;
        ASSERT_EQ(Prime::IsPrime(value), n >= 2 && mpz_probab_prime_p(value.get_mpz_t(), 30) != 0) << n;
    }
    struct Case {
        const char* value;
        bool prime;
    };
    const Case cases[] = {
        {"1", false},
        {"2", true},
        {"9", false},
        {"97", true},
        {"1000000000039", true},          // prime near 10^12
        {"999999999989", true},           // the largest prime below 10^12
        {"1000006000009", false},         // 1000003 squared: the divisor is the square root itself
        {"1000003000002", false},         // even
        {"4294967311", true},             // the first prime above 2^32
        {"18446744073709551617", false},  // 2^64 + 1 = 274177 * 67280421310721
        {"36893488147419103233", false},  // 2^65 + 1, divisible by 3
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Prime::IsPrime(mpz_class(c.value)), c.prime) << c.value;
    }
}

TEST(PrimeTest, IsPrimeExtendListGrowsOnlyAsFarAsNeeded) {
    Prime primes(2);
    EXPECT_FALSE(primes.IsPrimeExtendList(4));
    EXPECT_EQ(ToLongs(primes), (std::vector<long>{2, 3, 5}));
    EXPECT_TRUE(primes.IsPrimeExtendList(3));
    EXPECT_EQ(primes.Count(), 3);
    EXPECT_TRUE(primes.IsPrimeExtendList(101));
    EXPECT_EQ(ToLongs(primes).back(), 101);
    EXPECT_FALSE(primes.IsPrimeExtendList(1));

    // An empty list is extended like any other.
    struct Case {
        std::uint64_t num;
        bool prime;
        long last;
    };
    for (const Case c : {Case{0, false, 2}, Case{1, false, 2}, Case{2, true, 2}, Case{9, false, 11}}) {
        Prime empty;
        EXPECT_EQ(empty.IsPrimeExtendList(c.num), c.prime) << c.num;
        EXPECT_EQ(ToLongs(empty).back(), c.last) << c.num;
    }
}

TEST(PrimeTest, FilterDecidesWhatIsPublished) {
    PythagoreanPrimes primes;
    EXPECT_EQ(primes[3], 29);
    EXPECT_EQ(primes.Published(), (std::vector<long>{5, 13, 17, 29}));
    EXPECT_EQ(ToLongs(primes), (std::vector<long>{2, 3, 5, 7, 11, 13, 17, 19, 23, 29}));
    EXPECT_EQ(primes.Count(), 10);  // counts every prime found
    // 37 is published; 31 is a prime that the filter refuses, 33 no prime at all.
    EXPECT_TRUE(primes.IsPrimeExtendList(37));
    EXPECT_FALSE(primes.IsPrimeExtendList(31));
    EXPECT_FALSE(primes.IsPrimeExtendList(33));

    // A filter that refuses 2 must not leave the search stuck on even numbers.
    PythagoreanPrimes single;
    single.ExtendList(1);
    EXPECT_EQ(single.Published(), (std::vector<long>{5}));
}

TEST(PrimeTest, FailingFilterKeepsWhatWasFound) {
    ThrowingFilter primes;
    EXPECT_THROW(primes.ExtendList(10), std::runtime_error);
    EXPECT_EQ(primes.Found(), 4u);      // 2, 3, 5 and 7
    EXPECT_EQ(primes.Published(), 3u);  // 7 was found but not published
}
