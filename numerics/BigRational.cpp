#include "numerics/BigRational.h"

#include <gmp.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <ostream>
#include <utility>
#include <vector>

#include "base/ArgumentException.h"
#include "base/ArgumentNullException.h"
#include "base/ArgumentOutOfRangeException.h"
#include "base/ArithmeticException.h"
#include "base/NumberText.h"
#include "base/StringUtil.h"
#include "numerics/ArgumentDoubleException.h"
#include "numerics/DomainSet.h"
#include "numerics/Resources/ResourceManager.h"

namespace Thistle::Numerics {

// The small form reads a machine integer as one GMP limb without allocating.
static_assert(GMP_NUMB_BITS == 64 && GMP_NAIL_BITS == 0, "a 64-bit integer must fit one GMP limb");
static_assert(sizeof(long) == sizeof(std::int64_t), "mpz_*_si must take 64-bit integers");

using Resources::ResourceManager;

namespace {

using i64 = std::int64_t;
using u64 = std::uint64_t;
using i128 = __int128;

constexpr std::string_view kDecimalDigits = "0123456789";

constexpr i64 kPow10[19] = {1,
                            10,
                            100,
                            1000,
                            10000,
                            100000,
                            1000000,
                            10000000,
                            100000000,
                            1000000000,
                            10000000000,
                            100000000000,
                            1000000000000,
                            10000000000000,
                            100000000000000,
                            1000000000000000,
                            10000000000000000,
                            100000000000000000,
                            1000000000000000000};

u64 Magnitude(i64 v) {
    return v < 0 ? 0 - static_cast<u64>(v) : static_cast<u64>(v);
}

// Back from sign and magnitude; the magnitude is at most 2^63 for negative, 2^63 - 1 for positive values.
i64 FromSignMagnitude(bool negative, u64 magnitude) {
    return negative ? static_cast<i64>(0 - magnitude) : static_cast<i64>(magnitude);
}

mpz_srcptr ReadOnly(__mpz_struct& z, mp_limb_t& limb, i64 v) {
    limb = Magnitude(v);
    return mpz_roinit_n(&z, &limb, v < 0 ? -1 : (v == 0 ? 0 : 1));
}

int HashOf(i64 v) {
    const u64 u = static_cast<u64>(v);
    return static_cast<int>(static_cast<std::uint32_t>(u ^ (u >> 32)));
}

int HashOf(mpz_srcptr z) {
    if (mpz_fits_slong_p(z)) return HashOf(static_cast<i64>(mpz_get_si(z)));
    u64 folded = mpz_sgn(z) < 0 ? 0x9E3779B97F4A7C15ull : 0;
    const std::size_t limbs = mpz_size(z);
    for (std::size_t i = 0; i < limbs; ++i)
        folded ^= mpz_getlimbn(z, static_cast<mp_size_t>(i));
    return static_cast<int>(static_cast<std::uint32_t>(folded ^ (folded >> 32)));
}

std::size_t MixHash(u64 numerator, u64 denominator, bool negative) {
    u64 h = numerator ^ (denominator * 0x9E3779B97F4A7C15ull) ^ (negative ? 0xD6E8FEB86659FD93ull : 0);
    h ^= h >> 29;
    return static_cast<std::size_t>(h * 0xBF58476D1CE4E5B9ull);
}

// The limbs of a magnitude folded into one word; a magnitude of one limb is that limb.
u64 FoldLimbs(mpz_srcptr z) {
    u64 folded = 0;
    const std::size_t limbs = mpz_size(z);
    for (std::size_t i = 0; i < limbs; ++i)
        folded = std::rotl(folded, 7) ^ mpz_getlimbn(z, static_cast<mp_size_t>(i));
    return folded;
}

std::string TextOf(i64 v) {
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

std::string TextOf(mpz_srcptr z) {
    std::string text(mpz_sizeinbase(z, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, z);
    text.resize(std::strlen(text.c_str()));
    return text;
}

[[noreturn]] void ThrowSpecialCast() {
    throw Base::ArgumentOutOfRangeException(ResourceManager::GetMessage("ArgOutRang_InvalidSpecialValueCast"),
                                            "value");
}

// An integer read from text: a machine integer when it fits, else a GMP one.
struct ParsedInteger {
    bool small = true;
    i64 value = 0;
    mpz_class big;
};

[[noreturn]] void ThrowInvalidChar() {
    throw Base::ArithmeticException(ResourceManager::GetMessage("Arith_InvalidChar", "value"));
}

void CheckAlphabet(std::string_view digits, int radix) {
    if (digits.empty()) {
        throw Base::ArgumentNullException(ResourceManager::GetMessage("ArgNull_ParamCantNull", "digits"),
                                          "digits");
    }
    if (radix < 2 || static_cast<std::size_t>(radix) > digits.size()) {
        throw Base::ArgumentOutOfRangeException(
            ResourceManager::GetMessage("ArgOutRang_ParamMustInRange",
                                        "radix (" + std::to_string(radix) + ")", "2",
                                        "digits.Length (" + std::to_string(digits.size()) + ")"),
            "radix");
    }
    if (digits == kDecimalDigits) return;
    bool seen[256] = {};
    for (const char c : digits) {
        const auto index = static_cast<unsigned char>(c);
        if (seen[index]) {
            throw ArgumentDoubleException(
                ResourceManager::GetMessage("ArgDbl_CantContainsDuplicates", "digits"));
        }
        seen[index] = true;
    }
}

// A signed integer over a digit alphabet (a digit's value is its index). The alphabet has been checked,
// so the radix lies between 2 and 256.
ParsedInteger ParseInteger(std::string_view text, std::string_view digits, int radix) {
    if (text.empty()) {
        throw Base::ArgumentNullException(ResourceManager::GetMessage("ArgNull_ParamCantNull", "value"),
                                          "value");
    }
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) ThrowInvalidChar();
    ParsedInteger result;
    const bool decimal = radix == 10 && digits == kDecimalDigits;
    if (decimal && text.size() <= 18) {
        i64 v = 0;
        for (const char c : text) {
            if (c < '0' || c > '9') ThrowInvalidChar();
            v = v * 10 + (c - '0');
        }
        result.value = negative ? -v : v;
        return result;
    }
    std::int16_t valueOf[256];
    std::fill(std::begin(valueOf), std::end(valueOf), std::int16_t{-1});
    for (std::size_t i = 0; i < digits.size(); ++i)
        valueOf[static_cast<unsigned char>(digits[i])] = static_cast<std::int16_t>(i);
    // Digit values, most significant first, without the leading zeros GMP's conversion must not see.
    std::vector<unsigned char> values;
    values.reserve(text.size());
    for (const char c : text) {
        const int v = valueOf[static_cast<unsigned char>(c)];
        if (v < 0) ThrowInvalidChar();
        if (v >= radix) {
            throw Base::ArgumentOutOfRangeException(
                ResourceManager::GetMessage("ArgOutRang_OnlyContainsCharsInRange", "value", "0",
                                            "radix (" + std::to_string(radix) + ")", "digits"),
                "value");
        }
        if (v != 0 || !values.empty()) values.push_back(static_cast<unsigned char>(v));
    }
    result.small = false;
    if (values.empty()) return result;
    // mpn_set_str takes any radix up to 256 and is subquadratic, so a long text in an alphabet of our
    // own costs no more than a decimal one. It needs room for the largest number of that many digits
    // plus one limb.
    const std::size_t bitsPerDigit = std::bit_width(static_cast<unsigned>(radix - 1));
    const auto limbs = static_cast<mp_size_t>(values.size() * bitsPerDigit / GMP_NUMB_BITS + 2);
    mpz_ptr z = result.big.get_mpz_t();
    const mp_size_t used = mpn_set_str(mpz_limbs_write(z, limbs), values.data(), values.size(), radix);
    mpz_limbs_finish(z, negative ? -used : used);
    return result;
}

}  // namespace

// The arithmetic kernels. Each takes finite operands (no special tag, non-zero denominators); the
// special-value rules are applied by the operators before they get here.
struct BigRational::Impl {
    struct View {
        __mpz_struct num;
        __mpz_struct den;
        mp_limb_t numLimb;
        mp_limb_t denLimb;
    };

