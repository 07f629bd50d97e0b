// The arithmetic under BigRational, on both of its forms: parts of up to 127 bits inline, GMP integers
// beyond. For BigRational's own source files only; nothing outside numerics/ includes it.
//
// Every kernel takes finite operands (no special tag, denominators not zero): the operators apply the
// special-value rules before they get here. A kernel writes its result into `out`, which may be one of
// its operands. Operands whose parts fit in 64 bits are computed in 128-bit machine integers, which
// cannot overflow for a product and are checked for a sum; everything else goes through GMP, whose
// temporaries come from a per-thread scratch that keeps its limbs, so that a kernel allocates only
// when its result is new and too large to be held inline.
#pragma once

#include <gmp.h>

#include <bit>
#include <cstdint>
#include <string>

#include "numerics/BigIntegerWords.h"
#include "numerics/BigRational.h"

namespace Thistle::Numerics {

struct BigRational::Kernels {
    using i64 = std::int64_t;
    using u64 = std::uint64_t;
    using i128 = __int128;
    using u128 = unsigned __int128;

    static constexpr i128 kMin128 = static_cast<i128>(static_cast<u128>(1) << 127);
    static constexpr int kInlineLimbs = 128 / GMP_NUMB_BITS;

    // ---- machine integers ----

    static u64 Magnitude(i64 v) { return v < 0 ? 0 - static_cast<u64>(v) : static_cast<u64>(v); }
    static u128 Magnitude(i128 v) { return v < 0 ? 0 - static_cast<u128>(v) : static_cast<u128>(v); }
    static bool FitsI64(i128 v) { return v == static_cast<i64>(v); }
    // 10^k for k from 0 to 38, the largest power of ten below 2^127.
    static i128 Pow10(unsigned k);

    // Stein's binary algorithm: subtractions and shifts, no division.
    static u64 Gcd(u64 u, u64 v) {
        if (u == 0) return v;
        if (v == 0) return u;
        const int shift = std::countr_zero(u | v);
        u >>= std::countr_zero(u);
        v >>= std::countr_zero(v);
        while (u != v) {
            // u - v and v - u end in the same zeros: counting them on the plain difference lets the
            // count run beside the choice of the positive one.
            const int zeros = std::countr_zero(u - v);
            const u64 difference = u > v ? u - v : v - u;
            v = u < v ? u : v;
            u = difference >> zeros;
        }
        return u << shift;
    }

    // Two independent divisors at once: their steps interleave, so the pair costs about one.
    static void Gcd2(u64 a, u64 b, u64 c, u64 d, u64& ab, u64& cd);

    // ---- forms ----

    static bool Narrow(const BigRational& x) { return !x._big && FitsI64(x._s.num) && FitsI64(x._s.den); }

    static void Release(BigRational& x) {
        if (!x._big) return;
        ReleaseLarge(x);
        x._big = false;
        x._s = {0, 0};
    }
    // Hands x's GMP integers to the scratch as spares for the next new result (see Store), or frees
    // them when the scratch has enough or they are large.
    static void ReleaseLarge(BigRational& x);

    // A finite inline result. The plain operators leave `reduced` false rather than spend a test on
    // every result: it is only a hint.
    static void SetSmall(BigRational& x, i128 num, i128 den, bool reduced) {
        if (x._big) Release(x);
        x._s = {num, den};
        x._special = SpecialValues::None;
        x._reduced = reduced;
    }
    // The finite results of the operators as new values, built in place in the caller's result.
    template <bool Difference>
    static BigRational NewSum(const BigRational& a, const BigRational& b) {
        BigRational r;
        Sum<Difference>(r, a, b);
        return r;
    }
    template <bool Quotient>
    static BigRational NewProduct(const BigRational& a, const BigRational& b) {
        BigRational r;
        Product<Quotient>(r, a, b);
        return r;
    }

    static BigRational Small(i128 num, i128 den) {
        BigRational r;
        r._s = {num, den};
        r._reduced = OverUnit(num, den);
        return r;
    }
    static BigRational Special(SpecialValues tag, i128 num) {
        BigRational r = Small(num, 1);
        r._special = tag;
        r._reduced = false;
        return r;
    }

    // A finite result computed in GMP integers: inline when both parts fit, else swapped into x's GMP
    // integers, so that x's old limbs go back to the scratch for the next operation.
    static void Store(BigRational& x, mpz_ptr num, mpz_ptr den, bool reduced);
    // Whether num/den is as Simplify() leaves it because its denominator is a unit.
    static bool OverUnit(i128 num, i128 den) { return BigRational::OverUnit(num, den); }
    static bool OverUnit(mpz_srcptr num, mpz_srcptr den) {
        return mpz_cmp_si(den, 1) == 0 || (mpz_cmp_si(den, -1) == 0 && mpz_sgn(num) != 0);
    }
    // A copy of the parts as a new value.
    static BigRational FromParts(mpz_srcptr num, mpz_srcptr den);
    // GMP integers for both parts, whatever the form, so that they can be written in place.
    static void Promote(BigRational& x);
    // Back inline when both parts fit.
    static void Normalize(BigRational& x);

