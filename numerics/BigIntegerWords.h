// Moves 64-bit and 128-bit machine integers into and out of the library's GMP integers without going
// through `long`. GMP's *_si and *_ui functions take a `long`, which is 32 bits on some targets
// (WebAssembly, 32-bit Windows): there they would cut a 64-bit value silently. Every GMP call in the
// maths library and the kit that carries a 64-bit value goes through these instead.
//
// Where `long` has 64 bits the functions are GMP's own *_si and *_ui calls; elsewhere they write and
// read the limbs directly (`Portable`), which works for 32-bit and 64-bit limbs alike.
#pragma once

#include <gmp.h>

#include <climits>
#include <cstddef>
#include <cstdint>

#include "numerics/BigInteger.h"

namespace Thistle::Numerics {

static_assert(GMP_NAIL_BITS == 0, "the limb conversions assume limbs without nail bits");
static_assert(GMP_NUMB_BITS == 32 || GMP_NUMB_BITS == 64, "limbs of 32 or 64 bits");

class BigIntegerWords {
public:
    using Int128 = __int128;
    using Uint128 = unsigned __int128;

    static void SetInt64(mpz_ptr z, std::int64_t value);
    static void SetUint64(mpz_ptr z, std::uint64_t value);
    static void SetInt128(mpz_ptr z, Int128 value);
    static BigInteger FromInt64(std::int64_t value);
    static BigInteger FromUint64(std::uint64_t value);

    static bool FitsInt64(mpz_srcptr z);
    static bool FitsUint64(mpz_srcptr z);
    // The value when it fits; otherwise the low 64 bits of its magnitude with its sign applied.
    static std::int64_t GetInt64(mpz_srcptr z);
    // The low 64 bits of the magnitude (the value itself when it fits).
    static std::uint64_t GetUint64(mpz_srcptr z);
    // Whether the value lies strictly between -2^127 and 2^127, and that value. The most negative
    // 128-bit integer is left out on purpose, so that negating a value that fits never overflows.
    static bool FitsInt128(mpz_srcptr z);
    static Int128 GetInt128(mpz_srcptr z);

    // The 64-bit words of the magnitude, lowest first, whatever the limb size: what hashes fold.
    static std::size_t MagnitudeWords(mpz_srcptr z);
    static std::uint64_t MagnitudeWord(mpz_srcptr z, std::size_t index);

    // z = base^exponent, for exponents beyond `long` too.
    static void PowUint64(mpz_ptr z, unsigned long base, std::uint64_t exponent);
    // z = n * factor and z = n / divisor (truncated toward zero) for a 64-bit machine factor.
    static void MultiplyUint64(mpz_ptr z, mpz_srcptr n, std::uint64_t factor);
    static void DivideUint64(mpz_ptr z, mpz_srcptr n, std::uint64_t divisor);

    // The limb-level forms behind the functions above, used where `long` is narrower than 64 bits;
    // public so that 64-bit builds run them in the tests too.
    struct Portable {
        static void SetUint64(mpz_ptr z, std::uint64_t magnitude, bool negative);
        static void SetUint128(mpz_ptr z, Uint128 magnitude, bool negative);
        static bool MagnitudeFits(mpz_srcptr z, unsigned bits);
        static std::uint64_t LowMagnitude64(mpz_srcptr z);
        static Uint128 LowMagnitude128(mpz_srcptr z);
    };