    static mpz_srcptr Num(const BigRational& x, View& v) {
        return x._big ? &x._b.num : ReadOnly(v.num, v.numLimb, x._s.num);
    }
    static mpz_srcptr Den(const BigRational& x, View& v) {
        return x._big ? &x._b.den : ReadOnly(v.den, v.denLimb, x._s.den);
    }

    static BigRational Small(i64 num, i64 den) {
        BigRational r;
        r._s = {num, den};
        return r;
    }
    static BigRational Special(SpecialValues tag, i64 num) {
        BigRational r = Small(num, 1);
        r._special = tag;
        return r;
    }
    // A GMP-form value 0/0, to be written into.
    static BigRational Large() {
        BigRational r;
        mpz_init(&r._b.num);
        mpz_init(&r._b.den);
        r._big = true;
        return r;
    }
    static void Release(BigRational& x) {
        if (!x._big) return;
        mpz_clear(&x._b.num);
        mpz_clear(&x._b.den);
        x._big = false;
        x._s = {0, 0};
    }
    static void Promote(BigRational& x) {
        if (x._big) return;
        const SmallPair s = x._s;
        mpz_init_set_si(&x._b.num, s.num);
        mpz_init_set_si(&x._b.den, s.den);
        x._big = true;
    }
    // Back to machine integers when both parts fit, so that the common case stays cheap.
    static void Demote(BigRational& x) {
        if (!x._big || !mpz_fits_slong_p(&x._b.num) || !mpz_fits_slong_p(&x._b.den)) return;
        const i64 num = mpz_get_si(&x._b.num);
        const i64 den = mpz_get_si(&x._b.den);
        Release(x);
        x._s = {num, den};
    }
    static BigRational FromParts(mpz_srcptr num, mpz_srcptr den) {
        if (mpz_fits_slong_p(num) && mpz_fits_slong_p(den)) return Small(mpz_get_si(num), mpz_get_si(den));
        BigRational r = Large();
        mpz_set(&r._b.num, num);
        mpz_set(&r._b.den, den);
        return r;
    }
    static BigRational FromParsed(const ParsedInteger& num, const ParsedInteger& den) {
        if (num.small && den.small) return Small(num.value, den.value);
        mpz_class n = num.big;
        mpz_class d = den.big;
        if (num.small) n = static_cast<long>(num.value);
        if (den.small) d = static_cast<long>(den.value);
        return FromParts(n.get_mpz_t(), d.get_mpz_t());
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

    // (a.num * b.den + b.num * a.den) / (a.den * b.den), or with - for a difference.
    template <bool Difference>
    static BigRational Sum(const BigRational& a, const BigRational& b) {
        if (!a._big && !b._big) {
            i64 t1, t2, n, d;
            const bool overflow =
                __builtin_mul_overflow(a._s.num, b._s.den, &t1) ||
                __builtin_mul_overflow(b._s.num, a._s.den, &t2) ||
                (Difference ? __builtin_sub_overflow(t1, t2, &n) : __builtin_add_overflow(t1, t2, &n)) ||
                __builtin_mul_overflow(a._s.den, b._s.den, &d);
            if (!overflow) return Small(n, d);
        }
        View va, vb;
        BigRational r = Large();
        mpz_mul(&r._b.num, Num(a, va), Den(b, vb));
        if constexpr (Difference) {
            mpz_submul(&r._b.num, Num(b, vb), Den(a, va));
        } else {
            mpz_addmul(&r._b.num, Num(b, vb), Den(a, va));
        }
        mpz_mul(&r._b.den, Den(a, va), Den(b, vb));
        Demote(r);
        return r;
    }

    // (a.num * b.num) / (a.den * b.den); for a quotient b's parts change places (b is then not zero).
    template <bool Quotient>
    static BigRational Product(const BigRational& a, const BigRational& b) {
        if (!a._big && !b._big) {
            const i64 bn = Quotient ? b._s.den : b._s.num;
            const i64 bd = Quotient ? b._s.num : b._s.den;
            i64 n, d;
            if (!__builtin_mul_overflow(a._s.num, bn, &n) && !__builtin_mul_overflow(a._s.den, bd, &d)) {
                return Small(n, d);
            }
        }
        View va, vb;
        BigRational r = Large();
        mpz_mul(&r._b.num, Num(a, va), Quotient ? Den(b, vb) : Num(b, vb));
        mpz_mul(&r._b.den, Den(a, va), Quotient ? Num(b, vb) : Den(b, vb));
        Demote(r);
        return r;
    }

    // b is not zero.
    static BigRational Mod(const BigRational& a, const BigRational& b) {
        if (!a._big && !b._big) {
            i64 x, y, d;
            if (!__builtin_mul_overflow(a._s.num, b._s.den, &x) &&
                !__builtin_mul_overflow(a._s.den, b._s.num, &y) &&
                !__builtin_mul_overflow(a._s.den, b._s.den, &d)) {
                // INT64_MIN % -1 traps on the machine, though the remainder is simply 0.
                return Small(y == -1 ? 0 : x % y, d);
            }
        }
        View va, vb;
        mpz_class x, y;
        mpz_mul(x.get_mpz_t(), Num(a, va), Den(b, vb));
        mpz_mul(y.get_mpz_t(), Den(a, va), Num(b, vb));
        BigRational r = Large();
        mpz_tdiv_r(&r._b.num, x.get_mpz_t(), y.get_mpz_t());
        mpz_mul(&r._b.den, Den(a, va), Den(b, vb));
        Demote(r);
        return r;
    }

    static BigRational Negate(const BigRational& a) {
        if (!a._big && a._s.num != INT64_MIN) return Small(-a._s.num, a._s.den);
        View va;
        BigRational r = Large();
        mpz_neg(&r._b.num, Num(a, va));
        mpz_set(&r._b.den, Den(a, va));
        Demote(r);
        return r;
    }

    // num + sign * den over den.
    static BigRational Step(const BigRational& a, int sign) {
        if (!a._big) {
            i64 n;
            if (!(sign > 0 ? __builtin_add_overflow(a._s.num, a._s.den, &n)
                           : __builtin_sub_overflow(a._s.num, a._s.den, &n))) {
                return Small(n, a._s.den);
            }
        }
        View va;
        BigRational r = Large();
        if (sign > 0) {
            mpz_add(&r._b.num, Num(a, va), Den(a, va));
        } else {
            mpz_sub(&r._b.num, Num(a, va), Den(a, va));
        }
        mpz_set(&r._b.den, Den(a, va));
        Demote(r);
        return r;
    }

    // Sign of a - b, right for denominators of either sign.
    static int Compare(const BigRational& a, const BigRational& b) {
        const bool flip = (DenSign(a) < 0) != (DenSign(b) < 0);
        int c;
        if (!a._big && !b._big) {
            const i128 x = static_cast<i128>(a._s.num) * b._s.den;
            const i128 y = static_cast<i128>(b._s.num) * a._s.den;
            c = (x > y) - (x < y);
        } else {
            View va, vb;
            mpz_class x, y;
            mpz_mul(x.get_mpz_t(), Num(a, va), Den(b, vb));
            mpz_mul(y.get_mpz_t(), Num(b, vb), Den(a, va));
            c = mpz_cmp(x.get_mpz_t(), y.get_mpz_t());
            c = (c > 0) - (c < 0);
        }
        return flip ? -c : c;
    }

    static bool Equal(const BigRational& a, const BigRational& b) {
        if (!a._big && !b._big) {
            if (a._s.den == b._s.den) return a._s.num == b._s.num;
            return static_cast<i128>(a._s.num) * b._s.den == static_cast<i128>(b._s.num) * a._s.den;
        }
        View va, vb;
        if (mpz_cmp(Den(a, va), Den(b, vb)) == 0) return mpz_cmp(Num(a, va), Num(b, vb)) == 0;
        mpz_class x, y;
        mpz_mul(x.get_mpz_t(), Num(a, va), Den(b, vb));
        mpz_mul(y.get_mpz_t(), Num(b, vb), Den(a, va));
        return mpz_cmp(x.get_mpz_t(), y.get_mpz_t()) == 0;
    }

    // numerator * 10^places / denominator, truncated toward zero.
    static void TruncatedNumerator(const BigRational& a, unsigned places, bool& small, i64& value,
                                   mpz_class& big) {
        if (!a._big && places <= 18) {
            i64 scaled;
            if (!__builtin_mul_overflow(a._s.num, kPow10[places], &scaled) &&
                !(scaled == INT64_MIN && a._s.den == -1)) {
                small = true;
                value = scaled / a._s.den;
                return;
            }
        }
        View va;
        small = false;
        mpz_ui_pow_ui(big.get_mpz_t(), 10, places);
        mpz_mul(big.get_mpz_t(), big.get_mpz_t(), Num(a, va));
        mpz_tdiv_q(big.get_mpz_t(), big.get_mpz_t(), Den(a, va));
    }

    static BigRational Truncate(const BigRational& a, unsigned places) {
        bool small;
        i64 value;
        mpz_class big;
        TruncatedNumerator(a, places, small, value, big);
        if (small) return Small(value, kPow10[places]);
        mpz_class den;
        mpz_ui_pow_ui(den.get_mpz_t(), 10, places);
        return FromParts(big.get_mpz_t(), den.get_mpz_t());
    }

    // Round half away from zero, as an integer.
    static mpz_class Rounded(const BigRational& a) {
        View va;
        mpz_class q, r;
        mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), Num(a, va), Den(a, va));
        // |fraction| >= 1/2 exactly when 2 |remainder| >= |denominator|.
        mpz_mul_2exp(r.get_mpz_t(), r.get_mpz_t(), 1);
        if (mpz_cmpabs(r.get_mpz_t(), Den(a, va)) >= 0) {
            if (a.IsNegative()) {
                mpz_sub_ui(q.get_mpz_t(), q.get_mpz_t(), 1);
            } else {
                mpz_add_ui(q.get_mpz_t(), q.get_mpz_t(), 1);
            }
        }
        return q;
    }

