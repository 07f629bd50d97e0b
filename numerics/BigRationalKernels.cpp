#include "numerics/BigRationalKernels.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace Thistle::Numerics {

namespace {

using Kernels = BigRational::Kernels;
using i64 = Kernels::i64;
using u64 = Kernels::u64;
using i128 = Kernels::i128;
using u128 = Kernels::u128;

constexpr std::array<i128, 39> kPow10 = [] {
    std::array<i128, 39> table{};
    i128 p = 1;
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = p;
        if (i + 1 < table.size()) p *= 10;
    }
    return table;
}();

// Whether this thread's scratch exists: values destroyed after it (statics, at exit) free their
// integers themselves. A plain flag, so that it can be read at any time in the thread's life.
thread_local bool tScratchAlive = false;

// The temporaries of the GMP kernels. They keep their limbs from one operation to the next, so a
// kernel allocates nothing once they have grown to the size of its operands. A kernel never calls
// another kernel while it uses them.
//
// A result that is a new value takes the result integers' limbs with it; the integers of values that
// die are kept as spares to stand in for them, so that a loop making one new value and dropping one
// old value each turn allocates nothing either.
struct Scratch {
    mpz_t g, h, e1, e2, e3, e4;  // divisors and cofactors
    mpz_t num, den;              // the result, swapped into its destination
    mpz_t an, ad, bn, bd;        // operands brought to lowest terms

    static constexpr int kSpares = 8;
    // Only integers of up to this many limbs are kept, so that a dead huge value's memory goes back.
    static constexpr std::size_t kSpareLimbs = 1024;
    __mpz_struct spares[kSpares];
    int spareCount = 0;

