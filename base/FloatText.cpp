#include "base/FloatText.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "base/BitCast.h"

namespace Base {

namespace {

// An unsigned integer of up to 4352 bits in 32-bit limbs, least significant first. Every number below
// fits: a double's exact value times a power of ten (below 2^1200), or up to 800 significant digits
// over a power of ten down to 10^-1125, lined up bit by bit (below 2^3800).
class Big {
public:
    static constexpr int kLimbs = 136;

    Big() = default;
    explicit Big(std::uint64_t v) { Set(v); }
    Big(const Big& o) : size_(o.size_) { std::memcpy(limb_, o.limb_, sizeof(std::uint32_t) * size_); }
    Big& operator=(const Big& o) {
        size_ = o.size_;
        std::memcpy(limb_, o.limb_, sizeof(std::uint32_t) * size_);
        return *this;
    }

    void Set(std::uint64_t v) {
        size_ = 0;
        while (v != 0) {
            limb_[size_++] = std::uint32_t(v);
            v >>= 32;
        }
    }
    bool IsZero() const { return size_ == 0; }
    int BitLength() const { return size_ == 0 ? 0 : size_ * 32 - std::countl_zero(limb_[size_ - 1]); }

    void MulSmall(std::uint32_t m) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t t = std::uint64_t(limb_[i]) * m + carry;
            limb_[i] = std::uint32_t(t);
            carry = t >> 32;
        }
        if (carry != 0) limb_[size_++] = std::uint32_t(carry);
    }
    void AddSmall(std::uint32_t a) {
        std::uint64_t carry = a;
        for (int i = 0; i < size_ && carry != 0; ++i) {
            const std::uint64_t t = std::uint64_t(limb_[i]) + carry;
            limb_[i] = std::uint32_t(t);
            carry = t >> 32;
        }
        if (carry != 0) limb_[size_++] = std::uint32_t(carry);
    }
    void MulPow10(int n) {
        static constexpr std::uint32_t kPow10[] = {1,      10,      100,      1000,      10000,
                                                   100000, 1000000, 10000000, 100000000, 1000000000};
        for (; n >= 9; n -= 9)
            MulSmall(kPow10[9]);
        if (n > 0) MulSmall(kPow10[n]);
    }
    void ShiftLeft(int bits) {
        if (size_ == 0 || bits == 0) return;
        const int limbs = bits / 32;
        const int rest = bits % 32;
        if (rest != 0) {
            std::uint32_t carry = 0;
            for (int i = 0; i < size_; ++i) {
                const std::uint32_t v = limb_[i];
                limb_[i] = (v << rest) | carry;
                carry = v >> (32 - rest);
            }
            if (carry != 0) limb_[size_++] = carry;
        }
        if (limbs != 0) {
            std::memmove(limb_ + limbs, limb_, sizeof(std::uint32_t) * size_);
            std::memset(limb_, 0, sizeof(std::uint32_t) * limbs);
            size_ += limbs;
        }
    }
    void Add(const Big& o) {
        std::uint64_t carry = 0;
        const int n = std::max(size_, o.size_);
        for (int i = 0; i < n; ++i) {
            const std::uint64_t t =
                std::uint64_t(i < size_ ? limb_[i] : 0) + (i < o.size_ ? o.limb_[i] : 0) + carry;
            limb_[i] = std::uint32_t(t);
            carry = t >> 32;
        }
        size_ = n;
        if (carry != 0) limb_[size_++] = std::uint32_t(carry);
    }
    // *this -= o, where o <= *this.
    void Sub(const Big& o) {
        std::int64_t borrow = 0;
        for (int i = 0; i < size_; ++i) {
            std::int64_t t = std::int64_t(limb_[i]) - (i < o.size_ ? o.limb_[i] : 0) - borrow;
            borrow = t < 0 ? 1 : 0;
            limb_[i] = std::uint32_t(t + (borrow << 32));
        }
        Trim();
    }
    static int Compare(const Big& a, const Big& b) {
        if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
        for (int i = a.size_ - 1; i >= 0; --i) {
            if (a.limb_[i] != b.limb_[i]) return a.limb_[i] < b.limb_[i] ? -1 : 1;
        }
        return 0;
    }
    // a + b against c.
    static int CompareSum(const Big& a, const Big& b, const Big& c) {
        Big sum = a;
        sum.Add(b);
        return Compare(sum, c);
    }
    // The quotient *this / d when it is below 10, leaving the remainder in *this.
    int DivideDigit(const Big& d) {
        int q = 0;
        while (Compare(*this, d) >= 0) {
            Sub(d);
            ++q;
        }
        return q;
    }

private:
    void Trim() {
        while (size_ > 0 && limb_[size_ - 1] == 0)
            --size_;
    }