    static BigRational FromFloating(double value, const std::string& text) {
        if (std::isnan(value)) return NaN();
        if (std::isinf(value)) return value > 0 ? PositiveInfinity() : NegativeInfinity();
        const std::size_t point = text.find('.');
        const long k = point == std::string::npos ? -1 : static_cast<long>(point);
        const long length = static_cast<long>(text.size());
        const long places = length - k - 1;
        // A tenth of the last printed place, away from zero, so that truncating keeps the printed digits.
        const double nudge = 1.0 / std::pow(10.0, static_cast<double>(length - k));
        const double x = value < 0 ? value - nudge : value + nudge;

        const u64 bits = std::bit_cast<u64>(x);
        long e = static_cast<long>((bits >> 52) & 0x7FF);
        u64 m = bits & ((u64{1} << 52) - 1);
        if (e != 0) {
            m |= u64{1} << 52;
        } else {
            e = 1;
        }
        mpz_class num, den;
        mpz_set_ui(num.get_mpz_t(), m);
        if (e > 1022) {
            mpz_mul_2exp(num.get_mpz_t(), num.get_mpz_t(), static_cast<mp_bitcnt_t>(e - 1023));
            mpz_set_ui(den.get_mpz_t(), 1);
            mpz_mul_2exp(den.get_mpz_t(), den.get_mpz_t(), 52);
        } else {
            mpz_set_ui(den.get_mpz_t(), 1);
            mpz_mul_2exp(den.get_mpz_t(), den.get_mpz_t(), static_cast<mp_bitcnt_t>(1075 - e));
        }
        if (bits >> 63) mpz_neg(num.get_mpz_t(), num.get_mpz_t());
        mpz_class scale;
        mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(places));
        mpz_mul(num.get_mpz_t(), num.get_mpz_t(), scale.get_mpz_t());
        mpz_tdiv_q(num.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
        return FromParts(num.get_mpz_t(), scale.get_mpz_t());
    }