    Scratch() {
        mpz_inits(g, h, e1, e2, e3, e4, num, den, an, ad, bn, bd, nullptr);
        tScratchAlive = true;
    }
    ~Scratch() {
        tScratchAlive = false;
        mpz_clears(g, h, e1, e2, e3, e4, num, den, an, ad, bn, bd, nullptr);
        while (spareCount > 0)
            mpz_clear(&spares[--spareCount]);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    void Keep(mpz_ptr z) {
        if (spareCount < kSpares && mpz_size(z) <= kSpareLimbs) {
            spares[spareCount++] = *z;
        } else {
            mpz_clear(z);
        }
    }
    // A spare, or a new empty integer.
    void Take(mpz_ptr z) {
        if (spareCount > 0) {
            *z = spares[--spareCount];
        } else {
            mpz_init(z);
        }
    }
};

Scratch& TheScratch() {
    thread_local Scratch scratch;
    return scratch;
}

bool IsOne(mpz_srcptr z) {
    return mpz_cmp_ui(z, 1) == 0;
}

// Room for `limbs` limbs in z before a multiply-accumulate writes it, so that the sum's carry limb does
// not cost a second allocation after the product's.
void Reserve(mpz_ptr z, std::size_t limbs) {
    mpz_limbs_write(z, static_cast<mp_size_t>(limbs));
    mpz_limbs_finish(z, 0);
}

std::size_t SumLimbs(mpz_srcptr a, mpz_srcptr b, mpz_srcptr c, mpz_srcptr d) {
    return std::max(mpz_size(a) + mpz_size(b), mpz_size(c) + mpz_size(d)) + 1;
}

// ---- machine-integer kernels: operands are 64-bit, results 128-bit ----

struct Pair {
    i128 num;
    i128 den;
};

// v / g for a divisor g of v.
i64 DivExact(i64 v, u64 g) {
    if (g == 1) return v;
    const u64 q = Kernels::Magnitude(v) / g;  // at most 2^62, since g >= 2
    return v < 0 ? -static_cast<i64>(q) : static_cast<i64>(q);
}

i128 DivExact(i128 v, u64 g) {
    if (g == 1) return v;
    const u128 q = Kernels::Magnitude(v) / g;
    return v < 0 ? -static_cast<i128>(q) : static_cast<i128>(q);
}

// n/d divided by the greatest common divisor of its parts (d is not zero), signs kept.
void Lowest(i64& n, i64& d) {
    const u64 g = Kernels::Gcd(Kernels::Magnitude(n), Kernels::Magnitude(d));
    n = DivExact(n, g);
    d = DivExact(d, g);
}

// a/ad +- b/bd for fractions in lowest terms: with g the divisor of the denominators,
// t = a * (bd/g) +- b * (ad/g) and g2 = gcd(t, g), the sum is (t/g2) / ((ad/g) * (bd/g2)). Only g and
// g2 can divide both parts of the cross-multiplied sum, so this is that sum reduced, and with signed
// cofactors each part keeps the sign Simplify() would leave on it. False when a part leaves 127 bits.
bool SmallSum(i64 a, i64 ad, i64 b, i64 bd, bool difference, Pair& r) {
    const i128 bs = difference ? -static_cast<i128>(b) : static_cast<i128>(b);
    const u64 g = Kernels::Gcd(Kernels::Magnitude(ad), Kernels::Magnitude(bd));
    if (g == 1) {
        i128 t;
        if (__builtin_add_overflow(static_cast<i128>(a) * bd, bs * ad, &t) || t == Kernels::kMin128)
            return false;
        r = t == 0 ? Pair{0, 1} : Pair{t, static_cast<i128>(ad) * bd};
        return true;
    }
    const i64 e1 = DivExact(ad, g);
    const i64 e2 = DivExact(bd, g);
    const i128 t = static_cast<i128>(a) * e2 + bs * e1;  // at most 2^126 in magnitude: g >= 2
    if (t == 0) {
        r = {0, 1};
        return true;
    }
    const u64 g2 = Kernels::Gcd(static_cast<u64>(Kernels::Magnitude(t) % g), g);
    r = {DivExact(t, g2), static_cast<i128>(e1) * DivExact(bd, g2)};
    return true;
}

// (a/ad) * (b/bd) for fractions in lowest terms: only a and bd, and b and ad, can share divisors.
Pair SmallProduct(i64 a, i64 ad, i64 b, i64 bd) {
    if (a == 0 || b == 0) return {0, 1};
    u64 g1, g2;
    Kernels::Gcd2(Kernels::Magnitude(a), Kernels::Magnitude(bd), Kernels::Magnitude(b),
                  Kernels::Magnitude(ad), g1, g2);
    return {static_cast<i128>(DivExact(a, g1)) * DivExact(b, g2),
            static_cast<i128>(DivExact(ad, g2)) * DivExact(bd, g1)};
}

// ---- GMP kernels, the same algorithms; the result goes to s.num / s.den ----

// n/d brought to lowest terms in (ln, ld) when it is not; n and d then point there.
void Lowest(Scratch& s, mpz_ptr ln, mpz_ptr ld, mpz_srcptr& n, mpz_srcptr& d) {
    mpz_gcd(s.g, n, d);
    if (IsOne(s.g)) return;
    mpz_divexact(ln, n, s.g);
    mpz_divexact(ld, d, s.g);
    n = ln;
    d = ld;
}

void SetZero(Scratch& s) {
    mpz_set_ui(s.num, 0);
    mpz_set_ui(s.den, 1);
}

void CanonicalSum(Scratch& s, mpz_srcptr a, mpz_srcptr ad, mpz_srcptr b, mpz_srcptr bd, bool difference) {
    const auto accumulate = difference ? mpz_submul : mpz_addmul;
    mpz_gcd(s.g, ad, bd);
    if (IsOne(s.g)) {
        Reserve(s.num, SumLimbs(a, bd, b, ad));
        mpz_mul(s.num, a, bd);
        accumulate(s.num, b, ad);
        if (mpz_sgn(s.num) == 0) return SetZero(s);
        mpz_mul(s.den, ad, bd);
        return;
    }
    mpz_divexact(s.e1, ad, s.g);
    mpz_divexact(s.e2, bd, s.g);
    Reserve(s.num, SumLimbs(a, s.e2, b, s.e1));
    mpz_mul(s.num, a, s.e2);
    accumulate(s.num, b, s.e1);
    if (mpz_sgn(s.num) == 0) return SetZero(s);
    mpz_gcd(s.h, s.num, s.g);
    if (IsOne(s.h)) {
        mpz_mul(s.den, s.e1, bd);
        return;
    }
    mpz_divexact(s.num, s.num, s.h);
    mpz_divexact(s.e2, bd, s.h);
    mpz_mul(s.den, s.e1, s.e2);
}

void CanonicalProduct(Scratch& s, mpz_srcptr a, mpz_srcptr ad, mpz_srcptr b, mpz_srcptr bd) {
    if (mpz_sgn(a) == 0 || mpz_sgn(b) == 0) return SetZero(s);
    mpz_gcd(s.g, a, bd);
    mpz_gcd(s.h, b, ad);
    if (!IsOne(s.g)) {
        mpz_divexact(s.e1, a, s.g);
        mpz_divexact(s.e2, bd, s.g);
        a = s.e1;
        bd = s.e2;
    }
    if (!IsOne(s.h)) {
        mpz_divexact(s.e3, b, s.h);
        mpz_divexact(s.e4, ad, s.h);
        b = s.e3;
        ad = s.e4;
    }
    mpz_mul(s.num, a, b);
    mpz_mul(s.den, ad, bd);
}

}  // namespace