    std::uint32_t limb_[kLimbs];
    int size_ = 0;
};

// The same operations on one 128-bit integer, for the common case where every number fits: values
// between about 1e-14 and 1e22 when writing, texts of up to 19 digits and powers of ten of up to 27
// when reading. The caller keeps to those bounds; nothing is checked here.
class Wide {
public:
    using U128 = unsigned __int128;

    Wide() = default;
    void Set(std::uint64_t v) { v_ = v; }
    bool IsZero() const { return v_ == 0; }
    int BitLength() const {
        const auto high = std::uint64_t(v_ >> 64);
        return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(std::uint64_t(v_));
    }
    void MulSmall(std::uint32_t m) { v_ *= m; }
    void AddSmall(std::uint32_t a) { v_ += a; }
    void MulPow10(int n) {
        for (; n > 0; --n)
            v_ *= 10;
    }
    void ShiftLeft(int bits) { v_ <<= bits; }
    void Add(const Wide& o) { v_ += o.v_; }
    void Sub(const Wide& o) { v_ -= o.v_; }
    static int Compare(const Wide& a, const Wide& b) { return a.v_ < b.v_ ? -1 : (a.v_ > b.v_ ? 1 : 0); }
    static int CompareSum(const Wide& a, const Wide& b, const Wide& c) {
        return Compare(Wide(a.v_ + b.v_), c);
    }
    int DivideDigit(const Wide& d) {
        int q = 0;
        while (v_ >= d.v_) {
            v_ -= d.v_;
            ++q;
        }
        return q;
    }

private:
    explicit Wide(U128 v) : v_(v) {}
    U128 v_ = 0;
};

// What differs between doubles and floats.
template <class Real>
struct Format;

template <>
struct Format<double> {
    using Bits = std::uint64_t;
    static constexpr int kFraction = 52;  // stored fraction bits
    static constexpr int kBias = 1023;
    static constexpr int kMaxExponent = 1023;
    static constexpr int kMaxDigits = 17;  // of the shortest text
    // Decimal exponents of the first digit beyond which every value overflows or underflows.
    static constexpr int kOverflowExponent = 309;
    static constexpr int kUnderflowExponent = -325;
    // Up to this many digits and this power of ten, one correctly rounded division or product of two
    // exact doubles is the answer.
    static constexpr int kExactDigits = 15;
    static constexpr int kExactPower = 22;
};

template <>
struct Format<float> {
    using Bits = std::uint32_t;
    static constexpr int kFraction = 23;
    static constexpr int kBias = 127;
    static constexpr int kMaxExponent = 127;
    static constexpr int kMaxDigits = 9;
    static constexpr int kOverflowExponent = 39;
    static constexpr int kUnderflowExponent = -46;
    static constexpr int kExactDigits = 7;
    static constexpr int kExactPower = 10;
};

// A finite positive value as mantissa * 2^exponent, the mantissa with its hidden bit.
struct Binary {
    std::uint64_t mantissa = 0;
    int exponent = 0;
    bool lowerGapIsNarrower = false;  // a power of two above the smallest normal: the value below is nearer
};

template <class Real>
Binary Decompose(Real v) {
    using F = Format<Real>;
    const auto bits = BitCast<typename F::Bits>(v);
    const std::uint64_t fraction = bits & ((typename F::Bits(1) << F::kFraction) - 1);
    const int biased = int((bits >> F::kFraction) & ((1u << (sizeof(Real) * 8 - 1 - F::kFraction)) - 1));
    Binary b;
    if (biased == 0) {
        b.mantissa = fraction;
        b.exponent = 1 - F::kBias - F::kFraction;
    } else {
        b.mantissa = fraction | (std::uint64_t(1) << F::kFraction);
        b.exponent = biased - F::kBias - F::kFraction;
        b.lowerGapIsNarrower = fraction == 0 && biased > 1;
    }
    return b;
}