    // Decimal number text: group separators removed, split at the first decimal separator.
    static BigRational ParseDecimal(std::string_view value, std::string_view digits, int radix,
                                    const Base::Culture& culture) {
        std::string text = Base::StringUtil::ReplaceAll(value, culture.NumberGroupSeparator(), "");
        const std::string_view trimmed = Base::StringUtil::Trim(text);
        std::string_view integerPart = trimmed;
        std::string_view fractionPart;
        const std::string& separator = culture.NumberDecimalSeparator();
        if (!separator.empty()) {
            const std::size_t at = trimmed.find(separator);
            if (at != std::string_view::npos) {
                integerPart = trimmed.substr(0, at);
                fractionPart = trimmed.substr(at + separator.size());
            }
        }
        const std::string joined = std::string(integerPart) + std::string(fractionPart);
        if (joined.empty()) ThrowInvalidChar();
        const ParsedInteger num = ParseInteger(joined, digits, radix);
        ParsedInteger den;
        if (radix == 10 && fractionPart.size() <= 18) {
            den.value = kPow10[fractionPart.size()];
        } else {
            den.small = false;
            mpz_ui_pow_ui(den.big.get_mpz_t(), static_cast<unsigned long>(radix),
                          static_cast<unsigned long>(fractionPart.size()));
        }
        return FromParsed(num, den);
    }