i128 Kernels::Pow10(unsigned k) {
    return kPow10[k];
}

void Kernels::Gcd2(u64 a, u64 b, u64 c, u64 d, u64& ab, u64& cd) {
    if (a == 0 || b == 0 || c == 0 || d == 0) {
        ab = Gcd(a, b);
        cd = Gcd(c, d);
        return;
    }
    const int shift1 = std::countr_zero(a | b);
    const int shift2 = std::countr_zero(c | d);
    a >>= std::countr_zero(a);
    b >>= std::countr_zero(b);
    c >>= std::countr_zero(c);
    d >>= std::countr_zero(d);
    // The steps of Gcd() on both odd pairs side by side until one pair meets; the other then goes on
    // alone.
    while (a != b && c != d) {
        const int z1 = std::countr_zero(a - b);
        const int z2 = std::countr_zero(c - d);
        const u64 d1 = a > b ? a - b : b - a;
        const u64 d2 = c > d ? c - d : d - c;
        b = a < b ? a : b;
        d = c < d ? c : d;
        a = d1 >> z1;
        c = d2 >> z2;
    }
    ab = Gcd(a, b) << shift1;
    cd = Gcd(c, d) << shift2;
}

// ---- forms ----

void Kernels::Store(BigRational& x, mpz_ptr num, mpz_ptr den, bool reduced) {
    if (BigIntegerWords::FitsInt128(num) && BigIntegerWords::FitsInt128(den)) {
        SetSmall(x, BigIntegerWords::GetInt128(num), BigIntegerWords::GetInt128(den), reduced);
        return;
    }
    if (!x._big) {
        // The destination takes the result's limbs; a spare takes their place in the scratch.
        Scratch& s = TheScratch();
        s.Take(&x._b.num);
        s.Take(&x._b.den);
        x._big = true;
    }
    mpz_swap(&x._b.num, num);
    mpz_swap(&x._b.den, den);
    x._special = SpecialValues::None;
    x._reduced = reduced;
}

void Kernels::ReleaseLarge(BigRational& x) {
    if (!tScratchAlive) {
        mpz_clear(&x._b.num);
        mpz_clear(&x._b.den);
        return;
    }
    Scratch& s = TheScratch();
    s.Keep(&x._b.num);
    s.Keep(&x._b.den);
}

BigRational Kernels::FromParts(mpz_srcptr num, mpz_srcptr den) {
    if (BigIntegerWords::FitsInt128(num) && BigIntegerWords::FitsInt128(den))
        return Small(BigIntegerWords::GetInt128(num), BigIntegerWords::GetInt128(den));
    BigRational r;
    mpz_init_set(&r._b.num, num);
    mpz_init_set(&r._b.den, den);
    r._big = true;
    r._reduced = OverUnit(num, den);
    return r;
}

void Kernels::Promote(BigRational& x) {
    if (x._big) return;
    const SmallPair s = x._s;
    mpz_init(&x._b.num);
    mpz_init(&x._b.den);
    BigIntegerWords::SetInt128(&x._b.num, s.num);
    BigIntegerWords::SetInt128(&x._b.den, s.den);
    x._big = true;
}

void Kernels::Normalize(BigRational& x) {
    if (!x._big || !BigIntegerWords::FitsInt128(&x._b.num) || !BigIntegerWords::FitsInt128(&x._b.den)) return;
    const i128 num = BigIntegerWords::GetInt128(&x._b.num);
    const i128 den = BigIntegerWords::GetInt128(&x._b.den);
    Release(x);
    x._s = {num, den};
}

// ---- the operators' arithmetic ----

