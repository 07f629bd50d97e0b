// A growing list of the prime numbers in increasing order, found by trial division, with a
// primality test. A derived class may filter which found primes are published (OnCheckNumber);
// indexing and IsPrimeExtendList work on the published list, enumeration on all primes found.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <vector>

namespace Thistle::Numerics {

class Prime {
public:
    using const_iterator = std::vector<mpz_class>::const_iterator;

    // Compute the first `count` primes at once (none when not given). AutoExtend is false unless
    // given. The filter is not virtual yet while the base is being built, so a filtering derived
    // class should start with count 0 and call ExtendList itself.
    Prime();
    explicit Prime(int count);
    explicit Prime(bool autoExtend);
    Prime(bool autoExtend, int count);
    virtual ~Prime() = default;

    // Whether the indexer may compute primes that are not known yet.
    bool AutoExtend() const { return autoExtend_; }
    void SetAutoExtend(bool value) { autoExtend_ = value; }

    // Makes sure at least `to` primes are published. Negative `to`: argument-out-of-range ("to").
    void ExtendList(int to);

    // Primality by trial division.
    static bool IsPrime(const mpz_class& num);

    // Whether `num` is prime, publishing primes up to it as needed.
    bool IsPrimeExtendList(std::uint64_t num);

    // The index-th published prime (0-based), computed first when AutoExtend allows it.
    mpz_class operator[](int index);

    // Reading: how many primes were found. Writing: ExtendList(value).
    int Count() const { return static_cast<int>(primes_.size()); }
    void SetCount(int value) { ExtendList(value); }

    const_iterator begin() const { return primes_.begin(); }
    const_iterator end() const { return primes_.end(); }

protected:
    // Decides whether a found prime is also published; every prime is, unless overridden.
    virtual bool OnCheckNumber(const mpz_class& num);

    const std::vector<mpz_class>& Primes_() const { return primes_; }
    const std::vector<mpz_class>& PublicPrimes_() const { return publicPrimes_; }

private:
    void ExtendTo(std::size_t wanted);
    void Append(std::uint64_t prime);
    bool HasPrimeDivisor(std::uint64_t candidate) const;

    std::vector<mpz_class> primes_;
    std::vector<mpz_class> publicPrimes_;
    // The same primes as machine words: trial division runs on these.
    std::vector<std::uint64_t> words_;
    struct OddDivisor {
        std::uint32_t prime;
        std::uint32_t inverse;  // prime^-1 modulo 2^32
        std::uint32_t limit;    // (2^32 - 1) / prime
    };
    std::vector<OddDivisor> divisors_;
    bool autoExtend_ = false;
};

}  // namespace Thistle::Numerics
