/*
 * Converts between UTF-8 and code points, collapses repeated characters, shifts digit arrays,
 * splits doubles and sums complex numbers. The functions are static and keep no state between
 * calls, so they can be called in any order. The text functions meet in FromCodePoint, which
 * encodes one character for FromCodePoints and for the run search in SimplifyChars. Pointer
 * overloads reject null and then hand over to the value overloads, which do the work.
 */
#include "numerics/Extensions_.h"

#include "base/ArgumentNullException.h"
#include "base/ArgumentOutOfRangeException.h"
#include "base/BitCast.h"
#include "numerics/Complex.h"
#include "numerics/Resources/ResourceManager.h"

namespace Thistle::Numerics {

namespace {

// Bytes that are not valid UTF-8 map to U+DC80..U+DCFF and back, so any input converts and
// round-trips instead of failing inside the decoder.
constexpr char32_t kEscapeBase = 0xDC00;

}  // namespace

// Decodes by lead byte: it fixes how many continuation bytes must follow, and each of those adds
// six bits. E2 82 AC starts with 2, becomes 0x82 and ends as U+20AC.
std::u32string Extensions_::ToCodePoints(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if (b >= 0xC2 && b <= 0xDF) {
            // Lead bytes start at C2 because C0 and C1 could only begin overlong forms, so the
            // later range check needs no two-byte case.
            extra = 1;
            c = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            c = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            c = b & 0x07;
        } else {
            // Stray continuation bytes and impossible lead bytes land here; b is at least 0x80,
            // which keeps the result within U+DC80..U+DCFF.
            out += kEscapeBase + b;
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; valid && k <= extra; ++k) {
            if (i + static_cast<std::size_t>(k) >= text.size()) {
                valid = false;
                break;
            }
            const auto cont = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cont & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (cont & 0x3F);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF are not characters.
        if (valid && ((extra == 2 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) ||
                      (extra == 3 && (c < 0x10000 || c > 0x10FFFF)))) {
            valid = false;
        }
        if (!valid) {
            // Only the lead byte is escaped and the scan resumes at the very next byte, so a valid
            // character after a broken sequence survives: E2 82 41 gives U+DCE2, U+DC82 and 'A'.
            out += kEscapeBase + b;
            ++i;
            continue;
        }
        out += c;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string Extensions_::FromCodePoint(char32_t c) {
    std::string out;
    // This test must precede the length tests, otherwise an escaped byte would fall into the
    // three-byte branch and not return to its single original byte.
    if (c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF) {
        out += static_cast<char>(c - kEscapeBase);
    } else if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string Extensions_::FromCodePoints(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        out += FromCodePoint(c);
    return out;
}

// Defined out of line, so the header's templates can raise the error without including the
// exception headers.
void Extensions_::ThrowArgNull(const char* parameter) {
    throw Base::ArgumentNullException(Resources::ResourceManager::GetMessage("ArgNull_Param", parameter),
                                      parameter);
}

void Extensions_::ThrowShiftOutOfRange() {
    throw Base::ArgumentOutOfRangeException(
        Resources::ResourceManager::GetMessage("ArgOutRang_ParamMustSmaller", "shiftVal", "0"), "shiftVal");
}

std::string Extensions_::SimplifyChars(std::string_view value, char32_t character) {
    // UTF-8 is self-synchronising, so a run of the encoded character can be found byte-wise.
    const std::string unit = FromCodePoint(character);
    std::string out;
    out.reserve(value.size());
    bool lastWasUnit = false;
    std::size_t i = 0;
    while (i < value.size()) {
        // The encoded unit has at least one byte, so the loop advances on each pass; near the end
        // compare uses the shorter remainder, which cannot match.
        if (value.compare(i, unit.size(), unit) == 0) {
            if (!lastWasUnit) out += unit;
            lastWasUnit = true;
            i += unit.size();
        } else {
            out += value[i];
            lastWasUnit = false;
            ++i;
        }
    }
    return out;
}

void Extensions_::SimplifyChars(std::string* instance, char32_t character) {
    // The result is built in a separate string before the assignment, so the view of *instance
    // stays valid while it is read.
    if (instance == nullptr) ThrowArgNull("instance");
    *instance = SimplifyChars(*instance, character);
}

std::vector<std::uint32_t> Extensions_::ShiftLeft(const std::vector<std::uint32_t>& data, int shiftVal) {
    if (shiftVal < 0) ThrowShiftOutOfRange();
    if (shiftVal == 0) return data;
    // Shifting in steps of at most 32 bits, growing by one digit whenever the top digit spills,
    // ends with the exact shifted value in max(old length, digits it needs); build that directly.
    const std::size_t length = data.size();
    std::size_t top = length;
    while (top > 0 && data[top - 1] == 0)
        --top;
    // A value of zero keeps its length however large the shift, and returning here also guarantees
    // that data[top - 1] below exists and is not zero.
    if (top == 0) return data;
    const std::size_t wordShift = static_cast<std::size_t>(shiftVal) / 32;
    const unsigned bitShift = static_cast<unsigned>(shiftVal) % 32;
    const unsigned topBits = 32u - static_cast<unsigned>(std::countl_zero(data[top - 1]));
    // Counts the significant bits after the shift. For {0x80000001} shifted by 33 that is 0 + 32 +
    // 33 = 65 bits, hence three digits, and the result is {0, 2, 1}.
    const std::size_t neededBits = (top - 1) * 32 + topBits + static_cast<std::size_t>(shiftVal);
    const std::size_t needed = (neededBits + 31) / 32;
    std::vector<std::uint32_t> out(std::max(length, needed), 0u);
    for (std::size_t i = 0; i < top; ++i) {
        // Widening to 64 bits keeps the bits that leave the digit; they go to the next higher one,
        // where |= merges them with that digit's own low bits.
        const std::uint64_t shifted = static_cast<std::uint64_t>(data[i]) << bitShift;
        out[i + wordShift] |= static_cast<std::uint32_t>(shifted);
        const auto high = static_cast<std::uint32_t>(shifted >> 32);
        // The test also keeps the write in bounds: {1} shifted by 32 needs two digits, and its top
        // digit has no spill, so out[2] is not touched.
        if (high != 0) out[i + wordShift + 1] |= high;
    }
    return out;
}

// Splits the bits into sign, exponent and fraction, then moves trailing zero bits of the mantissa
// into the exponent. For 6.0 the mantissa 3 * 2^51 with exponent -50 becomes 3 with exponent 1.
void Extensions_::GetSegments(double value, std::int64_t& mantissa, std::int32_t& exponent) {
    const auto bits = Base::BitCast<std::uint64_t>(value);
    const auto e = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    const std::int64_t fraction = static_cast<std::int64_t>(bits & 0xFFFFFFFFFFFFFull);
    if (e != 0) {
        // Normal numbers store their leading 1 implicitly, so it is added back; 1075 is the bias
        // 1023 plus the 52 fraction bits.
        mantissa = fraction + (std::int64_t{1} << 52);
        exponent = e - 1075;
    } else {
        mantissa = fraction;
        // Subnormals have no implicit bit and share the exponent of the smallest normal numbers, 1
        // - 1075.
        exponent = -1074;
    }
    // Zero is left out because its 64 trailing zeros would make the shift below undefined.
    if (mantissa != 0) {
        const int zeros = std::countr_zero(static_cast<std::uint64_t>(mantissa));
        mantissa >>= zeros;
        exponent += zeros;
    }
    // The sign is applied last, so the steps above work on a non-negative mantissa; negative zero
    // gives plain 0.
    if (static_cast<std::int64_t>(bits) < 0) mantissa = -mantissa;
}

// Adds from left to right, which fixes the rounding; one NaN item makes the whole sum NaN, and an
// empty span gives zero.
Complex Extensions_::Sum(std::span<const Complex> cplxs) {
    Complex sum(0.0);
    for (const Complex& c : cplxs)
        sum = sum + c;
    return sum;
}

Complex Extensions_::Sum(const std::vector<Complex>* cplxs) {
    if (cplxs == nullptr) ThrowArgNull("cplxs");
    return Sum(std::span<const Complex>(*cplxs));
}

Complex Extensions_::Sum(std::span<const Complex> cplxs,
                         const std::function<Complex(const Complex&)>& selector) {
    // Checked before the loop, so an empty selector is an error even when there are no items.
    if (!selector) ThrowArgNull("selector");
    Complex sum(0.0);
    for (const Complex& c : cplxs)
        sum = sum + selector(c);
    return sum;
}

Complex Extensions_::Sum(const std::vector<Complex>* cplxs,
                         const std::function<Complex(const Complex&)>& selector) {
    // With both arguments missing, "cplxs" is the one reported, since the selector is checked only
    // in the span overload.
    if (cplxs == nullptr) ThrowArgNull("cplxs");
    return Sum(std::span<const Complex>(*cplxs), selector);
}

}  // namespace Thistle::Numerics