void Kernels::LargeSum(BigRational& out, const BigRational& a, const BigRational& b, bool difference) {
    Scratch& s = TheScratch();
    View va, vb;
    const mpz_srcptr an = Num(a, va), ad = Den(a, va), bn = Num(b, vb), bd = Den(b, vb);
    Reserve(s.num, SumLimbs(an, bd, bn, ad));
    mpz_mul(s.num, an, bd);
    if (difference) {
        mpz_submul(s.num, bn, ad);
    } else {
        mpz_addmul(s.num, bn, ad);
    }
    mpz_mul(s.den, ad, bd);
    Store(out, s.num, s.den, false);
}

void Kernels::LargeProduct(BigRational& out, const BigRational& a, const BigRational& b, bool quotient) {
    Scratch& s = TheScratch();
    View va, vb;
    const mpz_srcptr bn = Num(b, vb), bd = Den(b, vb);
    mpz_mul(s.num, Num(a, va), quotient ? bd : bn);
    mpz_mul(s.den, Den(a, va), quotient ? bn : bd);
    Store(out, s.num, s.den, false);
}

void Kernels::Mod(BigRational& out, const BigRational& a, const BigRational& b) {
    if (Narrow(a) && Narrow(b)) {
        const i64 an = static_cast<i64>(a._s.num), ad = static_cast<i64>(a._s.den);
        const i64 bn = static_cast<i64>(b._s.num), bd = static_cast<i64>(b._s.den);
        // At most 2^126 in magnitude, so the remainder cannot overflow.
        const i128 r = (static_cast<i128>(an) * bd) % (static_cast<i128>(ad) * bn);
        SetSmall(out, r, static_cast<i128>(ad) * bd, false);
        return;
    }
    Scratch& s = TheScratch();
    View va, vb;
    const mpz_srcptr an = Num(a, va), ad = Den(a, va), bn = Num(b, vb), bd = Den(b, vb);
    mpz_mul(s.e1, an, bd);
    mpz_mul(s.e2, ad, bn);
    mpz_tdiv_r(s.num, s.e1, s.e2);
    mpz_mul(s.den, ad, bd);
    Store(out, s.num, s.den, false);
}

void Kernels::Negate(BigRational& out, const BigRational& a) {
    if (!a._big) {
        SetSmall(out, -a._s.num, a._s.den, a._reduced);
        return;
    }
    if (&out != &a) out = a;
    mpz_neg(&out._b.num, &out._b.num);
}

void Kernels::Step(BigRational& x, int sign) {
    // Adding the denominator changes no common divisor; only a zero over -1 stops being reduced.
    const bool reduced = x._reduced;
    if (!x._big) {
        i128 n;
        const bool overflow = sign > 0 ? __builtin_add_overflow(x._s.num, x._s.den, &n)
                                       : __builtin_sub_overflow(x._s.num, x._s.den, &n);
        if (!overflow && n != kMin128) {
            x._s.num = n;
            x._reduced = reduced && (n != 0 || x._s.den == 1);
            return;
        }
        Promote(x);
    }
    if (sign > 0) {
        mpz_add(&x._b.num, &x._b.num, &x._b.den);
    } else {
        mpz_sub(&x._b.num, &x._b.num, &x._b.den);
    }
    x._reduced = reduced && (mpz_sgn(&x._b.num) != 0 || IsOne(&x._b.den));
    Normalize(x);
}

int Kernels::Compare(const BigRational& a, const BigRational& b) {
    const bool flip = (DenSign(a) < 0) != (DenSign(b) < 0);
    int c;
    if (Narrow(a) && Narrow(b)) {
        const i128 x = static_cast<i128>(static_cast<i64>(a._s.num)) * static_cast<i64>(b._s.den);
        const i128 y = static_cast<i128>(static_cast<i64>(b._s.num)) * static_cast<i64>(a._s.den);
        c = (x > y) - (x < y);
    } else {
        Scratch& s = TheScratch();
        View va, vb;
        mpz_mul(s.e1, Num(a, va), Den(b, vb));
        mpz_mul(s.e2, Num(b, vb), Den(a, va));
        c = mpz_cmp(s.e1, s.e2);
        c = (c > 0) - (c < 0);
    }
    return flip ? -c : c;
}