int BitLength(std::uint64_t v) {
    return 64 - std::countl_zero(v);
}

// ceil(log10(2^e)) for the leading bit 2^e, or one less: the decimal exponent to start from.
int EstimatePower(const Binary& b) {
    const int leadingBit = b.exponent + BitLength(b.mantissa) - 1;
    return int(std::ceil(leadingBit * 0.30102999566398114 - 1e-10));
}

// The shortest digits (free-format generation after Steele & White, with the scaling of Burger &
// Dybvig): the value is r / s, the gaps to its neighbours' midpoints m+ / s and m- / s; digits are made
// until the rest lies within a gap. A midpoint itself reads back as the value when the mantissa is
// even (ties go to even), so the gaps are closed then. Returns the count, the digits in `out`, and the
// decimal exponent of the first one in `exponent`.
template <class Number>
int ShortestRaw(const Binary& b, char* out, int& exponent) {
    Number r, s, plus, minus;
    const bool even = b.mantissa % 2 == 0;
    if (b.exponent >= 0) {
        r.Set(b.mantissa);
        r.ShiftLeft(b.exponent + (b.lowerGapIsNarrower ? 2 : 1));
        s.Set(b.lowerGapIsNarrower ? 4 : 2);
        minus.Set(1);
        minus.ShiftLeft(b.exponent);
        plus = minus;
        if (b.lowerGapIsNarrower) plus.ShiftLeft(1);
    } else {
        r.Set(b.mantissa);
        r.ShiftLeft(b.lowerGapIsNarrower ? 2 : 1);
        s.Set(1);
        s.ShiftLeft(-b.exponent + (b.lowerGapIsNarrower ? 2 : 1));
        minus.Set(1);
        plus.Set(b.lowerGapIsNarrower ? 2 : 1);
    }
    int k = EstimatePower(b);
    if (k >= 0) {
        s.MulPow10(k);
    } else {
        r.MulPow10(-k);
        plus.MulPow10(-k);
        minus.MulPow10(-k);
    }
    // k is the least power with value + m+ below 10^k (at most, with an even mantissa).
    for (;;) {
        const int c = Number::CompareSum(r, plus, s);
        if (even ? c < 0 : c <= 0) break;
        s.MulSmall(10);
        ++k;
    }
    exponent = k - 1;
    int count = 0;
    for (;;) {
        r.MulSmall(10);
        plus.MulSmall(10);
        minus.MulSmall(10);
        int digit = r.DivideDigit(s);
        const int low = Number::Compare(r, minus);
        const int high = Number::CompareSum(r, plus, s);
        const bool nearLow = even ? low <= 0 : low < 0;
        const bool nearHigh = even ? high >= 0 : high > 0;
        if (!nearLow && !nearHigh) {
            out[count++] = char('0' + digit);
            continue;
        }
        if (nearLow && nearHigh) {
            // Both the digit and the next one read back: the nearer one, the even one on a tie.
            Number twice = r;
            twice.ShiftLeft(1);
            const int c = Number::Compare(twice, s);
            if (c > 0 || (c == 0 && digit % 2 == 1)) ++digit;
        } else if (nearHigh) {
            ++digit;
        }
        out[count++] = char('0' + digit);
        return count;
    }
}

// Within these binary exponents every number of the shortest digits' making fits in 128 bits (below
// 2^110, with room for the tenfold steps).
int ShortestDigitsOf(const Binary& b, char* out, int& exponent) {
    if (b.exponent >= -100 && b.exponent <= 20) return ShortestRaw<Wide>(b, out, exponent);
    return ShortestRaw<Big>(b, out, exponent);
}

template <class Real>
FloatText::Digits ShortestOf(Real magnitude) {
    FloatText::Digits d;
    magnitude = std::fabs(magnitude);
    if (magnitude == 0) {
        d.digits = "0";
        return d;
    }
    char buffer[Format<Real>::kMaxDigits + 1];
    const int count = ShortestDigitsOf(Decompose(magnitude), buffer, d.exponent);
    d.digits.assign(buffer, std::size_t(count));
    return d;
}

// The exact value of a positive finite double as r / s with 0.1 <= r / s < 1, and k with value =
// r / s * 10^k.
struct Scaled {
    Big r, s;
    int k = 0;
};