    static constexpr bool kLong64 = sizeof(long) * CHAR_BIT >= 64;
    static constexpr int kLimbsPer64 = 64 / GMP_NUMB_BITS;
};

inline void BigIntegerWords::Portable::SetUint64(mpz_ptr z, std::uint64_t magnitude, bool negative) {
    SetUint128(z, magnitude, negative);
}

inline void BigIntegerWords::Portable::SetUint128(mpz_ptr z, Uint128 magnitude, bool negative) {
    constexpr int kLimbs = 128 / GMP_NUMB_BITS;
    if (magnitude == 0) {
        mpz_set_ui(z, 0);
        return;
    }
    mp_limb_t* limbs = mpz_limbs_write(z, kLimbs);
    mp_size_t used = 0;
    for (int i = 0; i < kLimbs; ++i) {
        limbs[i] = static_cast<mp_limb_t>(magnitude >> (i * GMP_NUMB_BITS));
        if (limbs[i] != 0) used = i + 1;
    }
    mpz_limbs_finish(z, negative ? -used : used);
}

inline bool BigIntegerWords::Portable::MagnitudeFits(mpz_srcptr z, unsigned bits) {
    const std::size_t limbs = mpz_size(z);
    if (limbs * GMP_NUMB_BITS <= bits) return true;
    if ((limbs - 1) * GMP_NUMB_BITS >= bits) return false;
    const mp_limb_t top = mpz_getlimbn(z, static_cast<mp_size_t>(limbs - 1));
    return (top >> (bits - (limbs - 1) * GMP_NUMB_BITS)) == 0;
}

inline std::uint64_t BigIntegerWords::Portable::LowMagnitude64(mpz_srcptr z) {
    return static_cast<std::uint64_t>(LowMagnitude128(z));
}

inline BigIntegerWords::Uint128 BigIntegerWords::Portable::LowMagnitude128(mpz_srcptr z) {
    constexpr std::size_t kLimbs = 128 / GMP_NUMB_BITS;
    const std::size_t limbs = mpz_size(z) < kLimbs ? mpz_size(z) : kLimbs;
    Uint128 magnitude = 0;
    for (std::size_t i = 0; i < limbs; ++i)
        magnitude |= static_cast<Uint128>(mpz_getlimbn(z, static_cast<mp_size_t>(i))) << (i * GMP_NUMB_BITS);
    return magnitude;
}

inline void BigIntegerWords::SetInt64(mpz_ptr z, std::int64_t value) {
    if constexpr (kLong64) {
        mpz_set_si(z, static_cast<long>(value));
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(value);
        Portable::SetUint64(z, value < 0 ? 0 - bits : bits, value < 0);
    }
}

inline void BigIntegerWords::SetUint64(mpz_ptr z, std::uint64_t value) {
    if constexpr (kLong64) {
        mpz_set_ui(z, static_cast<unsigned long>(value));
    } else {
        Portable::SetUint64(z, value, false);
    }
}

inline void BigIntegerWords::SetInt128(mpz_ptr z, Int128 value) {
    const Uint128 bits = static_cast<Uint128>(value);
    Portable::SetUint128(z, value < 0 ? 0 - bits : bits, value < 0);
}

inline BigInteger BigIntegerWords::FromInt64(std::int64_t value) {
    BigInteger out;
    SetInt64(out.get_mpz_t(), value);
    return out;
}

inline BigInteger BigIntegerWords::FromUint64(std::uint64_t value) {
    BigInteger out;
    SetUint64(out.get_mpz_t(), value);
    return out;
}

inline bool BigIntegerWords::FitsInt64(mpz_srcptr z) {
    if constexpr (kLong64) {
        return mpz_fits_slong_p(z) != 0;
    } else {
        // Magnitudes up to 2^63 - 1, and 2^63 itself when negative.
        if (Portable::MagnitudeFits(z, 63)) return true;
        return mpz_sgn(z) < 0 && Portable::MagnitudeFits(z, 64) &&
               Portable::LowMagnitude64(z) == (std::uint64_t{1} << 63);
    }
}

inline bool BigIntegerWords::FitsUint64(mpz_srcptr z) {
    if constexpr (kLong64) {
        return mpz_fits_ulong_p(z) != 0;
    } else {
        return mpz_sgn(z) >= 0 && Portable::MagnitudeFits(z, 64);
    }
}

inline std::int64_t BigIntegerWords::GetInt64(mpz_srcptr z) {
    if constexpr (kLong64) {
        return static_cast<std::int64_t>(mpz_get_si(z));
    } else {
        const std::uint64_t magnitude = Portable::LowMagnitude64(z);
        return static_cast<std::int64_t>(mpz_sgn(z) < 0 ? 0 - magnitude : magnitude);
    }
}

inline std::uint64_t BigIntegerWords::GetUint64(mpz_srcptr z) {
    if constexpr (kLong64) {
        return static_cast<std::uint64_t>(mpz_get_ui(z));
    } else {
        return Portable::LowMagnitude64(z);
    }
}

inline bool BigIntegerWords::FitsInt128(mpz_srcptr z) {
    return Portable::MagnitudeFits(z, 127);
}

inline BigIntegerWords::Int128 BigIntegerWords::GetInt128(mpz_srcptr z) {
    const Uint128 magnitude = Portable::LowMagnitude128(z);
    return static_cast<Int128>(mpz_sgn(z) < 0 ? 0 - magnitude : magnitude);
}

inline std::size_t BigIntegerWords::MagnitudeWords(mpz_srcptr z) {
    return (mpz_size(z) + kLimbsPer64 - 1) / kLimbsPer64;
}

inline std::uint64_t BigIntegerWords::MagnitudeWord(mpz_srcptr z, std::size_t index) {
    std::uint64_t word = 0;
    for (int i = 0; i < kLimbsPer64; ++i) {
        const auto limb = static_cast<mp_size_t>(index * kLimbsPer64 + i);
        word |= static_cast<std::uint64_t>(mpz_getlimbn(z, limb)) << (i * GMP_NUMB_BITS);
    }
    return word;
}

inline void BigIntegerWords::PowUint64(mpz_ptr z, unsigned long base, std::uint64_t exponent) {
    constexpr unsigned long kMax = ULONG_MAX;
    if (kLong64 || exponent <= kMax) {
        mpz_ui_pow_ui(z, base, static_cast<unsigned long>(exponent));
        return;
    }
    PowUint64(z, base, exponent / 2);
    mpz_mul(z, z, z);
    if (exponent % 2 != 0) mpz_mul_ui(z, z, base);
}

inline void BigIntegerWords::MultiplyUint64(mpz_ptr z, mpz_srcptr n, std::uint64_t factor) {
    if constexpr (kLong64) {
        mpz_mul_ui(z, n, static_cast<unsigned long>(factor));
    } else {
        const BigInteger f = FromUint64(factor);
        mpz_mul(z, n, f.get_mpz_t());
    }
}

inline void BigIntegerWords::DivideUint64(mpz_ptr z, mpz_srcptr n, std::uint64_t divisor) {
    if constexpr (kLong64) {
        mpz_tdiv_q_ui(z, n, static_cast<unsigned long>(divisor));
    } else {
        const BigInteger d = FromUint64(divisor);
        mpz_tdiv_q(z, n, d.get_mpz_t());
    }
}

}  // namespace Thistle::Numerics