bool Kernels::Equal(const BigRational& a, const BigRational& b) {
    if (!a._big && !b._big && a._s.den == b._s.den) return a._s.num == b._s.num;
    if (Narrow(a) && Narrow(b)) {
        return static_cast<i128>(static_cast<i64>(a._s.num)) * static_cast<i64>(b._s.den) ==
               static_cast<i128>(static_cast<i64>(b._s.num)) * static_cast<i64>(a._s.den);
    }
    View va, vb;
    if (mpz_cmp(Den(a, va), Den(b, vb)) == 0) return mpz_cmp(Num(a, va), Num(b, vb)) == 0;
    Scratch& s = TheScratch();
    mpz_mul(s.e1, Num(a, va), Den(b, vb));
    mpz_mul(s.e2, Num(b, vb), Den(a, va));
    return mpz_cmp(s.e1, s.e2) == 0;
}

// ---- reduced arithmetic ----

void Kernels::Reduced(Op op, BigRational& out, const BigRational& a, const BigRational& b) {
    if (Narrow(a) && Narrow(b) && SmallReduced(op, out, a, b)) return;
    LargeReduced(op, out, a, b);
}

bool Kernels::SmallReduced(Op op, BigRational& out, const BigRational& a, const BigRational& b) {
    i64 an = static_cast<i64>(a._s.num), ad = static_cast<i64>(a._s.den);
    i64 bn = static_cast<i64>(b._s.num), bd = static_cast<i64>(b._s.den);
    if (!a._reduced) Lowest(an, ad);
    if (!b._reduced) Lowest(bn, bd);
    Pair r;
    switch (op) {
        case Op::Add:
        case Op::Subtract:
            if (!SmallSum(an, ad, bn, bd, op == Op::Subtract, r)) return false;
            break;
        case Op::Multiply:
            r = SmallProduct(an, ad, bn, bd);
            break;
        case Op::Divide:
            // (an/ad) / (bn/bd) is the product (an/ad) * (bd/bn).
            r = SmallProduct(an, ad, bd, bn);
            break;
    }
    SetSmall(out, r.num, r.den, true);
    return true;
}

void Kernels::LargeReduced(Op op, BigRational& out, const BigRational& a, const BigRational& b) {
    Scratch& s = TheScratch();
    View va, vb;
    mpz_srcptr an = Num(a, va), ad = Den(a, va), bn = Num(b, vb), bd = Den(b, vb);
    if (!a._reduced) Lowest(s, s.an, s.ad, an, ad);
    if (!b._reduced) Lowest(s, s.bn, s.bd, bn, bd);
    switch (op) {
        case Op::Add:
        case Op::Subtract:
            CanonicalSum(s, an, ad, bn, bd, op == Op::Subtract);
            break;
        case Op::Multiply:
            CanonicalProduct(s, an, ad, bn, bd);
            break;
        case Op::Divide:
            CanonicalProduct(s, an, ad, bd, bn);
            break;
    }
    Store(out, s.num, s.den, true);
}

void Kernels::Simplify(BigRational& x) {
    if (x._reduced || DenIsZero(x)) return;
    if (x._special != SpecialValues::None || NumSign(x) == 0) {
        if (x._big) {
            mpz_set_ui(&x._b.den, 1);
            Normalize(x);
        } else {
            x._s.den = 1;
        }
        x._reduced = x._special == SpecialValues::None;
        return;
    }
    if (Narrow(x)) {
        i64 n = static_cast<i64>(x._s.num), d = static_cast<i64>(x._s.den);
        Lowest(n, d);
        SetSmall(x, n, d, true);
        return;
    }
    Scratch& s = TheScratch();
    if (!x._big) {
        View v;
        mpz_gcd(s.g, Num(x, v), Den(x, v));
        if (!IsOne(s.g)) {
            const i128 g = BigIntegerWords::GetInt128(s.g);
            x._s.num /= g;
            x._s.den /= g;
        }
        x._reduced = true;
        return;
    }
    mpz_gcd(s.g, &x._b.num, &x._b.den);
    if (!IsOne(s.g)) {
        mpz_divexact(&x._b.num, &x._b.num, s.g);
        mpz_divexact(&x._b.den, &x._b.den, s.g);
    }
    x._reduced = true;
    Normalize(x);
}

// ---- conversions ----