void ScaleExact(double magnitude, Scaled& x) {
    const Binary b = Decompose(magnitude);
    x.r.Set(b.mantissa);
    x.s.Set(1);
    if (b.exponent >= 0)
        x.r.ShiftLeft(b.exponent);
    else
        x.s.ShiftLeft(-b.exponent);
    x.k = EstimatePower(b);
    if (x.k >= 0)
        x.s.MulPow10(x.k);
    else
        x.r.MulPow10(-x.k);
    while (Big::Compare(x.r, x.s) >= 0) {
        x.s.MulSmall(10);
        ++x.k;
    }
    for (;;) {
        Big tenth = x.r;
        tenth.MulSmall(10);
        if (Big::Compare(tenth, x.s) >= 0) break;
        x.r = tenth;
        --x.k;
    }
}

// `count` digits of r / s (which count may leave none of: count <= 0), rounded half to even; the
// digits go to `out`, and the exponent of the first digit (which a carry may raise) is returned.
int RoundScaled(Scaled& x, int count, std::string& out) {
    out.clear();
    if (count < 0) return x.k - 1;  // below half a unit of the last place asked for: zero
    for (int i = 0; i < count; ++i) {
        x.r.MulSmall(10);
        out += char('0' + x.r.DivideDigit(x.s));
    }
    x.r.ShiftLeft(1);
    const int c = Big::Compare(x.r, x.s);
    const bool lastOdd = !out.empty() && (out.back() - '0') % 2 == 1;
    int exponent = x.k - 1;
    if (c > 0 || (c == 0 && lastOdd)) {
        int i = int(out.size()) - 1;
        while (i >= 0 && out[std::size_t(i)] == '9') {
            out[std::size_t(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++out[std::size_t(i)];
        } else {
            // 9.99 up to 10.0: one more place in front, as many digits as before.
            out.insert(out.begin(), '1');
            if (count > 0) out.pop_back();
            ++exponent;
        }
    }
    return exponent;
}

std::to_chars_result TooLarge(char* last) {
    return {last, std::errc::value_too_large};
}

// The text of a special value, or nullptr for a finite one.
template <class Real>
const char* SpecialText(Real v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    return nullptr;
}

std::to_chars_result Put(char* first, char* last, std::string_view text) {
    if (last - first < std::ptrdiff_t(text.size())) return TooLarge(last);
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// Writes "e+05", "e-310": at least two exponent digits.
char* PutExponent(char* p, int e) {
    *p++ = 'e';
    *p++ = e < 0 ? '-' : '+';
    unsigned u = unsigned(e < 0 ? -e : e);
    char digits[8];
    int n = 0;
    do {
        digits[n++] = char('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (n < 2) digits[n++] = '0';
    while (n > 0)
        *p++ = digits[--n];
    return p;
}

int ExponentLength(int e) {
    const int a = e < 0 ? -e : e;
    return 2 + (a >= 100 ? 3 : 2);
}

// Lays out the digits d (exponent of the first: e) of `magnitude` in the shorter of the two forms. A
// whole number whose fixed form would end in zeros past the digits is written with every digit of its
// exact value instead ("1152921504606846976", not "1152921504606847000"), as printf's %.0f writes it;
// it reads back the same and has as many characters.
std::to_chars_result PutShortest(char* first, char* last, bool negative, double magnitude, const char* d,
                                 int n, int e) {
    const int scientific = n + (n > 1 ? 1 : 0) + ExponentLength(e);
    int fixed;
    if (e < 0)
        fixed = 2 + (-e - 1) + n;  // "0.000ddd"
    else if (e + 1 < n)
        fixed = n + 1;  // "dd.ddd"
    else
        fixed = e + 1;  // "ddd000"
    const int length = std::min(fixed, scientific) + (negative ? 1 : 0);
    if (last - first < length) return TooLarge(last);
    char* p = first;
    if (negative) *p++ = '-';
    if (fixed <= scientific) {
        if (e < 0) {
            *p++ = '0';
            *p++ = '.';
            for (int i = 0; i < -e - 1; ++i)
                *p++ = '0';
            std::memcpy(p, d, std::size_t(n));
            p += n;
        } else if (e + 1 < n) {
            std::memcpy(p, d, std::size_t(e + 1));
            p += e + 1;
            *p++ = '.';
            std::memcpy(p, d + e + 1, std::size_t(n - e - 1));
            p += n - e - 1;
        } else if (n == e + 1) {
            std::memcpy(p, d, std::size_t(n));
            p += n;
        } else {
            Scaled x;
            ScaleExact(magnitude, x);
            std::string exact;
            RoundScaled(x, x.k, exact);
            if (std::ptrdiff_t(exact.size()) > last - p) return TooLarge(last);
            std::memcpy(p, exact.data(), exact.size());
            p += exact.size();
        }
    } else {
        *p++ = d[0];
        if (n > 1) {
            *p++ = '.';
            std::memcpy(p, d + 1, std::size_t(n - 1));
            p += n - 1;
        }
        p = PutExponent(p, e);
    }
    return {p, std::errc()};
}

template <class Real>
std::to_chars_result ShortestChars(char* first, char* last, Real value) {
    if (const char* special = SpecialText(value)) return Put(first, last, special);
    const bool negative = std::signbit(value);
    if (value == 0) return Put(first, last, negative ? "-0" : "0");
    char digits[Format<Real>::kMaxDigits + 1];
    int exponent = 0;
    const int n = ShortestDigitsOf(Decompose(std::fabs(value)), digits, exponent);
    return PutShortest(first, last, negative, double(std::fabs(value)), digits, n, exponent);
}

// ---- reading --------------------------------------------------------------------------------------

constexpr int kKeptDigits = 800;  // more than the 767 that the longest exact midpoint between doubles has

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Whether [p, last) starts with `word` in any case.
bool StartsWithWord(const char* p, const char* last, std::string_view word) {
    if (last - p < std::ptrdiff_t(word.size())) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (Lower(p[i]) != word[i]) return false;
    }
    return true;
}

// A decimal number as read: significant digits (leading zeros dropped, beyond kKeptDigits a last 1
// that stands for any non-zero rest) and the power of ten of the last kept one.
struct DecimalText {
    char digits[kKeptDigits + 1];
    int count = 0;
    long long power = 0;
};

template <class Real>
Real Compose(std::uint64_t mantissa, int exponent) {
    return std::ldexp(Real(mantissa), exponent);
}

// The correctly rounded value of the digits, or infinity on overflow; by long division to the bits
// that the format keeps and one more, and a comparison of the rest with the half.
template <class Real, class Number>
Real Exact(const DecimalText& t) {
    using F = Format<Real>;
    Number num, den;
    num.Set(0);
    for (int i = 0; i < t.count; ++i) {
        num.MulSmall(10);
        num.AddSmall(std::uint32_t(t.digits[i] - '0'));
    }
    den.Set(1);
    if (t.power >= 0)
        num.MulPow10(int(t.power));
    else
        den.MulPow10(int(-t.power));
    // 2^b <= num / den < 2^(b + 1), then num / den in [1, 2).
    int b = num.BitLength() - den.BitLength();
    if (b >= 0)
        den.ShiftLeft(b);
    else
        num.ShiftLeft(-b);
    if (Number::Compare(num, den) < 0) {
        num.ShiftLeft(1);
        --b;
    }
    constexpr int kMinExponent = 1 - F::kBias;  // of the smallest normal value
    if (b > F::kMaxExponent) return std::numeric_limits<Real>::infinity();
    // Below the normal range the places end at 2^(kMinExponent - kFraction).
    const int bits = b >= kMinExponent ? F::kFraction + 1 : F::kFraction + 1 - (kMinExponent - b);
    std::uint64_t mantissa = 0;
    int c;
    if (bits <= 0) {
        // Under the smallest place: only the half of it (bits == 0, num / den in [1, 2) standing for
        // [0.5, 1) of the place) can round up to it.
        if (bits < 0) return Real(0);
        c = Number::Compare(num, den);
    } else {
        for (int i = 0; i < bits; ++i) {
            if (i > 0) num.ShiftLeft(1);
            mantissa <<= 1;
            if (Number::Compare(num, den) >= 0) {
                num.Sub(den);
                mantissa |= 1;
            }
        }
        num.ShiftLeft(1);
        c = Number::Compare(num, den);
    }
    if (c > 0 || (c == 0 && (mantissa & 1) != 0)) ++mantissa;
    const int placeExponent = (bits <= 0 ? kMinExponent - F::kFraction : b - bits + 1);
    if (mantissa >> (F::kFraction + 1) != 0) {
        // Rounded up to the next power of two.
        if (b + 1 > F::kMaxExponent) return std::numeric_limits<Real>::infinity();
    }
    return Compose<Real>(mantissa, placeExponent);
}

template <class Real>
Real FromDecimal(const DecimalText& t) {
    using F = Format<Real>;
    const long long lead = t.power + t.count - 1;  // decimal exponent of the first digit
    if (lead >= F::kOverflowExponent) return std::numeric_limits<Real>::infinity();
    if (lead < F::kUnderflowExponent) return Real(0);
    if (t.count <= F::kExactDigits && t.power >= -F::kExactPower && t.power <= F::kExactPower) {
        // Both the digits and the power of ten are exact in Real: one rounding, the right one.
        std::uint64_t m = 0;
        for (int i = 0; i < t.count; ++i)
            m = m * 10 + std::uint64_t(t.digits[i] - '0');
        Real p = 1;
        for (long long i = 0; i < (t.power < 0 ? -t.power : t.power); ++i)
            p *= 10;
        return t.power < 0 ? Real(m) / p : Real(m) * p;
    }
    // Up to 19 digits are below 2^64; with 10^16 above them, or 10^27 (below 2^90) under them, every
    // step stays below 2^120.
    if (t.count <= 19 && t.power >= -27 && t.power <= 16) return Exact<Real, Wide>(t);
    return Exact<Real, Big>(t);
}

template <class Real>
std::from_chars_result ReadReal(const char* first, const char* last, Real& value) {
    const char* p = first;
    const bool negative = p < last && *p == '-';
    if (negative) ++p;
    if (p < last && !IsDigit(*p) && *p != '.') {
        if (StartsWithWord(p, last, "inf")) {
            p += 3;
            if (StartsWithWord(p, last, "inity")) p += 5;
            value = negative ? -std::numeric_limits<Real>::infinity() : std::numeric_limits<Real>::infinity();
            return {p, std::errc()};
        }
        if (StartsWithWord(p, last, "nan")) {
            p += 3;
            if (p < last && *p == '(') {
                const char* q = p + 1;
                while (q < last && (IsDigit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_'))
                    ++q;
                if (q < last && *q == ')') p = q + 1;
            }
            const Real nan = std::numeric_limits<Real>::quiet_NaN();
            value = negative ? -nan : nan;
            return {p, std::errc()};
        }
        return {first, std::errc::invalid_argument};
    }

    DecimalText t;
    bool anyDigit = false;
    bool nonZeroDropped = false;
    long long dropped = 0;   // digits past kKeptDigits
    long long afterDot = 0;  // kept digits after the point
    auto take = [&](char c, bool fraction) {
        anyDigit = true;
        if (t.count == 0 && c == '0') {
            if (fraction) ++afterDot;  // a leading zero after the point only moves the point
            return;
        }
        if (t.count < kKeptDigits) {
            t.digits[t.count++] = c;
            if (fraction) ++afterDot;
        } else {
            if (c != '0') nonZeroDropped = true;
            if (!fraction) ++dropped;
        }
    };
    while (p < last && IsDigit(*p))
        take(*p++, false);
    if (p < last && *p == '.') {
        ++p;
        while (p < last && IsDigit(*p))
            take(*p++, true);
    }
    if (!anyDigit) return {first, std::errc::invalid_argument};
    long long exponent = 0;
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        bool negativeExponent = false;
        if (q < last && (*q == '+' || *q == '-')) negativeExponent = *q++ == '-';
        if (q < last && IsDigit(*q)) {
            while (q < last && IsDigit(*q)) {
                // Far past any range already; more digits change nothing.
                if (exponent < 100000000) exponent = exponent * 10 + (*q - '0');
                ++q;
            }
            if (negativeExponent) exponent = -exponent;
            p = q;
        }
    }
    Real result = 0;
    if (t.count > 0) {
        if (nonZeroDropped) {
            // Any non-zero rest lies strictly between the kept digits and the next step, and so rounds
            // the same as a 1 one place further.
            t.digits[t.count++] = '1';
            --dropped;
        }
        t.power = exponent + dropped - afterDot;
        result = FromDecimal<Real>(t);
        if (std::isinf(result) || result == 0) return {p, std::errc::result_out_of_range};
    }
    value = negative ? -result : result;
    return {p, std::errc()};
}

template <class Real>
bool ParseWhole(std::string_view text, Real& value) {
    Real v = 0;
    const auto r = ReadReal(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    value = v;
    return true;
}

}  // namespace

std::to_chars_result FloatText::ToChars(char* first, char* last, double value) {
    return ShortestChars(first, last, value);
}

std::to_chars_result FloatText::ToChars(char* first, char* last, float value) {
    return ShortestChars(first, last, value);
}

std::to_chars_result FloatText::ToChars(char* first, char* last, double value, Form form, int precision) {
    if (const char* special = SpecialText(value)) return Put(first, last, special);
    precision = std::max(precision, 0);
    const bool negative = std::signbit(value);
    std::string digits;
    int exponent = 0;
    if (value != 0) {
        Scaled x;
        ScaleExact(std::fabs(value), x);
        // Fixed: the places down to 10^-precision; scientific: precision + 1 significant digits.
        const int count = form == Form::Fixed ? x.k + precision : precision + 1;
        exponent = RoundScaled(x, count, digits);
    }
    // The digit of the place 10^place, '0' beyond the generated ones.
    auto digitAt = [&](int place) {
        const int i = exponent - place;
        return i >= 0 && i < int(digits.size()) ? digits[std::size_t(i)] : '0';
    };
    std::string out;
    if (negative) out += '-';
    if (form == Form::Fixed) {
        for (int place = std::max(exponent, 0); place >= 0; --place)
            out += digits.empty() ? '0' : digitAt(place);
        if (precision > 0) out += '.';
        for (int place = -1; place >= -precision; --place)
            out += digits.empty() ? '0' : digitAt(place);
    } else {
        if (digits.empty()) exponent = 0;
        out += digits.empty() ? '0' : digits[0];
        if (precision > 0) out += '.';
        for (int i = 1; i <= precision; ++i)
            out += i < int(digits.size()) ? digits[std::size_t(i)] : '0';
        char e[8];
        out.append(e, PutExponent(e, exponent));
    }
    return Put(first, last, out);
}

std::string FloatText::Shortest(double value) {
    char buffer[kShortestSize];
    return std::string(buffer, ToChars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string FloatText::Shortest(float value) {
    char buffer[kShortestSize];
    return std::string(buffer, ToChars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string FloatText::Format(double value, Form form, int precision) {
    // The longest text: every place of the largest double and the decimals asked for.
    std::string out(std::size_t(std::max(precision, 0)) + 330, '\0');
    const auto r = ToChars(out.data(), out.data() + out.size(), value, form, precision);
    out.resize(std::size_t(r.ptr - out.data()));
    return out;
}

double FloatText::DecimalValue(float value) {
    if (!std::isfinite(value)) return double(value);
    char buffer[kShortestSize];
    const auto end = ToChars(buffer, buffer + sizeof buffer, value).ptr;
    double d = value;
    FromChars(buffer, end, d);  // the largest float's text lies above it, still far below the double limit
    return d;
}

FloatText::Digits FloatText::ShortestDigits(double magnitude) {
    return ShortestOf(magnitude);
}

FloatText::Digits FloatText::ShortestDigits(float magnitude) {
    return ShortestOf(magnitude);
}

FloatText::Digits FloatText::RoundedDigits(double magnitude, int significant) {
    Digits d;
    magnitude = std::fabs(magnitude);
    if (magnitude == 0 || !std::isfinite(magnitude)) {
        d.digits = "0";
        return d;
    }
    Scaled x;
    ScaleExact(magnitude, x);
    d.exponent = RoundScaled(x, std::max(significant, 1), d.digits);
    return d;
}

std::from_chars_result FloatText::FromChars(const char* first, const char* last, double& value) {
    return ReadReal(first, last, value);
}

std::from_chars_result FloatText::FromChars(const char* first, const char* last, float& value) {
    return ReadReal(first, last, value);
}

bool FloatText::Parse(std::string_view text, double& value) {
    return ParseWhole(text, value);
}

bool FloatText::Parse(std::string_view text, float& value) {
    return ParseWhole(text, value);
}

}  // namespace Base
