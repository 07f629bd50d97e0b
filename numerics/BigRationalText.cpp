// BigRational's texts: the fraction and decimal texts, the parser, and the machine floating values,
// whose conversion is defined by their default text.
#include <gmp.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <ostream>
#include <vector>

#include "base/ArgumentNullException.h"
#include "base/ArgumentOutOfRangeException.h"
#include "base/ArithmeticException.h"
#include "base/BitCast.h"
#include "base/NumberText.h"
#include "base/StringUtil.h"
#include "numerics/ArgumentDoubleException.h"
#include "numerics/BigIntegerWords.h"
#include "numerics/BigRational.h"
#include "numerics/BigRationalKernels.h"
#include "numerics/Resources/ResourceManager.h"

namespace Thistle::Numerics {

using Kernels = BigRational::Kernels;
using Resources::ResourceManager;

namespace {

using u64 = std::uint64_t;
using i128 = Kernels::i128;

// Compared by content, so a caller's own "0123456789" also takes the short cuts in CheckAlphabet
// and ParseInteger.
constexpr std::string_view kDecimalDigits = "0123456789";
// Decimal texts of up to this many digits are read into a machine integer: 10^38 - 1 < 2^127.
constexpr std::size_t kInlineDecimalDigits = 38;

[[noreturn]] void ThrowInvalidChar() {
    throw Base::ArithmeticException(ResourceManager::GetMessage("Arith_InvalidChar", "value"));
}

// ParseInteger relies on what passes here: at least `radix` digits and no byte twice. Distinct
// bytes cap the alphabet at 256, which in turn caps the radix at 256, the most that mpn_set_str
// and a one-byte digit value can take.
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
    // Stands after the radix check because even the standard alphabet can come with a radix it
    // cannot serve, such as 16.
    if (digits == kDecimalDigits) return;
    // Indexed by byte, so each digit is one byte: a multi-byte UTF-8 character in the alphabet
    // counts as several digits.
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

// An integer read from text: a machine integer when it fits, else a GMP one.
struct ParsedInteger {
    bool small = true;
    i128 value = 0;
    BigInteger big;