    // arctan(1/q) * 10^m by its series, evaluated from the last term back.
    static mpz_class ScaledArcTan(unsigned long q, unsigned long m) {
        const unsigned long q2 = q * q;
        u64 degree = 0;
        const double target = static_cast<double>(m) * 2.302585092994046;
        while (!(std::log(2.0 * static_cast<double>(degree) + 3.0) +
                     (static_cast<double>(degree) + 1.0) * std::log10(static_cast<double>(q2)) >
                 target)) {
            ++degree;
        }
        mpz_class t;
        mpz_ui_pow_ui(t.get_mpz_t(), 10, m);
        mpz_class s, term;
        mpz_tdiv_q_ui(s.get_mpz_t(), t.get_mpz_t(), 2 * degree + 1);
        for (u64 i = 0; i < degree; ++i) {
            mpz_tdiv_q_ui(term.get_mpz_t(), t.get_mpz_t(), 2 * degree - 2 * i - 1);
            mpz_tdiv_q_ui(s.get_mpz_t(), s.get_mpz_t(), q2);
            mpz_sub(s.get_mpz_t(), term.get_mpz_t(), s.get_mpz_t());
        }
        mpz_tdiv_q_ui(s.get_mpz_t(), s.get_mpz_t(), q);
        return s;
    }
};

// ---- lifetime ----

BigRational::BigRational() noexcept : _s{0, 0} {}

BigRational::BigRational(const BigRational& value)
    : INumber(value), _special(value._special), _big(value._big) {
    if (_big) {
        mpz_init_set(&_b.num, &value._b.num);
        mpz_init_set(&_b.den, &value._b.den);
    } else {
        _s = value._s;
    }
}

BigRational::BigRational(BigRational&& value) noexcept
    : INumber(value), _special(value._special), _big(value._big) {
    if (_big) {
        _b = value._b;
        value._big = false;
    } else {
        _s = value._s;
    }
    value._s = {0, 0};
    value._special = SpecialValues::None;
}

BigRational& BigRational::operator=(const BigRational& value) {
    if (this == &value) return *this;
    if (value._big) {
        if (_big) {
            mpz_set(&_b.num, &value._b.num);
            mpz_set(&_b.den, &value._b.den);
        } else {
            mpz_init_set(&_b.num, &value._b.num);
            mpz_init_set(&_b.den, &value._b.den);
            _big = true;
        }
    } else {
        Impl::Release(*this);
        _s = value._s;
    }
    _special = value._special;
    return *this;
}

BigRational& BigRational::operator=(BigRational&& value) noexcept {
    if (this == &value) return *this;
    Impl::Release(*this);
    _special = value._special;
    _big = value._big;
    if (_big) {
        _b = value._b;
        value._big = false;
    } else {
        _s = value._s;
    }
    value._s = {0, 0};
    value._special = SpecialValues::None;
    return *this;
}

BigRational::~BigRational() {
    Impl::Release(*this);
}

// ---- construction ----

BigRational::BigRational(const BigInteger& numerator, const BigInteger& denominator)
    : BigRational(Impl::FromParts(numerator.get_mpz_t(), denominator.get_mpz_t())) {}

BigRational::BigRational(const BigInteger& whole, const BigInteger& numerator, const BigInteger& denominator)
    : BigRational(BigInteger(numerator + denominator * whole), denominator) {}

BigRational::BigRational(const BigInteger& value) : BigRational(value, BigInteger(1)) {}

void BigRational::InitWide(std::uint64_t numeratorBits, bool numeratorUnsigned, std::uint64_t denominatorBits,
                           bool denominatorUnsigned) noexcept {
    Impl::Release(*this);
    mpz_init(&_b.num);
    mpz_init(&_b.den);
    _big = true;
    if (numeratorUnsigned) {
        mpz_set_ui(&_b.num, numeratorBits);
    } else {
        mpz_set_si(&_b.num, static_cast<long>(numeratorBits));
    }
    if (denominatorUnsigned) {
        mpz_set_ui(&_b.den, denominatorBits);
    } else {
        mpz_set_si(&_b.den, static_cast<long>(denominatorBits));
    }
    Impl::Demote(*this);
}

// The floating constructors cut at the decimals of the invariant text: the same digits as any culture's
// text, without depending on the form of its decimal separator.
BigRational::BigRational(float value)
    : BigRational(Impl::FromFloating(static_cast<double>(value),
                                     Base::NumberText::FormatFloat(value, Base::Culture::Invariant()))) {}

BigRational::BigRational(double value)
    : BigRational(
          Impl::FromFloating(value, Base::NumberText::FormatDouble(value, Base::Culture::Invariant()))) {}

BigRational::BigRational(const Base::Decimal& value) : BigRational() {
    const u64 low = (static_cast<u64>(value.Mid()) << 32) | value.Low();
    if (value.High() == 0 && low <= static_cast<u64>(INT64_MAX) && value.Scale() <= 18) {
        _s = {FromSignMagnitude(value.IsNegative(), low), kPow10[value.Scale()]};
        return;
    }
    const std::uint32_t words[3] = {value.Low(), value.Mid(), value.High()};
    mpz_class num, den;
    mpz_import(num.get_mpz_t(), 3, -1, sizeof(std::uint32_t), 0, 0, words);
    if (value.IsNegative()) mpz_neg(num.get_mpz_t(), num.get_mpz_t());
    mpz_ui_pow_ui(den.get_mpz_t(), 10, static_cast<unsigned long>(value.Scale()));
    *this = Impl::FromParts(num.get_mpz_t(), den.get_mpz_t());
}

const BigRational& BigRational::NaN() {
    static const BigRational value = Impl::Special(SpecialValues::NaN, 0);
    return value;
}

const BigRational& BigRational::NegativeInfinity() {
    static const BigRational value = Impl::Special(SpecialValues::NegativeInfinity, -1);
    return value;
}

const BigRational& BigRational::PositiveInfinity() {
    static const BigRational value = Impl::Special(SpecialValues::PositiveInfinity, 1);
    return value;
}

const BigRational& BigRational::Zero() {
    static const BigRational value = Impl::Small(0, 1);
    return value;
}

// ---- parts and properties ----

BigInteger BigRational::Numerator() const {
    BigInteger out;
    if (_big) {
        mpz_set(out.get_mpz_t(), &_b.num);
    } else {
        mpz_set_si(out.get_mpz_t(), _s.num);
    }
    return out;
}

BigInteger BigRational::Denominator() const {
    BigInteger out;
    if (_big) {
        mpz_set(out.get_mpz_t(), &_b.den);
    } else {
        mpz_set_si(out.get_mpz_t(), _s.den);
    }
    return out;
}

void BigRational::SetNumerator(const BigInteger& value) {
    Impl::Promote(*this);
    mpz_set(&_b.num, value.get_mpz_t());
    _special = SpecialValues::None;
    Impl::Demote(*this);
}

void BigRational::SetDenominator(const BigInteger& value) {
    Impl::Promote(*this);
    mpz_set(&_b.den, value.get_mpz_t());
    Impl::Demote(*this);
}

SpecialValues BigRational::SpecialValue() const {
    return Impl::DenIsZero(*this) ? SpecialValues::NaN : _special;
}

bool BigRational::IsNan() const {
    return SpecialValue() == SpecialValues::NaN;
}

bool BigRational::IsZero() const {
    return Impl::IsFiniteZero(*this);
}

bool BigRational::IsNegative() const {
    const SpecialValues special = SpecialValue();
    if (special != SpecialValues::None) return special == SpecialValues::NegativeInfinity;
    const int num = Impl::NumSign(*this);
    return num != 0 && (num < 0) != (Impl::DenSign(*this) < 0);
}

bool BigRational::IsPositive() const {
    const SpecialValues special = SpecialValue();
    if (special != SpecialValues::None) return special == SpecialValues::PositiveInfinity;
    return Impl::NumSign(*this) != 0 && !IsNegative();
}

bool BigRational::IsInDomain(const DomainSet& domainSet) const {
    return domainSet.Set() >= DomainSets::Rational;
}

// ---- conversions ----

BigRational::operator double() const {
    const Base::Culture& culture = Base::Culture::Current();
    return Base::NumberText::ParseDouble(ToDecimalString(13, &culture), culture);
}

BigRational::operator BigInteger() const {
    if (SpecialValue() != SpecialValues::None) ThrowSpecialCast();
    return Impl::Rounded(*this);
}

BigInteger BigRational::ToBigInt(const BigRational& value) {
    if (value.SpecialValue() != SpecialValues::None) ThrowSpecialCast();
    Impl::View v;
    BigInteger out;
    mpz_tdiv_q(out.get_mpz_t(), Impl::Num(value, v), Impl::Den(value, v));
    return out;
}

// ---- operators ----

namespace {

const BigRational& Infinity(bool positive) {
    return positive ? BigRational::PositiveInfinity() : BigRational::NegativeInfinity();
}

}  // namespace

BigRational operator+(const BigRational& a, const BigRational& b) {
    const SpecialValues sa = a.SpecialValue();
    const SpecialValues sb = b.SpecialValue();
    if (sa == SpecialValues::None && sb == SpecialValues::None) return BigRational::Impl::Sum<false>(a, b);
    if (sa == SpecialValues::NaN || sb == SpecialValues::NaN) return BigRational::NaN();
    if (sa == SpecialValues::None) return Infinity(sb == SpecialValues::PositiveInfinity);
    if (sb == SpecialValues::None || sb == sa) return Infinity(sa == SpecialValues::PositiveInfinity);
    return BigRational::NaN();
}

BigRational operator-(const BigRational& a, const BigRational& b) {
    const SpecialValues sa = a.SpecialValue();
    const SpecialValues sb = b.SpecialValue();
    if (sa == SpecialValues::None && sb == SpecialValues::None) return BigRational::Impl::Sum<true>(a, b);
    if (sa == SpecialValues::NaN || sb == SpecialValues::NaN) return BigRational::NaN();
    if (sa == SpecialValues::None) return Infinity(sb == SpecialValues::NegativeInfinity);
    if (sb == sa) return BigRational::NaN();
    return Infinity(sa == SpecialValues::PositiveInfinity);
}

BigRational operator*(const BigRational& a, const BigRational& b) {
    const SpecialValues sa = a.SpecialValue();
    const SpecialValues sb = b.SpecialValue();
    if (sa == SpecialValues::None && sb == SpecialValues::None)
        return BigRational::Impl::Product<false>(a, b);
    if (sa == SpecialValues::NaN || sb == SpecialValues::NaN) return BigRational::NaN();
    const bool infinityPositive = (sa != SpecialValues::None ? sa : sb) == SpecialValues::PositiveInfinity;
    const BigRational& other = sa != SpecialValues::None ? b : a;
    if (other.IsZero()) return BigRational::Zero();
    return Infinity(other < BigRational::Zero() ? !infinityPositive : infinityPositive);
}

BigRational operator/(const BigRational& a, const BigRational& b) {
    const SpecialValues sa = a.SpecialValue();
    const SpecialValues sb = b.SpecialValue();
    if (sa == SpecialValues::None && sb == SpecialValues::None) {
        if (BigRational::Impl::NumSign(b) == 0) return BigRational::NaN();
        return BigRational::Impl::Product<true>(a, b);
    }
    if (sa == SpecialValues::NaN || sb == SpecialValues::NaN) return BigRational::NaN();
    if (sa != SpecialValues::None) {
        if (sb != SpecialValues::None || b.IsZero()) return BigRational::NaN();
        const bool positive = sa == SpecialValues::PositiveInfinity;
        return Infinity(b < BigRational::Zero() ? !positive : positive);
    }
    return BigRational::Zero();
}

BigRational operator%(const BigRational& a, const BigRational& b) {
    const SpecialValues sa = a.SpecialValue();
    const SpecialValues sb = b.SpecialValue();
    if (sa == SpecialValues::None && sb == SpecialValues::None) {
        if (BigRational::Impl::NumSign(b) == 0) return BigRational::NaN();
        return BigRational::Impl::Mod(a, b);
    }
    if (sa != SpecialValues::None || sb == SpecialValues::NaN) return BigRational::NaN();
    return a;
}

BigRational BigRational::operator-() const {
    switch (SpecialValue()) {
        case SpecialValues::None:
            return Impl::Negate(*this);
        case SpecialValues::PositiveInfinity:
            return NegativeInfinity();
        case SpecialValues::NegativeInfinity:
            return PositiveInfinity();
        default:
            return NaN();
    }
}

BigRational& BigRational::operator++() {
    if (SpecialValue() == SpecialValues::None) *this = Impl::Step(*this, 1);
    return *this;
}

BigRational& BigRational::operator--() {
    if (SpecialValue() == SpecialValues::None) *this = Impl::Step(*this, -1);
    return *this;
}

BigRational BigRational::operator++(int) {
    BigRational old = *this;
    ++*this;
    return old;
}

BigRational BigRational::operator--(int) {
    BigRational old = *this;
    --*this;
    return old;
}

bool operator==(const BigRational& a, const BigRational& b) {
    const SpecialValues sa = a.SpecialValue();
    const SpecialValues sb = b.SpecialValue();
    if (sa == SpecialValues::NaN || sb == SpecialValues::NaN) return false;
    if (sa != SpecialValues::None || sb != SpecialValues::None) return sa == sb;
    return BigRational::Impl::Equal(a, b);
}

bool operator<(const BigRational& a, const BigRational& b) {
    const SpecialValues sa = a.SpecialValue();
    const SpecialValues sb = b.SpecialValue();
    if (sa == SpecialValues::None && sb == SpecialValues::None) return BigRational::Impl::Compare(a, b) < 0;
    if (sa == SpecialValues::NaN || sb == SpecialValues::NaN) return false;
    if (sa == SpecialValues::NegativeInfinity && sb != SpecialValues::NegativeInfinity) return true;
    if (sb == SpecialValues::PositiveInfinity && sa != SpecialValues::PositiveInfinity) return true;
    return false;
}

bool operator>(const BigRational& a, const BigRational& b) {
    return b < a;
}

bool operator<=(const BigRational& a, const BigRational& b) {
    const SpecialValues sa = a.SpecialValue();
    const SpecialValues sb = b.SpecialValue();
    if (sa == SpecialValues::None && sb == SpecialValues::None) return BigRational::Impl::Compare(a, b) <= 0;
    return a == b || a < b;
}

bool operator>=(const BigRational& a, const BigRational& b) {
    return b <= a;
}

int BigRational::CompareTo(const BigRational& other) const {
    if (*this < other) return -1;
    if (*this > other) return 1;
    if (*this == other) return 0;
    const bool thisNan = IsNan();
    const bool otherNan = other.IsNan();
    if (!thisNan) return 1;
    return otherNan ? 0 : -1;
}

int BigRational::CompareTo(const INumber* other) const {
    const auto* rational = dynamic_cast<const BigRational*>(other);
    return rational == nullptr ? 1 : CompareTo(*rational);
}

bool BigRational::Equals(const INumber* other) const {
    const auto* rational = dynamic_cast<const BigRational*>(other);
    return rational != nullptr && *this == *rational;
}

int BigRational::GetHashCode() const {
    if (!_big) return HashOf(_s.num) ^ HashOf(_s.den);
    return HashOf(&_b.num) ^ HashOf(&_b.den);
}

std::size_t BigRational::ValueHash() const {
    switch (SpecialValue()) {
        case SpecialValues::NaN:
            return 0x7FF8000000000000ull;
        case SpecialValues::PositiveInfinity:
            return 0x7FF0000000000000ull;
        case SpecialValues::NegativeInfinity:
            return 0xFFF0000000000000ull;
        default:
            break;
    }
    if (Impl::NumSign(*this) == 0) return 0;
    const bool negative = IsNegative();
    if (!_big) {
        const u64 n = Magnitude(_s.num);
        const u64 d = Magnitude(_s.den);
        const u64 g = std::gcd(n, d);
        return MixHash(n / g, d / g, negative);
    }
    // The reduced pair is the same whichever form the value was in, so both forms hash alike.
    mpz_class n, d, g;
    mpz_abs(n.get_mpz_t(), &_b.num);
    mpz_abs(d.get_mpz_t(), &_b.den);
    mpz_gcd(g.get_mpz_t(), n.get_mpz_t(), d.get_mpz_t());
    mpz_divexact(n.get_mpz_t(), n.get_mpz_t(), g.get_mpz_t());
    mpz_divexact(d.get_mpz_t(), d.get_mpz_t(), g.get_mpz_t());
    return MixHash(FoldLimbs(n.get_mpz_t()), FoldLimbs(d.get_mpz_t()), negative);
}

// ---- named operations ----

namespace {

BigRational Finish(BigRational value, bool simplify) {
    if (simplify) value.Simplify();
    return value;
}

}  // namespace

BigRational BigRational::Add(const BigRational& a, const BigRational& b, bool simplify) {
    return Finish(a + b, simplify);
}
BigRational BigRational::Add(const BigRational& a, const BigInteger& b, bool simplify) {
    return Finish(a + b, simplify);
}
BigRational BigRational::Add(const BigInteger& a, const BigRational& b, bool simplify) {
    return Finish(a + b, simplify);
}
BigRational BigRational::Subtract(const BigRational& a, const BigRational& b, bool simplify) {
    return Finish(a - b, simplify);
}
BigRational BigRational::Subtract(const BigRational& a, const BigInteger& b, bool simplify) {
    return Finish(a - b, simplify);
}
BigRational BigRational::Subtract(const BigInteger& a, const BigRational& b, bool simplify) {
    return Finish(a - b, simplify);
}
BigRational BigRational::Multiply(const BigRational& a, const BigRational& b, bool simplify) {
    return Finish(a * b, simplify);
}
BigRational BigRational::Multiply(const BigRational& a, const BigInteger& b, bool simplify) {
    return Finish(a * b, simplify);
}
BigRational BigRational::Multiply(const BigInteger& a, const BigRational& b, bool simplify) {
    return Finish(a * b, simplify);
}
BigRational BigRational::Divide(const BigRational& a, const BigRational& b, bool simplify) {
    return Finish(a / b, simplify);
}
BigRational BigRational::Divide(const BigRational& a, const BigInteger& b, bool simplify) {
    return Finish(a / b, simplify);
}
BigRational BigRational::Divide(const BigInteger& a, const BigRational& b, bool simplify) {
    return Finish(a / b, simplify);
}
BigRational BigRational::Mod(const BigRational& a, const BigRational& b, bool simplify) {
    return Finish(a % b, simplify);
}
BigRational BigRational::Negate(const BigRational& value, bool simplify) {
    return Finish(-value, simplify);
}

BigRational BigRational::Abs(const BigRational& value, bool simplify) {
    switch (value.SpecialValue()) {
        case SpecialValues::NaN:
            return NaN();
        case SpecialValues::PositiveInfinity:
        case SpecialValues::NegativeInfinity:
            return PositiveInfinity();
        default:
            break;
    }
    BigRational result = simplify ? Simplify(value) : value;
    return result.IsNegative() ? -result : result;
}

BigRational BigRational::Reciprocal(const BigRational& value, bool simplify) {
    switch (value.SpecialValue()) {
        case SpecialValues::NaN:
            return NaN();
        case SpecialValues::PositiveInfinity:
        case SpecialValues::NegativeInfinity:
            return Zero();
        default:
            break;
    }
    BigRational result = value;
    if (result._big) {
        mpz_swap(&result._b.num, &result._b.den);
    } else {
        std::swap(result._s.num, result._s.den);
    }
    return Finish(std::move(result), simplify);
}

BigRational BigRational::Pow(const BigRational& baseValue, int exponent, bool simplify) {
    if (exponent == 0) return Impl::Small(1, 1);
    BigRational b = baseValue;
    long long e = exponent;
    if (e < 0) {
        if (baseValue == Zero())
            throw Base::ArgumentException("cannot raise zero to a negative power", "baseValue");
        b = Reciprocal(baseValue, simplify);
        e = -e;
    }
    BigRational result = Impl::Small(1, 1);
    while (e > 1) {
        if (e % 2 == 1) result = result * b;
        b = b * b;
        e >>= 1;
    }
    return Finish(result * b, simplify);
}

BigRational BigRational::Truncate(const BigRational& value, unsigned precision, bool simplify) {
    if (value.SpecialValue() != SpecialValues::None) return value;
    return Finish(Impl::Truncate(value, precision), simplify);
}

BigRational BigRational::Increment(BigRational& value) {
    return ++value;
}

BigRational BigRational::Decrement(BigRational& value) {
    return --value;
}

BigRational& BigRational::Simplify() {
    // A zero denominator is NaN; giving it the denominator 1 would turn NaN into a number.
    if (Impl::DenIsZero(*this)) return *this;
    if (_special != SpecialValues::None || Impl::NumSign(*this) == 0) {
        if (_big) {
            mpz_set_ui(&_b.den, 1);
            Impl::Demote(*this);
        } else {
            _s.den = 1;
        }
        return *this;
    }
    if (!_big) {
        const u64 g = std::gcd(Magnitude(_s.num), Magnitude(_s.den));
        if (g > 1) {
            _s.num = FromSignMagnitude(_s.num < 0, Magnitude(_s.num) / g);
            _s.den = FromSignMagnitude(_s.den < 0, Magnitude(_s.den) / g);
        }
        return *this;
    }
    mpz_class g;
    mpz_gcd(g.get_mpz_t(), &_b.num, &_b.den);
    mpz_divexact(&_b.num, &_b.num, g.get_mpz_t());
    mpz_divexact(&_b.den, &_b.den, g.get_mpz_t());
    Impl::Demote(*this);
    return *this;
}

BigRational BigRational::Simplify(const BigRational& value) {
    BigRational result = value;
    result.Simplify();
    return result;
}

BigRational& BigRational::Negate(bool simplify) {
    *this = -*this;
    if (simplify) Simplify();
    return *this;
}

BigRational BigRational::Sgn(const BigRational& value) {
    if (value.IsNan()) return NaN();
    if (value.IsNegative()) return Impl::Small(-1, 1);
    if (value.IsPositive()) return Impl::Small(1, 1);
    return Impl::Small(0, 1);
}

BigRational BigRational::Round(const BigRational& value) {
    if (value.SpecialValue() != SpecialValues::None) return value;
    const mpz_class rounded = Impl::Rounded(value);
    return Impl::FromParts(rounded.get_mpz_t(), mpz_class(1).get_mpz_t());
}

BigRational BigRational::CalculatePi(unsigned numberOfDigitsRequired, bool simplify) {
    if (numberOfDigitsRequired == 0) return Impl::Small(3, 1);
    const unsigned long guarded = static_cast<unsigned long>(numberOfDigitsRequired) + 8;
    mpz_class a = Impl::ScaledArcTan(5, guarded) * 16;
    mpz_class b = Impl::ScaledArcTan(239, guarded) * 4;
    mpz_class p = a - b;
    mpz_tdiv_q_ui(p.get_mpz_t(), p.get_mpz_t(), 100000000);
    mpz_class den;
    mpz_ui_pow_ui(den.get_mpz_t(), 10, numberOfDigitsRequired);
    return Finish(Impl::FromParts(p.get_mpz_t(), den.get_mpz_t()), simplify);
}

BigRational BigRational::TaylorSin(const BigRational& value, int iterations, bool simplify) {
    BigRational result = Impl::Small(0, 1);
    BigRational term = value;
    const BigRational square = value * value;
    BigInteger factorial = 1;
    bool add = true;
    const long long last = 2LL * iterations + 1;
    for (long long i = 3; i <= last; i += 2) {
        result = add ? result + term / factorial : result - term / factorial;
        add = !add;
        factorial *= static_cast<long>(i);
        factorial *= static_cast<long>(i - 1);
        term = term * square;
    }
    return Finish(std::move(result), simplify);
}

// ---- text ----

std::string BigRational::ToString() const {
    return ToString({}, nullptr);
}

std::string BigRational::ToString(std::string_view /*format*/,
                                  const Base::Culture* /*formatProvider*/) const {
    switch (SpecialValue()) {
        case SpecialValues::NegativeInfinity:
            return "-∞";
        case SpecialValues::PositiveInfinity:
            return "+∞";
        case SpecialValues::NaN:
            return "NaN";
        default:
            break;
    }
    if (!_big) return TextOf(_s.num) + " / " + TextOf(_s.den);
    return TextOf(&_b.num) + " / " + TextOf(&_b.den);
}

std::string BigRational::ToDecimalString(unsigned maxDecimalPlaces) const {
    return ToDecimalString(maxDecimalPlaces, &Base::Culture::Current());
}

std::string BigRational::ToDecimalString(unsigned maxDecimalPlaces, const Base::Culture* culture) const {
    if (culture == nullptr) {
        throw Base::ArgumentNullException(ResourceManager::GetMessage("ArgNull_Param", "culture"), "culture");
    }
    switch (SpecialValue()) {
        case SpecialValues::NegativeInfinity:
            return culture->NegativeInfinitySymbol();
        case SpecialValues::PositiveInfinity:
            return culture->PositiveInfinitySymbol();
        case SpecialValues::NaN:
            return culture->NaNSymbol();
        default:
            break;
    }
    bool small;
    i64 value;
    mpz_class big;
    Impl::TruncatedNumerator(*this, maxDecimalPlaces, small, value, big);
    std::string digits = small ? TextOf(value) : TextOf(big.get_mpz_t());
    if (maxDecimalPlaces == 0) return digits;
    // The sign stands outside the padding, so -1/2 reads -0.50 and not -.50.
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative) digits.erase(0, 1);
    const std::size_t places = maxDecimalPlaces;
    if (digits.size() < places) digits.insert(0, places - digits.size(), '0');
    std::string out = negative ? "-" : "";
    if (digits.size() == places) {
        out += '0';
    } else {
        out.append(digits, 0, digits.size() - places);
    }
    out += culture->NumberDecimalSeparator();
    out.append(digits, digits.size() - places, std::string::npos);
    return out;
}

