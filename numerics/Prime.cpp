#include "numerics/Prime.h"

#include <algorithm>
#include <string>

#include "base/ArgumentOutOfRangeException.h"
#include "numerics/BigIntegerWords.h"
#include "numerics/Resources/ResourceManager.h"

namespace Thistle::Numerics {

namespace {

// Odd n >= 3: no odd divisor d with d * d <= n. Checking further divisors cannot change the answer.
bool OddWordIsPrime(std::uint64_t n) {
    if (n < (std::uint64_t{1} << 32)) {
        const auto m = static_cast<std::uint32_t>(n);
        for (std::uint32_t d = 3; std::uint64_t{d} * d <= m; d += 2) {
            if (m % d == 0) return false;
        }
        return true;
    }
    for (std::uint64_t d = 3; d <= n / d; d += 2) {
        if (n % d == 0) return false;
    }
    return true;
}

[[noreturn]] void ThrowNegative(const char* name, int value) {
    throw Base::ArgumentOutOfRangeException(
        Resources::ResourceManager::GetMessage("ArgOutRang_ParamMustGreaterEqual",
                                               std::string(name) + " (" + std::to_string(value) + ")", "0"),
        name);
}

}  // namespace

Prime::Prime() : Prime(false, 0) {}
Prime::Prime(int count) : Prime(false, count) {}
Prime::Prime(bool autoExtend) : Prime(autoExtend, 0) {}
Prime::Prime(bool autoExtend, int count) {
    ExtendList(count);
    autoExtend_ = autoExtend;
}

bool Prime::HasPrimeDivisor(std::uint64_t candidate) const {
    // Every prime below the candidate is in the list, so trial division by the primes up to its
    // square root gives the same answer as dividing by all of them (an odd candidate has no
    // factor 2). Every candidate the list can reach in practice fits 32 bits.
    if (candidate <= 0xFFFFFFFFull) {
        const auto c = static_cast<std::uint32_t>(candidate);
        for (const OddDivisor& d : divisors_) {
            if (std::uint64_t{d.prime} * d.prime > c) return false;
            // For odd p, c is a multiple of p exactly when c * p^-1 (mod 2^32) is at most
            // (2^32 - 1) / p: a multiplication instead of a division.
            if (static_cast<std::uint32_t>(c * d.inverse) <= d.limit) return true;
        }
        return false;
    }
    for (std::size_t i = 1; i < words_.size(); ++i) {
        const std::uint64_t p = words_[i];
        if (p > candidate / p) return false;
        if (candidate % p == 0) return true;
    }
    return false;
}

bool Prime::OnCheckNumber(const mpz_class&) {
    return true;
}

void Prime::Append(std::uint64_t prime) {
    // The prime is stored before the filter runs: a filter that throws leaves it found but
    // unpublished, like every prime before it.
    primes_.push_back(BigIntegerWords::FromUint64(prime));
    words_.push_back(prime);
    if (prime % 2 == 1 && prime <= 0xFFFFFFFFull) {
        const auto p = static_cast<std::uint32_t>(prime);
        std::uint32_t inverse = p;  // correct to 3 bits; each Newton step doubles that
        for (int i = 0; i < 4; ++i)
            inverse *= 2u - p * inverse;
        divisors_.push_back({p, inverse, 0xFFFFFFFFu / p});
    }
    if (OnCheckNumber(primes_.back())) publicPrimes_.push_back(primes_.back());
}

void Prime::ExtendList(int to) {
    if (to == 0) return;
    if (to < 0) ThrowNegative("to", to);
    ExtendTo(static_cast<std::size_t>(to));
}

void Prime::ExtendTo(std::size_t wanted) {
    if (wanted == 0) return;
    if (words_.empty()) Append(2);
    // 3 is needed whenever the list must grow past 2; the search below only steps over odd
    // numbers and would never leave 2 behind (with a filter that rejects 2 it would not stop).
    if (words_.size() == 1 && publicPrimes_.size() < wanted) Append(3);
    std::uint64_t candidate = words_.back();
    while (publicPrimes_.size() < wanted) {
        candidate += 2;
        if (!HasPrimeDivisor(candidate)) Append(candidate);
    }
}

bool Prime::IsPrime(const mpz_class& num) {
    if (num < 2) return false;
    if (num == 2) return true;
    if (mpz_even_p(num.get_mpz_t())) return false;
    if (BigIntegerWords::FitsUint64(num.get_mpz_t()))
        return OddWordIsPrime(BigIntegerWords::GetUint64(num.get_mpz_t()));
    mpz_class d = 3;
    while (d * d <= num) {
        if (mpz_divisible_p(num.get_mpz_t(), d.get_mpz_t())) return false;
        d += 2;
    }
    return true;
}

bool Prime::IsPrimeExtendList(std::uint64_t num) {
    const mpz_class target = BigIntegerWords::FromUint64(num);
    if (std::binary_search(publicPrimes_.begin(), publicPrimes_.end(), target)) return true;
    // An empty list has no last prime to compare with: it is extended like any other.
    while (true) {
        if (!publicPrimes_.empty() && publicPrimes_.back() >= target) return false;
        // One published prime more each round, so none can be stepped over.
        ExtendTo(publicPrimes_.size() + 1);
        if (publicPrimes_.back() == target) return true;
    }
}

mpz_class Prime::operator[](int index) {
    if (index < 0) ThrowNegative("index", index);
    if (static_cast<std::size_t>(index) >= publicPrimes_.size()) {
        if (!autoExtend_) {
            throw Base::ArgumentOutOfRangeException(
                Resources::ResourceManager::GetMessage("ArgOutRang_PrimeSetUpAutoExtendTrue"), "index");
        }
        ExtendTo(static_cast<std::size_t>(index) + 1);
    }
    return publicPrimes_[static_cast<std::size_t>(index)];
}

}  // namespace Thistle::Numerics