    // The pointer leads into either this object or `scratch`, so both must outlive its use.
    // `scratch` is written only for a machine integer.
    mpz_srcptr Get(BigInteger& scratch) const {
        if (!small) return big.get_mpz_t();
        Kernels::SetInteger(scratch, value);
        return scratch.get_mpz_t();
    }
};

// A signed integer over a digit alphabet (a digit's value is its index). The alphabet has been checked,
// so the radix lies between 2 and 256.
ParsedInteger ParseInteger(std::string_view text, std::string_view digits, int radix) {
    if (text.empty()) {
        throw Base::ArgumentNullException(ResourceManager::GetMessage("ArgNull_ParamCantNull", "value"),
                                          "value");
    }
    bool negative = false;
    // The sign is taken before the alphabet is consulted, so a leading '-' or '+' is a sign even
    // where the alphabet has it as a digit.
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // A lone sign is a malformed number and raises the arithmetic exception, while empty text
    // raised the argument one above.
    if (text.empty()) ThrowInvalidChar();
    ParsedInteger result;
    const bool decimal = radix == 10 && digits == kDecimalDigits;
    // The test counts characters, leading zeros included, so 38 of them reach at most 10^38 - 1
    // and neither the loop nor the negation can overflow.
    if (decimal && text.size() <= kInlineDecimalDigits) {
        i128 v = 0;
        for (const char c : text) {
            if (c < '0' || c > '9') ThrowInvalidChar();
            v = v * 10 + (c - '0');
        }
        result.value = negative ? -v : v;
        return result;
    }
    // 16 bits wide because an entry must hold every digit value up to 255 and also -1 for a byte
    // outside the alphabet.
    std::int16_t valueOf[256];
    std::fill(std::begin(valueOf), std::end(valueOf), std::int16_t{-1});
    for (std::size_t i = 0; i < digits.size(); ++i)
        valueOf[static_cast<unsigned char>(digits[i])] = static_cast<std::int16_t>(i);
    // Digit values, most significant first, without the leading zeros GMP's conversion must not see.
    std::vector<unsigned char> values;
    values.reserve(text.size());
    for (const char c : text) {
        const int v = valueOf[static_cast<unsigned char>(c)];
        // Two different failures: in radix 2 over the decimal digits, 'x' is not in the alphabet
        // and raises the arithmetic exception, while '7' is in it but too large for the radix and
        // raises the range exception below.
        if (v < 0) ThrowInvalidChar();
        if (v >= radix) {
            throw Base::ArgumentOutOfRangeException(
                ResourceManager::GetMessage("ArgOutRang_OnlyContainsCharsInRange", "value", "0",
                                            "radix (" + std::to_string(radix) + ")", "digits"),
                "value");
        }
        // "007" leaves just {7}, and "000" leaves nothing.
        if (v != 0 || !values.empty()) values.push_back(static_cast<unsigned char>(v));
    }
    result.small = false;
    // All digits were zero: `big` stays as constructed and serves as zero, a minus sign is
    // dropped, and GMP is not handed an empty digit string.
    if (values.empty()) return result;
    // mpn_set_str takes any radix up to 256 and is subquadratic, so a long text in an alphabet of our
    // own costs no more than a decimal one. It needs room for the largest number of that many digits
    // plus one limb.
    const std::size_t bitsPerDigit = std::bit_width(static_cast<unsigned>(radix - 1));
    // One of the two extra limbs makes up for the division rounding down, the other is the spare
    // that mpn_set_str needs. With 64-bit limbs, 40 decimal digits at 4 bits give 160 / 64 + 2 = 4
    // limbs, and 10^40 - 1 itself fills 3.
    const auto limbs = static_cast<mp_size_t>(values.size() * bitsPerDigit / GMP_NUMB_BITS + 2);
    mpz_ptr z = result.big.get_mpz_t();
    const mp_size_t used = mpn_set_str(mpz_limbs_write(z, limbs), values.data(), values.size(), radix);
    // mpz_limbs_write leaves the integer unusable until this call sets its size; a negative size
    // makes the number negative.
    mpz_limbs_finish(z, negative ? -used : used);
    return result;
}

// The parts are kept as read, without reducing: "0.50" becomes 50/100. If either part is a GMP
// integer, both go through GMP, with `n` and `d` holding the converted machine integer until
// FromParts has copied it.
BigRational FromParsed(const ParsedInteger& num, const ParsedInteger& den) {
    if (num.small && den.small) return Kernels::Small(num.value, den.value);
    BigInteger n, d;
    return Kernels::FromParts(num.Get(n), den.Get(d));
}

// Decimal number text: group separators removed, split at the first decimal separator.
BigRational ParseDecimal(std::string_view value, std::string_view digits, int radix,
                         const Base::Culture& culture) {
    // Separators go wherever they stand, with no check of the grouping: where ',' is the
    // separator, "1,2,3" reads as 123. `text` must stay alive and unchanged below, since the
    // trimmed, integer and fraction parts are views into it.
    std::string text = Base::StringUtil::ReplaceAll(value, culture.NumberGroupSeparator(), "");
    const std::string_view trimmed = Base::StringUtil::Trim(text);
    std::string_view integerPart = trimmed;
    std::string_view fractionPart;
    const std::string& separator = culture.NumberDecimalSeparator();
    if (!separator.empty()) {
        // A second separator stays in the fraction part, where ParseInteger rejects it unless its
        // bytes are digits of the alphabet.
        const std::size_t at = trimmed.find(separator);
        if (at != std::string_view::npos) {
            integerPart = trimmed.substr(0, at);
            fractionPart = trimmed.substr(at + separator.size());
        }
    }
    // Joining the parts drops the point, and the denominator puts it back: "12.34" is 1234 over
    // 10^2. Either part may be empty, so "-.5" gives -5 over 10, but a bare separator leaves
    // nothing and is refused.
    const std::string joined = std::string(integerPart) + std::string(fractionPart);
    if (joined.empty()) ThrowInvalidChar();
    const ParsedInteger num = ParseInteger(joined, digits, radix);
    ParsedInteger den;
    // Only the radix matters here, not the alphabet, as the denominator is a plain power. The
    // limit is the range of Pow10; text without a fraction gets 10^0 = 1.
    if (radix == 10 && fractionPart.size() <= kInlineDecimalDigits) {
        den.value = Kernels::Pow10(static_cast<unsigned>(fractionPart.size()));
    } else {
        den.small = false;
        // In radix 2, "1.01" is 5 over 2^2.
        BigIntegerWords::PowUint64(den.big.get_mpz_t(), static_cast<unsigned long>(radix),
                                   fractionPart.size());
    }
    return FromParsed(num, den);
}

BigRational FromFloating(double value, const std::string& text) {
    // The special values leave first: their texts have no decimals to count, and their bits would
    // decode below as ordinary numbers.
    if (std::isnan(value)) return BigRational::NaN();
    if (std::isinf(value))
        return value > 0 ? BigRational::PositiveInfinity() : BigRational::NegativeInfinity();
    const std::size_t point = text.find('.');
    // Without a point, k = -1 makes `places` the whole length of the text: "5" gives one place, a
    // nudge of 0.01, and 50 over 10.
    const long long k = point == std::string::npos ? -1 : static_cast<long long>(point);
    const auto length = static_cast<long long>(text.size());
    const long long places = length - k - 1;
    // A tenth of the last printed place, away from zero, so that truncating keeps the printed digits.
    const double nudge = 1.0 / std::pow(10.0, static_cast<double>(length - k));
    const double x = value < 0 ? value - nudge : value + nudge;

    // Splits x into an integer m and a power of two, exactly: its magnitude is m * 2^(e - 1075).
    // Normal numbers get back their implicit top bit; subnormal ones have none and share the
    // exponent of e = 1.
    const u64 bits = Base::BitCast<u64>(x);
    long long e = static_cast<long long>((bits >> 52) & 0x7FF);
    u64 m = bits & ((u64{1} << 52) - 1);
    if (e != 0) {
        m |= u64{1} << 52;
    } else {
        e = 1;
    }
    BigInteger num, den;
    BigIntegerWords::SetUint64(num.get_mpz_t(), m);
    // Both branches form the same fraction and differ only in where the power of two goes, so that
    // no shift count is negative. For 1.5, e is 1023 and m is 3 * 2^51, left unshifted over 2^52.
    if (e > 1022) {
        mpz_mul_2exp(num.get_mpz_t(), num.get_mpz_t(), static_cast<mp_bitcnt_t>(e - 1023));
        mpz_set_ui(den.get_mpz_t(), 1);
        mpz_mul_2exp(den.get_mpz_t(), den.get_mpz_t(), 52);
    } else {
        mpz_set_ui(den.get_mpz_t(), 1);
        mpz_mul_2exp(den.get_mpz_t(), den.get_mpz_t(), static_cast<mp_bitcnt_t>(1075 - e));
    }
    // m is a magnitude, so the sign comes from the top bit of the double.
    if (bits >> 63) mpz_neg(num.get_mpz_t(), num.get_mpz_t());
    BigInteger scale;
    BigIntegerWords::PowUint64(scale.get_mpz_t(), 10, static_cast<u64>(places));
    mpz_mul(num.get_mpz_t(), num.get_mpz_t(), scale.get_mpz_t());
    // Truncation toward zero matches the nudge away from zero: -0.1 becomes about -0.11, times 10
    // is -1.1, cut to -1. Rounding down would give -2. `scale` then serves as the denominator.
    mpz_tdiv_q(num.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
    return BigRational(num, scale);
}

}  // namespace

// The floating constructors cut at the decimals of the invariant text: the same digits as any culture's
// text, without depending on the form of its decimal separator.
BigRational::BigRational(float value)
    : BigRational(FromFloating(static_cast<double>(value),
                               Base::NumberText::FormatFloat(value, Base::Culture::Invariant()))) {}

BigRational::BigRational(double value)
    : BigRational(FromFloating(value, Base::NumberText::FormatDouble(value, Base::Culture::Invariant()))) {}

// Goes through decimal text cut at 13 places, so 1/3 converts as 0.3333333333333 and a magnitude
// below 10^-13 as zero. One culture is used for writing and reading, so that the separator written
// is the one expected.
BigRational::operator double() const {
    const Base::Culture& culture = Base::Culture::Current();
    return Base::NumberText::ParseDouble(ToDecimalString(13, &culture), culture);
}

std::string BigRational::ToString() const {
    return ToString({}, nullptr);
}

std::string BigRational::ToString(std::string_view /*format*/,
                                  const Base::Culture* /*formatProvider*/) const {
    // The tag has to be tested before the parts, because a special value also carries an ordinary
    // numerator over 1. These spellings ignore the culture, and Parse accepts them under any.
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
    // Prints the parts as stored, so a value parsed from "0.50" reads "50 / 100".
    if (!_big) return Kernels::TextOf(_s.num) + " / " + Kernels::TextOf(_s.den);
    return Kernels::TextOf(&_b.num) + " / " + Kernels::TextOf(&_b.den);
}

std::string BigRational::ToDecimalString(unsigned maxDecimalPlaces) const {
    return ToDecimalString(maxDecimalPlaces, &Base::Culture::Current());
}

// Works on the integer value * 10^places, truncated, and then sets the separator into its digits:
// 2/3 at two places is 66, written 0.66. A value that truncates to zero loses its sign, so -1/1000
// at two places has no minus.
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
    // Both are set by TruncatedNumerator; `value` may be read only when `small` comes back true,
    // otherwise the result is in `big`.
    bool small;
    i128 value;
    BigInteger big;
    Kernels::TruncatedNumerator(*this, maxDecimalPlaces, small, value, big);
    std::string digits = small ? Kernels::TextOf(value) : Kernels::TextOf(big.get_mpz_t());
    if (maxDecimalPlaces == 0) return digits;
    // The sign stands outside the padding, so -1/2 reads -0.50 and not -.50.
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative) digits.erase(0, 1);
    const std::size_t places = maxDecimalPlaces;
    // Pads to at least `places` digits, without which the subtractions below would wrap around:
    // 1/20 at two places is "5", padded to "05" and written 0.05.
    if (digits.size() < places) digits.insert(0, places - digits.size(), '0');
    std::string out = negative ? "-" : "";
    // Exactly `places` digits means there is no integer part, so a 0 is written for it.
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
    // The special names are matched against the whole text, untrimmed, before the alphabet is even
    // checked. They therefore win over digits: "nan" is NaN even in an alphabet that contains both
    // letters.
    if (value == culture->NegativeInfinitySymbol()) return NegativeInfinity();
    if (value == culture->PositiveInfinitySymbol()) return PositiveInfinity();
    if (value == culture->NaNSymbol()) return NaN();
    const std::string lower = Base::StringUtil::ToLowerAscii(value);
    if (lower == "∞" || lower == "+∞" || lower == "infinity" || lower == "+infinity")
        return PositiveInfinity();
    if (lower == "-∞" || lower == "-infinity") return NegativeInfinity();
    if (lower == "nan") return NaN();