BigRational BigRational::Parse(std::string_view value, std::string_view digits, int radix,
                               const Base::Culture* culture) {
    if (culture == nullptr) {
        throw Base::ArgumentNullException(ResourceManager::GetMessage("ArgNull_Param", "culture"), "culture");
    }
    if (value.empty()) {
        throw Base::ArgumentNullException(ResourceManager::GetMessage("ArgNull_ParamEmpty", "value"),
                                          "value");
    }
    if (value == culture->NegativeInfinitySymbol()) return NegativeInfinity();
    if (value == culture->PositiveInfinitySymbol()) return PositiveInfinity();
    if (value == culture->NaNSymbol()) return NaN();
    const std::string lower = Base::StringUtil::ToLowerAscii(value);
    if (lower == "∞" || lower == "+∞" || lower == "infinity" || lower == "+infinity")
        return PositiveInfinity();
    if (lower == "-∞" || lower == "-infinity") return NegativeInfinity();
    if (lower == "nan") return NaN();

    CheckAlphabet(digits, radix);
    if (value.find('/') != std::string_view::npos) {
        // Numerator over denominator, so that the text ToString writes reads back.
        std::string compact;
        compact.reserve(value.size());
        for (const char c : value) {
            if (c != ' ' && c != '\t') compact += c;
        }
        const std::size_t slash = compact.find('/');
        const std::string_view text = compact;
        const BigRational numerator = Impl::ParseDecimal(text.substr(0, slash), digits, radix, *culture);
        const BigRational denominator = Impl::ParseDecimal(text.substr(slash + 1), digits, radix, *culture);
        return numerator / denominator;
    }
    return Impl::ParseDecimal(value, digits, radix, *culture);
}

BigRational BigRational::Parse(std::string_view value) {
    return Parse(value, kDecimalDigits, 10, &Base::Culture::Current());
}

std::ostream& operator<<(std::ostream& out, const BigRational& value) {
    return out << value.ToString();
}

}  // namespace Thistle::Numerics
