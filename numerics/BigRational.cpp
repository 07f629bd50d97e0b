// BigRational's lifetime, construction, properties, operators and named operations. The arithmetic
// itself is in BigRationalKernels.cpp, the texts and the parser in BigRationalText.cpp.
#include "numerics/BigRational.h"

#include <gmp.h>

#include <bit>
#include <cmath>
#include <utility>

#include "base/ArgumentException.h"
#include "base/ArgumentOutOfRangeException.h"
#include "numerics/BigIntegerWords.h"
#include "numerics/BigRationalKernels.h"
#include "numerics/DomainSet.h"
#include "numerics/Resources/ResourceManager.h"

namespace Thistle::Numerics {

using Kernels = BigRational::Kernels;
using Resources::ResourceManager;

namespace {

using u64 = std::uint64_t;
using i128 = Kernels::i128;
using u128 = Kernels::u128;

// Both integer conversions end here for NaN and the infinities. A value with a zero denominator
// arrives here too, since SpecialValue reports it as NaN.
[[noreturn]] void ThrowSpecialCast() {
    throw Base::ArgumentOutOfRangeException(ResourceManager::GetMessage("ArgOutRang_InvalidSpecialValueCast"),
                                            "value");
}

// XORs the upper 32 bits into the lower 32 and keeps the lower ones. 5 gives 5; -1, sign-extended
// to 64 one bits, gives 0, the same as 0 itself, so distinct integers may share a hash.
int HashOf(u64 bits) {
    return static_cast<int>(static_cast<std::uint32_t>(bits ^ (bits >> 32)));
}

// The stored integer's hash: a 64-bit value's two halves folded, a longer one's 64-bit words, with a
// mark for the sign. The same whichever form holds the integer.
int HashOf(i128 v) {
    // The cast to a signed 64-bit value comes first so that a negative number is hashed by its
    // two's complement bits, exactly as the mpz_srcptr overload does with GetInt64.
    if (Kernels::FitsI64(v)) return HashOf(static_cast<u64>(static_cast<std::int64_t>(v)));
    const u128 m = Kernels::Magnitude(v);
    // This must stay in step with the mpz_srcptr overload: the same sign constant, XORed with the
    // same 64-bit words of the magnitude. Changing one alone would give an integer different
    // hashes in its two storage forms.
    const u64 folded = (v < 0 ? 0x9E3779B97F4A7C15ull : 0) ^ static_cast<u64>(m) ^ static_cast<u64>(m >> 64);
    return HashOf(folded);
}

int HashOf(mpz_srcptr z) {
    if (BigIntegerWords::FitsInt64(z)) return HashOf(static_cast<u64>(BigIntegerWords::GetInt64(z)));
    u64 folded = mpz_sgn(z) < 0 ? 0x9E3779B97F4A7C15ull : 0;
    const std::size_t words = BigIntegerWords::MagnitudeWords(z);
    // XOR does not depend on the order of the words, so this loop and the one-line fold of the
    // i128 overload agree for magnitudes of up to 128 bits.
    for (std::size_t i = 0; i < words; ++i)
        folded ^= BigIntegerWords::MagnitudeWord(z, i);
    return HashOf(folded);
}

// A 64-bit hash as a size_t: as it is where size_t has 64 bits, its halves folded where it has 32
// (wasm), so that the special values' hashes stay apart.
std::size_t SizeHash(u64 h) {
    // The three constants ValueHash passes in have zeros in their low 32 bits, so a plain cut to
    // 32 bits would turn each into 0. Folded, they become 0x7FF80000, 0x7FF00000 and 0xFFF00000.
    if constexpr (sizeof(std::size_t) < sizeof(u64)) h ^= h >> 32;
    return static_cast<std::size_t>(h);
}

// Only the denominator is multiplied before the XOR, so that 2/3 and 3/2 do not cancel to the same
// number. The sign comes as its own argument because both folds are taken from magnitudes. The
// shift and the last multiplication spread the high bits over the whole word.
std::size_t MixHash(u64 numerator, u64 denominator, bool negative) {
    u64 h = numerator ^ (denominator * 0x9E3779B97F4A7C15ull) ^ (negative ? 0xD6E8FEB86659FD93ull : 0);
    h ^= h >> 29;
    return static_cast<std::size_t>(h * 0xBF58476D1CE4E5B9ull);
}

// The 64-bit words of a magnitude folded into one; a magnitude of one word is that word.
u64 Fold(u128 m) {
    const u64 low = static_cast<u64>(m);
    const u64 high = static_cast<u64>(m >> 64);
    // Equals what the loop in the mpz_srcptr overload yields: its first round turns 0 into the low
    // word, its second rotates that by 7 and XORs the high word. A zero high word must be skipped
    // here, because MagnitudeWords does not count it there.
    return high == 0 ? low : std::rotl(low, 7) ^ high;
}

u64 Fold(mpz_srcptr z) {
    u64 folded = 0;
    const std::size_t words = BigIntegerWords::MagnitudeWords(z);
    for (std::size_t i = 0; i < words; ++i)
        folded = std::rotl(folded, 7) ^ BigIntegerWords::MagnitudeWord(z, i);
    return folded;
}

const BigRational& Infinity(bool positive) {
    return positive ? BigRational::PositiveInfinity() : BigRational::NegativeInfinity();
}

// Since SpecialValue reports a zero denominator as NaN, true also means that both denominators are
// nonzero, which the callers rely on before they enter the finite kernels.
bool BothFinite(const BigRational& a, const BigRational& b) {
    return a.SpecialValue() == SpecialValues::None && b.SpecialValue() == SpecialValues::None;
}

// Takes the value by copy or move, so simplifying it here leaves the caller's operands alone.
BigRational Finish(BigRational value, bool simplify) {
    if (simplify) value.Simplify();
    return value;
}

// Finite operands, and for a quotient a divisor that is not zero: what the reduced kernels take.
bool ReducedApplies(Kernels::Op op, const BigRational& a, const BigRational& b) {
    return BothFinite(a, b) && (op != Kernels::Op::Divide || Kernels::NumSign(b) != 0);
}

BigRational Reduced(Kernels::Op op, const BigRational& a, const BigRational& b) {
    BigRational r;
    Kernels::Reduced(op, r, a, b);
    return r;
}

// x = x op other, reduced when asked; the special values and a zero divisor take the operators' rules.
BigRational& InPlace(BigRational& x, Kernels::Op op, const BigRational& other, bool simplify) {
    // x is both the destination and the first operand, and it may be the same object as other, as
    // in x.Add(x).
    if (simplify && ReducedApplies(op, x, other)) {
        Kernels::Reduced(op, x, x, other);
        return x;
    }
    // Reached when no reduction is wanted, or when an operand is special or the divisor is zero.
    // The compound operators sort out those cases themselves, so none is filtered here.
    switch (op) {
        case Kernels::Op::Add:
            x += other;
            break;
        case Kernels::Op::Subtract:
            x -= other;
            break;
        case Kernels::Op::Multiply:
            x *= other;
            break;
        case Kernels::Op::Divide:
            x /= other;
            break;
    }
    return simplify ? x.Simplify() : x;
}

// arctan(1/q) * 10^m by its series, evaluated from the last term back.
BigInteger ScaledArcTan(unsigned long q, u64 m) {
    // The callers pass 5 and 239, whose squares, 25 and 57121, fit an unsigned long of 32 bits as
    // well.
    const unsigned long q2 = q * q;
    u64 degree = 0;
    const double target = static_cast<double>(m) * 2.302585092994046;
    // Finds the index of the last series term to use by comparing logarithms, so no big number is
    // built for the search. For q = 5 and m = 9 the target is about 20.72; degree 11 gives about
    // 19.99 and degree 12 about 21.47, so the loop stops at 12.
    while (!(std::log(2.0 * static_cast<double>(degree) + 3.0) +
                 (static_cast<double>(degree) + 1.0) * std::log10(static_cast<double>(q2)) >
             target)) {
        ++degree;
    }
    BigInteger t;
    // m may exceed 32 bits, as CalculatePi adds guard digits to a full unsigned count, hence
    // PowUint64 and not a direct GMP call.
    BigIntegerWords::PowUint64(t.get_mpz_t(), 10, m);
    BigInteger s, term;
    BigIntegerWords::DivideUint64(s.get_mpz_t(), t.get_mpz_t(), 2 * degree + 1);
    // Works from the innermost term outward: each round replaces s by t/(odd number) - s/q2, and
    // the subtraction produces the alternating signs. With degree 1, s starts as t/3, becomes t -
    // t/(3*q2), and after the final division by q is t/q - t/(3*q^3). The odd divisor runs down to
    // 1, so the unsigned expression cannot wrap.
    for (u64 i = 0; i < degree; ++i) {
        BigIntegerWords::DivideUint64(term.get_mpz_t(), t.get_mpz_t(), 2 * degree - 2 * i - 1);
        // Each division truncates and loses less than one unit of the scaled value; the guard
        // digits requested by CalculatePi are there to absorb these losses.
        mpz_tdiv_q_ui(s.get_mpz_t(), s.get_mpz_t(), q2);
        mpz_sub(s.get_mpz_t(), term.get_mpz_t(), s.get_mpz_t());
    }
    mpz_tdiv_q_ui(s.get_mpz_t(), s.get_mpz_t(), q);
    return s;
}

}  // namespace

// ---- lifetime ----

BigRational::BigRational() noexcept : _s{0, 0} {}

// _big tells which form holds the parts. The big form needs its own limbs through mpz_init_set;
// copying the structs alone would leave two objects owning the same memory.
BigRational::BigRational(const BigRational& value)
    : INumber(value), _special(value._special), _big(value._big), _reduced(value._reduced) {
    if (_big) {
        mpz_init_set(&_b.num, &value._b.num);
        mpz_init_set(&_b.den, &value._b.den);
    } else {
        _s = value._s;
    }
}

BigRational::BigRational(BigRational&& value) noexcept
    : INumber(value), _special(value._special), _big(value._big), _reduced(value._reduced) {
    if (_big) {
        // Copies only the two mpz structs and so takes over their limbs without allocating, which
        // lets the constructor be noexcept. The source must then stop counting as big, or both
        // objects would own those limbs.
        _b = value._b;
        value._big = false;
    } else {
        _s = value._s;
    }
    // The source ends as 0/0 in the small form, the same state the default constructor makes. This
    // has to come after its parts have been read.
    value._s = {0, 0};
    value._special = SpecialValues::None;
    value._reduced = false;
}

BigRational& BigRational::operator=(const BigRational& value) {
    if (this == &value) return *this;
    if (value._big) {
        // An object already in the big form keeps its initialized integers and only receives new
        // values; mpz_init_set on them would leak their limbs. A small one has no initialized
        // integers yet, so it needs the init calls and the flag.
        if (_big) {
            mpz_set(&_b.num, &value._b.num);
            mpz_set(&_b.den, &value._b.den);
        } else {
            mpz_init_set(&_b.num, &value._b.num);
            mpz_init_set(&_b.den, &value._b.den);
            _big = true;
        }
    } else {
        // The old form has to be released before _s is written. This branch does not set _big
        // itself, so it depends on Release leaving the object in the small form.
        Kernels::Release(*this);
        _s = value._s;
    }
    _special = value._special;
    _reduced = value._reduced;
    return *this;
}

BigRational& BigRational::operator=(BigRational&& value) noexcept {
    // Without this test a self-move would release the very limbs it is about to take over.
    if (this == &value) return *this;
    Kernels::Release(*this);
    _special = value._special;
    _big = value._big;
    _reduced = value._reduced;
    if (_big) {
        _b = value._b;
        value._big = false;
    } else {
        _s = value._s;
    }
    value._s = {0, 0};
    value._special = SpecialValues::None;
    value._reduced = false;
    return *this;
}

BigRational::~BigRational() {
    Kernels::Release(*this);
}

// ---- construction ----

BigRational::BigRational(const BigInteger& numerator, const BigInteger& denominator)
    : BigRational(Kernels::FromParts(numerator.get_mpz_t(), denominator.get_mpz_t())) {}

// Folds the mixed number into one numerator: 2 and 1/3 becomes (1 + 3*2)/3 = 7/3. The sign of
// whole is not carried over to the fraction: -2 and 1/3 becomes (1 - 6)/3 = -5/3.
BigRational::BigRational(const BigInteger& whole, const BigInteger& numerator, const BigInteger& denominator)
    : BigRational(BigInteger(numerator + denominator * whole), denominator) {}

BigRational::BigRational(const BigInteger& value) : BigRational(value, BigInteger(1)) {}

// Any decimal fits inline: 96 bits of digits over at most 10^28.
BigRational::BigRational(const Base::Decimal& value) : BigRational() {
    // Joins the three 32-bit parts into one integer below 2^96, so the signed cast and the
    // negation after it cannot overflow. 12.34 has the digits 1234 and scale 2, and is passed on
    // as 1234 over 100.
    const u128 digits =
        (static_cast<u128>(value.High()) << 64) | (static_cast<u128>(value.Mid()) << 32) | value.Low();
    const i128 num = value.IsNegative() ? -static_cast<i128>(digits) : static_cast<i128>(digits);
    *this = Kernels::Small(num, Kernels::Pow10(static_cast<unsigned>(value.Scale())));
}

// This and the next three constants are built on first use inside the function, so they are ready
// even for initializers of other static objects. Callers get a reference to one shared object.
const BigRational& BigRational::NaN() {
    static const BigRational value = Kernels::Special(SpecialValues::NaN, 0);
    return value;
}

const BigRational& BigRational::NegativeInfinity() {
    static const BigRational value = Kernels::Special(SpecialValues::NegativeInfinity, -1);
    return value;
}

const BigRational& BigRational::PositiveInfinity() {
    static const BigRational value = Kernels::Special(SpecialValues::PositiveInfinity, 1);
    return value;
}

// Stored as 0/1, unlike a default-constructed object, which holds 0/0.
const BigRational& BigRational::Zero() {
    static const BigRational value = Kernels::Small(0, 1);
    return value;
}

// ---- parts and properties ----

BigInteger BigRational::Numerator() const {
    BigInteger out;
    if (_big) {
        mpz_set(out.get_mpz_t(), &_b.num);
    } else {
        Kernels::SetInteger(out, _s.num);
    }
    return out;
}

BigInteger BigRational::Denominator() const {
    BigInteger out;
    if (_big) {
        mpz_set(out.get_mpz_t(), &_b.den);
    } else {
        Kernels::SetInteger(out, _s.den);
    }
    return out;
}

// Promote comes first because mpz_set needs initialized integers to write into. A new numerator
// also clears the special mark, and the pair can no longer be assumed to be in lowest terms.
// Normalize runs last, on the finished pair.
void BigRational::SetNumerator(const BigInteger& value) {
    Kernels::Promote(*this);
    mpz_set(&_b.num, value.get_mpz_t());
    _special = SpecialValues::None;
    _reduced = false;
    Kernels::Normalize(*this);
}

// Leaves _special as it is, unlike SetNumerator, so changing the denominator does not by itself
// make a special value finite.
void BigRational::SetDenominator(const BigInteger& value) {
    Kernels::Promote(*this);
    mpz_set(&_b.den, value.get_mpz_t());
    _reduced = false;
    Kernels::Normalize(*this);
}

// The zero denominator is tested before the mark and wins over it, so an infinity has to be stored
// with a nonzero denominator or it would read as NaN. Other members should ask this method and not
// read _special directly.
SpecialValues BigRational::SpecialValue() const {
    return Kernels::DenIsZero(*this) ? SpecialValues::NaN : _special;
}

bool BigRational::IsNan() const {
    return SpecialValue() == SpecialValues::NaN;
}

bool BigRational::IsZero() const {
    return Kernels::IsFiniteZero(*this);
}

bool BigRational::IsNegative() const {
    const SpecialValues special = SpecialValue();
    if (special != SpecialValues::None) return special == SpecialValues::NegativeInfinity;
    const int num = Kernels::NumSign(*this);
    // The sign may sit in either part, so both are compared: 3/-4 is negative, -3/-4 is not. Zero
    // is excluded first, whatever the sign of its denominator.
    return num != 0 && (num < 0) != (Kernels::DenSign(*this) < 0);
}

bool BigRational::IsPositive() const {
    const SpecialValues special = SpecialValue();
    if (special != SpecialValues::None) return special == SpecialValues::PositiveInfinity;
    return Kernels::NumSign(*this) != 0 && !IsNegative();
}

// Depends on the order of the DomainSets enumerators: Rational and those with larger values
// contain every BigRational. The value itself is not looked at.
bool BigRational::IsInDomain(const DomainSet& domainSet) const {
    return domainSet.Set() >= DomainSets::Rational;
}

// ---- conversions ----

BigRational::operator BigInteger() const {
    if (SpecialValue() != SpecialValues::None) ThrowSpecialCast();
    // This conversion rounds, while ToBigInt cuts off the fraction; the two are not
    // interchangeable.
    return Kernels::Rounded(*this);
}

// Truncates toward zero in both storage forms: 7/2 gives 3 and -7/2 gives -3. The check for
// special values also rules out a zero denominator, so neither division can divide by zero.
BigInteger BigRational::ToBigInt(const BigRational& value) {
    if (value.SpecialValue() != SpecialValues::None) ThrowSpecialCast();
    if (!value._big) {
        BigInteger out;
        Kernels::SetInteger(out, value._s.num / value._s.den);
        return out;
    }
    BigInteger out;
    mpz_tdiv_q(out.get_mpz_t(), &value._b.num, &value._b.den);
    return out;
}

// ---- operators ----

BigRational operator+(const BigRational& a, const BigRational& b) {
    const SpecialValues sa = a.SpecialValue();
    const SpecialValues sb = b.SpecialValue();
    // The template flag selects the inverse operation: NewSum<true> subtracts and NewProduct<true>
    // divides.
    if (sa == SpecialValues::None && sb == SpecialValues::None) return Kernels::NewSum<false>(a, b);
    if (sa == SpecialValues::NaN || sb == SpecialValues::NaN) return BigRational::NaN();
    if (sa == SpecialValues::None) return Infinity(sb == SpecialValues::PositiveInfinity);
    // An infinity absorbs a finite number or an infinity of its own sign. What is left for the
    // last line is the sum of opposite infinities, which is NaN.
    if (sb == SpecialValues::None || sb == sa) return Infinity(sa == SpecialValues::PositiveInfinity);
    return BigRational::NaN();
}

BigRational operator-(const BigRational& a, const BigRational& b) {
    const SpecialValues sa = a.SpecialValue();
    const SpecialValues sb = b.SpecialValue();
    if (sa == SpecialValues::None && sb == SpecialValues::None) return Kernels::NewSum<true>(a, b);
    if (sa == SpecialValues::NaN || sb == SpecialValues::NaN) return BigRational::NaN();
    // Taking an infinity away from a finite number flips its sign, so the test is for
    // NegativeInfinity, the reverse of the one in operator+.
    if (sa == SpecialValues::None) return Infinity(sb == SpecialValues::NegativeInfinity);
    if (sb == sa) return BigRational::NaN();
    return Infinity(sa == SpecialValues::PositiveInfinity);
}

BigRational operator*(const BigRational& a, const BigRational& b) {
    const SpecialValues sa = a.SpecialValue();
    const SpecialValues sb = b.SpecialValue();
    if (sa == SpecialValues::None && sb == SpecialValues::None) return Kernels::NewProduct<false>(a, b);
    if (sa == SpecialValues::NaN || sb == SpecialValues::NaN) return BigRational::NaN();
    // At least one operand is infinite here and neither is NaN. The sign comes from an infinite
    // operand and is flipped if the other one is negative; the comparison with zero works for an
    // infinite other as well, so -infinity times -infinity is positive.
    const bool infinityPositive = (sa != SpecialValues::None ? sa : sb) == SpecialValues::PositiveInfinity;
    const BigRational& other = sa != SpecialValues::None ? b : a;
    // Zero times an infinity is zero here, not NaN as in IEEE floating point.
    if (other.IsZero()) return BigRational::Zero();
    return Infinity(other < BigRational::Zero() ? !infinityPositive : infinityPositive);
}

BigRational operator/(const BigRational& a, const BigRational& b) {
    const SpecialValues sa = a.SpecialValue();
    const SpecialValues sb = b.SpecialValue();
    if (sa == SpecialValues::None && sb == SpecialValues::None) {
        if (Kernels::NumSign(b) == 0) return BigRational::NaN();
        return Kernels::NewProduct<true>(a, b);
    }
    if (sa == SpecialValues::NaN || sb == SpecialValues::NaN) return BigRational::NaN();
    if (sa != SpecialValues::None) {
        // Infinity over infinity and infinity over zero are both NaN. Past this point b is finite
        // and nonzero, so only its sign matters.
        if (sb != SpecialValues::None || b.IsZero()) return BigRational::NaN();
        const bool positive = sa == SpecialValues::PositiveInfinity;
        return Infinity(b < BigRational::Zero() ? !positive : positive);
    }
    // Only a finite a over an infinite b gets here.
    return BigRational::Zero();
}

BigRational operator%(const BigRational& a, const BigRational& b) {
    const SpecialValues sa = a.SpecialValue();
    const SpecialValues sb = b.SpecialValue();
    if (sa == SpecialValues::None && sb == SpecialValues::None) {
        if (Kernels::NumSign(b) == 0) return BigRational::NaN();
        BigRational r;
        Kernels::Mod(r, a, b);
        return r;
    }
    // An infinite dividend has no remainder. A finite one is smaller than an infinite divisor, so
    // it comes back unchanged.
    if (sa != SpecialValues::None || sb == SpecialValues::NaN) return BigRational::NaN();
    return a;
}

BigRational BigRational::operator-() const {
    switch (SpecialValue()) {
        case SpecialValues::None: {
            BigRational r;
            Kernels::Negate(r, *this);
            return r;
        }
        case SpecialValues::PositiveInfinity:
            return NegativeInfinity();
        case SpecialValues::NegativeInfinity:
            return PositiveInfinity();
        default:
            return NaN();
    }
}

BigRational& BigRational::operator+=(const BigRational& b) {
    // The special cases are left to the binary operator, so their rules stand in one place; the
    // finite path writes straight into this object.
    if (!BothFinite(*this, b)) return *this = *this + b;
    Kernels::Sum<false>(*this, *this, b);
    return *this;
}

BigRational& BigRational::operator-=(const BigRational& b) {
    if (!BothFinite(*this, b)) return *this = *this - b;
    Kernels::Sum<true>(*this, *this, b);
    return *this;
}

BigRational& BigRational::operator*=(const BigRational& b) {
    if (!BothFinite(*this, b)) return *this = *this * b;
    Kernels::Product<false>(*this, *this, b);
    return *this;
}

BigRational& BigRational::operator/=(const BigRational& b) {
    // A zero divisor also has to take the binary operator, which returns NaN, because the kernel
    // expects a nonzero one.
    if (!BothFinite(*this, b) || Kernels::NumSign(b) == 0) return *this = *this / b;
    Kernels::Product<true>(*this, *this, b);
    return *this;
}

BigRational& BigRational::operator%=(const BigRational& b) {
    if (!BothFinite(*this, b) || Kernels::NumSign(b) == 0) return *this = *this % b;
    Kernels::Mod(*this, *this, b);
    return *this;
}

BigRational& BigRational::operator++() {
    // NaN and the infinities stay unchanged; the kernel step is for finite values only.
    if (SpecialValue() == SpecialValues::None) Kernels::Step(*this, 1);
    return *this;
}

BigRational& BigRational::operator--() {
    if (SpecialValue() == SpecialValues::None) Kernels::Step(*this, -1);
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

// ---- comparison and hashing ----

bool operator==(const BigRational& a, const BigRational& b) {
    const SpecialValues sa = a.SpecialValue();
    const SpecialValues sb = b.SpecialValue();
    // NaN equals nothing, itself included. Otherwise, if either side is infinite, the two are
    // equal only when both are the same infinity.
    if (sa == SpecialValues::NaN || sb == SpecialValues::NaN) return false;
    if (sa != SpecialValues::None || sb != SpecialValues::None) return sa == sb;
    return Kernels::Equal(a, b);
}

bool operator<(const BigRational& a, const BigRational& b) {
    const SpecialValues sa = a.SpecialValue();
    const SpecialValues sb = b.SpecialValue();
    if (sa == SpecialValues::None && sb == SpecialValues::None) return Kernels::Compare(a, b) < 0;
    if (sa == SpecialValues::NaN || sb == SpecialValues::NaN) return false;
    // -infinity is below everything but itself, and +infinity is above everything but itself; NaN
    // has already been answered with false.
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
    if (sa == SpecialValues::None && sb == SpecialValues::None) return Kernels::Compare(a, b) <= 0;
    // Not written as the negation of b < a, because that would be true for NaN. Finite values need
    // just the one Compare above.
    return a == b || a < b;
}

bool operator>=(const BigRational& a, const BigRational& b) {
    return b <= a;
}

// Gives a total order, unlike the operators. With NaN all three comparisons fail, and the rest
// places it below every other value and level with itself: NaN against 5 gives -1, 5 against NaN
// gives 1, NaN against NaN gives 0, although == says false for that pair.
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
    // The cast yields null both for a null pointer and for another kind of INumber, so either one
    // sorts before this value.
    return rational == nullptr ? 1 : CompareTo(*rational);
}

bool BigRational::Equals(const INumber* other) const {
    const auto* rational = dynamic_cast<const BigRational*>(other);
    return rational != nullptr && *this == *rational;
}

// Hashes the stored parts without reducing them, in contrast to ValueHash. The same pair gives the
// same result in either storage form.
int BigRational::GetHashCode() const {
    if (!_big) return HashOf(_s.num) ^ HashOf(_s.den);
    return HashOf(&_b.num) ^ HashOf(&_b.den);
}

std::size_t BigRational::ValueHash() const {
    switch (SpecialValue()) {
        case SpecialValues::NaN:
            return SizeHash(0x7FF8000000000000ull);
        case SpecialValues::PositiveInfinity:
            return SizeHash(0x7FF0000000000000ull);
        case SpecialValues::NegativeInfinity:
            return SizeHash(0xFFF0000000000000ull);
        default:
            break;
    }
    // Zero is settled before reducing, so 0/1 and 0/-7 both hash to 0.
    if (Kernels::NumSign(*this) == 0) return 0;
    // The reduced pair is the same whichever form the value is in, so both forms hash alike.
    const bool negative = IsNegative();
    const BigRational reduced = Simplify(*this);
    if (!reduced._big) {
        return MixHash(Fold(Kernels::Magnitude(reduced._s.num)), Fold(Kernels::Magnitude(reduced._s.den)),
                       negative);
    }
    return MixHash(Fold(&reduced._b.num), Fold(&reduced._b.den), negative);
}

// ---- named operations ----

BigRational BigRational::Add(const BigRational& a, const BigRational& b, bool simplify) {
    // The reduced kernel computes the lowest-terms result directly. Special operands do not
    // qualify and go through the plain operator, with Finish simplifying afterwards. Subtract,
    // Multiply and Divide follow the same pattern.
    if (simplify && ReducedApplies(Kernels::Op::Add, a, b)) return Reduced(Kernels::Op::Add, a, b);
    return Finish(a + b, simplify);
}
BigRational BigRational::Add(const BigRational& a, const BigInteger& b, bool simplify) {
    return Add(a, BigRational(b), simplify);
}
BigRational BigRational::Add(const BigInteger& a, const BigRational& b, bool simplify) {
    // Swapping the operands is fine for a sum; Subtract and Divide have to keep their order and
    // convert the integer on the left instead.
    return Add(b, BigRational(a), simplify);
}
BigRational BigRational::Subtract(const BigRational& a, const BigRational& b, bool simplify) {
    if (simplify && ReducedApplies(Kernels::Op::Subtract, a, b)) return Reduced(Kernels::Op::Subtract, a, b);
    return Finish(a - b, simplify);
}
BigRational BigRational::Subtract(const BigRational& a, const BigInteger& b, bool simplify) {
    return Subtract(a, BigRational(b), simplify);
}
BigRational BigRational::Subtract(const BigInteger& a, const BigRational& b, bool simplify) {
    return Subtract(BigRational(a), b, simplify);
}
BigRational BigRational::Multiply(const BigRational& a, const BigRational& b, bool simplify) {
    if (simplify && ReducedApplies(Kernels::Op::Multiply, a, b)) return Reduced(Kernels::Op::Multiply, a, b);
    return Finish(a * b, simplify);
}
BigRational BigRational::Multiply(const BigRational& a, const BigInteger& b, bool simplify) {
    return Multiply(a, BigRational(b), simplify);
}
BigRational BigRational::Multiply(const BigInteger& a, const BigRational& b, bool simplify) {
    return Multiply(BigRational(a), b, simplify);
}
BigRational BigRational::Divide(const BigRational& a, const BigRational& b, bool simplify) {
    if (simplify && ReducedApplies(Kernels::Op::Divide, a, b)) return Reduced(Kernels::Op::Divide, a, b);
    return Finish(a / b, simplify);
}
BigRational BigRational::Divide(const BigRational& a, const BigInteger& b, bool simplify) {
    return Divide(a, BigRational(b), simplify);
}
BigRational BigRational::Divide(const BigInteger& a, const BigRational& b, bool simplify) {
    return Divide(BigRational(a), b, simplify);
}
BigRational BigRational::Mod(const BigRational& a, const BigRational& b, bool simplify) {
    // InPlace and the reduced kernels handle four operations and the remainder is not one of them,
    // so it is computed first and simplified after.
    return Finish(a % b, simplify);
}
BigRational BigRational::Negate(const BigRational& value, bool simplify) {
    return Finish(-value, simplify);
}

BigRational& BigRational::Add(const BigRational& other, bool simplify) {
    return InPlace(*this, Kernels::Op::Add, other, simplify);
}

BigRational& BigRational::Subtract(const BigRational& other, bool simplify) {
    return InPlace(*this, Kernels::Op::Subtract, other, simplify);
}

BigRational& BigRational::Multiply(const BigRational& other, bool simplify) {
    return InPlace(*this, Kernels::Op::Multiply, other, simplify);
}

BigRational& BigRational::Divide(const BigRational& other, bool simplify) {
    return InPlace(*this, Kernels::Op::Divide, other, simplify);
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
    // Swapping the parts carries the sign into the denominator: -2/3 becomes 3/-2, which
    // IsNegative still reads correctly because it looks at both parts.
    BigRational result = value;
    if (result._big) {
        mpz_swap(&result._b.num, &result._b.den);
    } else {
        std::swap(result._s.num, result._s.den);
    }
    // In lowest terms either way round, unless the numerator was zero (the result is then NaN).
    result._reduced = value._reduced && Kernels::NumSign(value) != 0;
    return Finish(std::move(result), simplify);
}

BigRational BigRational::Pow(const BigRational& baseValue, int exponent, bool simplify) {
    // Answers 1 for any base, including zero, NaN and the infinities.
    if (exponent == 0) return Kernels::Small(1, 1);
    BigRational b = baseValue;
    // The wider type lets the smallest int be negated without overflow.
    long long e = exponent;
    if (e < 0) {
        if (baseValue == Zero())
            throw Base::ArgumentException("cannot raise zero to a negative power", "baseValue");
        b = Reciprocal(baseValue, simplify);
        e = -e;
    }
    BigRational result = Kernels::Small(1, 1);
    // Square and multiply, with result * b^e staying equal to the wanted power. For 13: result
    // takes b, then e is 6 with b^2, then 3 with b^4, result becomes b^5, and e is 1 with b^8; the
    // multiplication after the loop gives b^13. Stopping at 1 saves a last squaring that nothing
    // would use.
    while (e > 1) {
        if (e % 2 == 1) result *= b;
        b *= b;
        e >>= 1;
    }
    result *= b;
    return Finish(std::move(result), simplify);
}

BigRational BigRational::Truncate(const BigRational& value, unsigned precision, bool simplify) {
    if (value.SpecialValue() != SpecialValues::None) return value;
    return Finish(Kernels::Truncate(value, precision), simplify);
}

// Changes the caller's variable and returns a copy of its new value; Decrement does the same.
BigRational BigRational::Increment(BigRational& value) {
    return ++value;
}

BigRational BigRational::Decrement(BigRational& value) {
    return --value;
}

BigRational& BigRational::Simplify() {
    Kernels::Simplify(*this);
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

// Infinities yield 1 or -1 like finite values, since both sign tests cover them; only zero falls
// through to 0.
BigRational BigRational::Sgn(const BigRational& value) {
    if (value.IsNan()) return NaN();
    if (value.IsNegative()) return Kernels::Small(-1, 1);
    if (value.IsPositive()) return Kernels::Small(1, 1);
    return Kernels::Small(0, 1);
}

BigRational BigRational::Round(const BigRational& value) {
    if (value.SpecialValue() != SpecialValues::None) return value;
    const BigInteger rounded = Kernels::Rounded(value);
    // The temporary 1 lives until the end of the full expression, so its pointer stays valid
    // during the call.
    return Kernels::FromParts(rounded.get_mpz_t(), BigInteger(1).get_mpz_t());
}

BigRational BigRational::CalculatePi(unsigned numberOfDigitsRequired, bool simplify) {
    if (numberOfDigitsRequired == 0) return Kernels::Small(3, 1);
    // Eight guard digits, added in 64 bits so that a large count cannot wrap. The division by
    // 100000000 below removes exactly these eight, so the two numbers must change together.
    const u64 guarded = u64{numberOfDigitsRequired} + 8;
    BigInteger a = ScaledArcTan(5, guarded) * 16;
    BigInteger b = ScaledArcTan(239, guarded) * 4;
    // Uses pi = 16*arctan(1/5) - 4*arctan(1/239), scaled by a power of ten. For 2 digits the scale
    // is 10^10 and p is about 31415926535; dropping the guard digits leaves 314, over 100. The
    // digits are cut, not rounded.
    BigInteger p = a - b;
    mpz_tdiv_q_ui(p.get_mpz_t(), p.get_mpz_t(), 100000000);
    BigInteger den;
    mpz_ui_pow_ui(den.get_mpz_t(), 10, numberOfDigitsRequired);
    return Finish(Kernels::FromParts(p.get_mpz_t(), den.get_mpz_t()), simplify);
}

BigRational BigRational::TaylorSin(const BigRational& value, int iterations, bool simplify) {
    BigRational result = Kernels::Small(0, 1);
    BigRational term = value;
    const BigRational square = value * value;
    BigInteger factorial = 1;
    bool add = true;
    // The loop runs once per term, so iterations is the number of terms and zero or less returns
    // 0. The long long factor keeps the doubling from overflowing an int.
    const long long last = 2LL * iterations + 1;
    for (long long i = 3; i <= last; i += 2) {
        if (add) {
            result += term / factorial;
        } else {
            result -= term / factorial;
        }
        add = !add;
        // Prepares the next term after the current one has been added: factorial goes from 1 to
        // 1*3*2 = 6, then to 6*5*4 = 120, while term gains two powers of value. Three iterations
        // thus give x - x^3/6 + x^5/120.
        BigIntegerWords::MultiplyUint64(factorial.get_mpz_t(), factorial.get_mpz_t(), static_cast<u64>(i));
        BigIntegerWords::MultiplyUint64(factorial.get_mpz_t(), factorial.get_mpz_t(),
                                        static_cast<u64>(i - 1));
        term *= square;
    }
    return Finish(std::move(result), simplify);
}

}  // namespace Thistle::Numerics