    // Must come before any digits are read, since ParseInteger depends on a checked alphabet and
    // radix.
    CheckAlphabet(digits, radix);
    // A slash makes the text a fraction even if the alphabet has '/' as a digit.
    if (value.find('/') != std::string_view::npos) {
        // Numerator over denominator, so that the text ToString writes reads back.
        std::string compact;
        compact.reserve(value.size());
        for (const char c : value) {
            // Blanks are dropped everywhere, not just around the slash, so "1 2/3" reads as 12/3.
            if (c != ' ' && c != '\t') compact += c;
        }
        const std::size_t slash = compact.find('/');
        const std::string_view text = compact;
        // Each side is a full decimal number in the given radix, so "1.5/2" is 15/10 divided by
        // 2/1, which gives 15/20. Special names are not recognised here, and an empty side is
        // refused.
        const BigRational numerator = ParseDecimal(text.substr(0, slash), digits, radix, *culture);
        const BigRational denominator = ParseDecimal(text.substr(slash + 1), digits, radix, *culture);
        // A zero denominator is not tested here; it is left to the division operator and its rules
        // for special values.
        return numerator / denominator;
    }
    return ParseDecimal(value, digits, radix, *culture);
}

BigRational BigRational::Parse(std::string_view value) {
    return Parse(value, kDecimalDigits, 10, &Base::Culture::Current());
}

// Writes the fraction text, so neither the stream's precision nor the current culture affects the
// digits.
std::ostream& operator<<(std::ostream& out, const BigRational& value) {
    return out << value.ToString();
}

}  // namespace Thistle::Numerics