    // Read-only GMP views of a value's parts; an inline part's limbs live in the view.
    struct View {
        __mpz_struct num;
        __mpz_struct den;
        mp_limb_t numLimbs[kInlineLimbs];
        mp_limb_t denLimbs[kInlineLimbs];
    };
    static mpz_srcptr ViewOf(__mpz_struct& z, mp_limb_t* limbs, i128 v) {
        const u128 m = Magnitude(v);
        for (int i = 0; i < kInlineLimbs; ++i)
            limbs[i] = static_cast<mp_limb_t>(m >> (i * GMP_NUMB_BITS));
        return mpz_roinit_n(&z, limbs, v < 0 ? -kInlineLimbs : kInlineLimbs);
    }
    static mpz_srcptr Num(const BigRational& x, View& v) {
        return x._big ? &x._b.num : ViewOf(v.num, v.numLimbs, x._s.num);
    }
    static mpz_srcptr Den(const BigRational& x, View& v) {
        return x._big ? &x._b.den : ViewOf(v.den, v.denLimbs, x._s.den);
    }

    static bool DenIsZero(const BigRational& x) { return x._big ? mpz_sgn(&x._b.den) == 0 : x._s.den == 0; }
    static int NumSign(const BigRational& x) {
        return x._big ? mpz_sgn(&x._b.num) : (x._s.num > 0) - (x._s.num < 0);
    }
    static int DenSign(const BigRational& x) {
        return x._big ? mpz_sgn(&x._b.den) : (x._s.den > 0) - (x._s.den < 0);
    }
    static bool IsFiniteZero(const BigRational& x) {
        return x.SpecialValue() == SpecialValues::None && NumSign(x) == 0;
    }

    // ---- the operators' arithmetic, never reducing ----

    // (a.num * b.den +- b.num * a.den) / (a.den * b.den).
    template <bool Difference>
    static void Sum(BigRational& out, const BigRational& a, const BigRational& b) {
        if (Narrow(a) && Narrow(b)) {
            const i128 x = static_cast<i128>(static_cast<i64>(a._s.num)) * static_cast<i64>(b._s.den);
            const i128 y = static_cast<i128>(static_cast<i64>(b._s.num)) * static_cast<i64>(a._s.den);
            i128 n;
            // Each product is at most 2^126 in magnitude, so only the sum can leave the inline range.
            const bool overflow =
                Difference ? __builtin_sub_overflow(x, y, &n) : __builtin_add_overflow(x, y, &n);
            if (!overflow && n != kMin128) {
                const i128 d = static_cast<i128>(static_cast<i64>(a._s.den)) * static_cast<i64>(b._s.den);
                SetSmall(out, n, d, false);
                return;
            }
        }
        LargeSum(out, a, b, Difference);
    }

    // (a.num * b.num) / (a.den * b.den); for a quotient b's parts change places (b is not zero).
    template <bool Quotient>
    static void Product(BigRational& out, const BigRational& a, const BigRational& b) {
        if (Narrow(a) && Narrow(b)) {
            const i64 bn = static_cast<i64>(Quotient ? b._s.den : b._s.num);
            const i64 bd = static_cast<i64>(Quotient ? b._s.num : b._s.den);
            const i128 n = static_cast<i128>(static_cast<i64>(a._s.num)) * bn;
            const i128 d = static_cast<i128>(static_cast<i64>(a._s.den)) * bd;
            SetSmall(out, n, d, false);
            return;
        }
        LargeProduct(out, a, b, Quotient);
    }

    static void LargeSum(BigRational& out, const BigRational& a, const BigRational& b, bool difference);
    static void LargeProduct(BigRational& out, const BigRational& a, const BigRational& b, bool quotient);
    // ((a.num * b.den) rem (a.den * b.num)) / (a.den * b.den); b is not zero.
    static void Mod(BigRational& out, const BigRational& a, const BigRational& b);
    // (-num) / den.
    static void Negate(BigRational& out, const BigRational& a);
    // x = (num + sign * den) / den, in place.
    static void Step(BigRational& x, int sign);
    // Sign of a - b, right for denominators of either sign.
    static int Compare(const BigRational& a, const BigRational& b);
    static bool Equal(const BigRational& a, const BigRational& b);

    // ---- reduced arithmetic ----

    enum class Op { Add, Subtract, Multiply, Divide };
    // out = Simplify(a op b), without forming a op b; for Divide b is not zero.
    static void Reduced(Op op, BigRational& out, const BigRational& a, const BigRational& b);
    static bool SmallReduced(Op op, BigRational& out, const BigRational& a, const BigRational& b);
    static void LargeReduced(Op op, BigRational& out, const BigRational& a, const BigRational& b);
    // Simplify() in place.
    static void Simplify(BigRational& x);

    // ---- conversions ----

    // numerator * 10^places / denominator, truncated toward zero: inline when it fits (`small`).
    static void TruncatedNumerator(const BigRational& a, unsigned places, bool& small, i128& value,
                                   BigInteger& big);
    static BigRational Truncate(const BigRational& a, unsigned places);
    // Rounded half away from zero, as an integer.
    static BigInteger Rounded(const BigRational& a);
    static void SetInteger(BigInteger& out, i128 v);
    static std::string TextOf(i128 v);
    static std::string TextOf(mpz_srcptr z);
};

}  // namespace Thistle::Numerics