void Kernels::TruncatedNumerator(const BigRational& a, unsigned places, bool& small, i128& value,
                                 BigInteger& big) {
    // Machine division is much cheaper in 64 bits than in 128, and amounts mostly fit.
    if (Narrow(a) && places <= 18) {
        i64 scaled;
        const i64 num = static_cast<i64>(a._s.num), den = static_cast<i64>(a._s.den);
        if (!__builtin_mul_overflow(num, static_cast<i64>(kPow10[places]), &scaled) &&
            !(scaled == INT64_MIN && den == -1)) {
            small = true;
            value = scaled / den;
            return;
        }
    }
    if (!a._big && places < kPow10.size()) {
        i128 scaled;
        if (!__builtin_mul_overflow(a._s.num, kPow10[places], &scaled) && scaled != kMin128) {
            small = true;
            value = scaled / a._s.den;
            return;
        }
    }
    View v;
    small = false;
    mpz_ui_pow_ui(big.get_mpz_t(), 10, places);
    mpz_mul(big.get_mpz_t(), big.get_mpz_t(), Num(a, v));
    mpz_tdiv_q(big.get_mpz_t(), big.get_mpz_t(), Den(a, v));
}

BigRational Kernels::Truncate(const BigRational& a, unsigned places) {
    bool small;
    i128 value;
    BigInteger big;
    TruncatedNumerator(a, places, small, value, big);
    if (small) return Small(value, kPow10[places]);
    BigInteger den;
    mpz_ui_pow_ui(den.get_mpz_t(), 10, places);
    return FromParts(big.get_mpz_t(), den.get_mpz_t());
}

BigInteger Kernels::Rounded(const BigRational& a) {
    BigInteger out;
    if (!a._big) {
        const i128 q = a._s.num / a._s.den;
        const u128 r = Magnitude(a._s.num % a._s.den);
        // |fraction| >= 1/2 exactly when 2 |remainder| >= |denominator|. The denominator is then at
        // least 2, so the quotient has room for the extra unit.
        const bool away = r >= Magnitude(a._s.den) - r;
        SetInteger(out, away ? q + (a.IsNegative() ? -1 : 1) : q);
        return out;
    }
    BigInteger r;
    mpz_tdiv_qr(out.get_mpz_t(), r.get_mpz_t(), &a._b.num, &a._b.den);
    mpz_mul_2exp(r.get_mpz_t(), r.get_mpz_t(), 1);
    if (mpz_cmpabs(r.get_mpz_t(), &a._b.den) >= 0) {
        if (a.IsNegative()) {
            mpz_sub_ui(out.get_mpz_t(), out.get_mpz_t(), 1);
        } else {
            mpz_add_ui(out.get_mpz_t(), out.get_mpz_t(), 1);
        }
    }
    return out;
}

void Kernels::SetInteger(BigInteger& out, i128 v) {
    if (FitsI64(v)) {
        BigIntegerWords::SetInt64(out.get_mpz_t(), static_cast<i64>(v));
    } else {
        BigIntegerWords::SetInt128(out.get_mpz_t(), v);
    }
}

std::string Kernels::TextOf(i128 v) {
    char buffer[48];
    char* end = buffer + sizeof buffer;
    if (FitsI64(v)) return std::string(buffer, std::to_chars(buffer, end, static_cast<i64>(v)).ptr);
    // Two runs of 19 digits at most: the magnitude is below 2^127 < 10^38 * 2.
    constexpr u64 kChunk = 10000000000000000000ull;  // 10^19
    const u128 m = Magnitude(v);
    const u64 high = static_cast<u64>(m / kChunk);
    const u64 low = static_cast<u64>(m % kChunk);
    char* p = buffer;
    if (v < 0) *p++ = '-';
    if (high == 0) return std::string(buffer, std::to_chars(p, end, low).ptr);
    p = std::to_chars(p, end, high).ptr;
    char digits[20];
    const char* lowEnd = std::to_chars(digits, digits + sizeof digits, low).ptr;
    const auto lowLength = static_cast<std::size_t>(lowEnd - digits);
    for (std::size_t i = lowLength; i < 19; ++i)
        *p++ = '0';
    for (const char* d = digits; d != lowEnd; ++d)
        *p++ = *d;
    return std::string(buffer, p);
}

std::string Kernels::TextOf(mpz_srcptr z) {
    std::string text(mpz_sizeinbase(z, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, z);
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

}  // namespace Thistle::Numerics
