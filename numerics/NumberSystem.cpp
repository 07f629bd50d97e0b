#include "numerics/NumberSystem.h"

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/ArgumentException.h"
#include "base/ArgumentNullException.h"
#include "base/ArgumentOutOfRangeException.h"
#include "numerics/Extensions_.h"
#include "numerics/Resources/ResourceManager.h"

namespace Thistle::Numerics {

namespace {

using Resources::ResourceManager;

char32_t UpperAscii(char32_t c) {
    return (c >= U'a' && c <= U'z') ? c - U'a' + U'A' : c;
}

void UpperAscii(std::u32string& text) {
    for (char32_t& c : text)
        c = UpperAscii(c);
}

bool ContainsChar(const std::u32string& text, char32_t c) {
    return text.find(c) != std::u32string::npos;
}

// The value of each of the first `from` characters of an alphabet (the first place counts where a
// character repeats). Alphabets and texts may be long, so a lookup must not scan the alphabet.
class DigitTable {
public:
    DigitTable(const std::u32string& chars, int from) {
        const std::size_t count = std::min(chars.size(), static_cast<std::size_t>(from));
        for (std::size_t i = 0; i < count; ++i)
            values_.emplace(chars[i], static_cast<int>(i));
    }
    // -1 for a character that is no digit below `from`.
    int ValueOf(char32_t c) const {
        const auto found = values_.find(c);
        return found == values_.end() ? -1 : found->second;
    }

private:
    std::unordered_map<char32_t, int> values_;
};

bool HasDuplicates(const std::u32string& chars) {
    std::unordered_set<char32_t> seen;
    for (char32_t c : chars) {
        if (!seen.insert(c).second) return true;
    }
    return false;
}

[[noreturn]] void ThrowNotANumber(std::string_view num) {
    throw Base::ArgumentException(
        ResourceManager::GetMessage("Arg_XMustBeANumber", "num (" + std::string(num) + ")"), "num");
}

[[noreturn]] void ThrowRadixOutOfRange(const char* name, int value, std::size_t length) {
    throw Base::ArgumentOutOfRangeException(
        ResourceManager::GetMessage("ArgOutRang_ParamMustInRange",
                                    std::string(name) + " (" + std::to_string(value) + ")", "2",
                                    "chars.Length (" + std::to_string(length) + ")"),
        name);
}

[[noreturn]] void ThrowOutsideAlphabet(int from) {
    throw Base::ArgumentException(
        ResourceManager::GetMessage("ArgOutRang_OnlyContainsCharsInRange", "num", "0",
                                    "from (" + std::to_string(from) + ")", "chars"),
        "num");
}

// The digits of GMP's own text forms, by value: radixes up to 62 convert through GMP, whose
// conversions take far less than the quadratic time of one digit after the other.
constexpr std::string_view kGmpDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

mpz_class FromDigitValues(const std::vector<int>& values, int from) {
    mpz_class a = 0;
    if (values.empty()) return a;
    if (from <= static_cast<int>(kGmpDigits.size())) {
        std::string text;
        text.reserve(values.size());
        for (int value : values)
            text += kGmpDigits[static_cast<std::size_t>(value)];
        mpz_set_str(a.get_mpz_t(), text.c_str(), from);
        return a;
    }
    for (int value : values) {
        a *= static_cast<unsigned long>(from);
        a += static_cast<unsigned long>(value);
    }
    return a;
}

// The digit values of a positive a in radix `to`, most significant first.
std::vector<int> ToDigitValues(mpz_class a, int to) {
    std::vector<int> values;
    if (to <= static_cast<int>(kGmpDigits.size())) {
        std::string text(mpz_sizeinbase(a.get_mpz_t(), to) + 2, '\0');
        // A negative radix up to 36 asks for upper-case letters, the order of kGmpDigits.
        mpz_get_str(text.data(), to <= 36 ? -to : to, a.get_mpz_t());
        text.resize(std::char_traits<char>::length(text.c_str()));
        values.reserve(text.size());
        for (char c : text)
            values.push_back(static_cast<int>(kGmpDigits.find(c)));
        return values;
    }
    while (a != 0)
        values.push_back(
            static_cast<int>(mpz_tdiv_q_ui(a.get_mpz_t(), a.get_mpz_t(), static_cast<unsigned long>(to))));
    return {values.rbegin(), values.rend()};
}

// Steps 3 and 4 of a conversion: the characters of `num` must be digits below `from` or characters
// of the separator, the alphabet must not use the separator's characters, and the text splits into
// an integer and a fraction part at the separator. Where case is ignored these tests ignore it too:
// a conversion that ignores case must not refuse "ff" for the digits "FF".
void SplitDigits(std::string_view num, int from, std::u32string text, std::u32string chars,
                 std::u32string sep, std::string_view separatorName, bool ignorecase,
                 std::u32string& integerDigits, std::u32string& fractionDigits) {
    if (ignorecase) {
        UpperAscii(text);
        UpperAscii(chars);
        UpperAscii(sep);
    }
    const DigitTable digits(chars, from);
    for (char32_t c : text) {
        if (digits.ValueOf(c) < 0 && !ContainsChar(sep, c)) ThrowOutsideAlphabet(from);
    }
    const std::unordered_set<char32_t> alphabet(chars.begin(), chars.end());
    for (char32_t c : sep) {
        if (alphabet.contains(c)) {
            throw Base::ArgumentException(
                ResourceManager::GetMessage("Arg_CantContainsCharsFrom", "num", std::string(separatorName)),
                "num");
        }
    }
    // One separator at most; an empty side reads as zero (".5" is a half, "5." is five). A text
    // with no digit at all, or with a second separator, is not a number.
    std::vector<std::u32string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = sep.empty() ? std::u32string::npos : text.find(sep, start);
        if (at == std::u32string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + sep.size();
    }
    if (pieces.size() > 2) ThrowNotANumber(num);
    integerDigits = pieces[0];
    fractionDigits = pieces.size() == 2 ? pieces[1] : std::u32string();
    if (integerDigits.empty() && fractionDigits.empty()) ThrowNotANumber(num);
}

}  // namespace

std::string NumberSystem::Convert(std::string_view num, int from, int to) {
    return ConvertCurrent(num, from, to, DefaultChars, "info.DecimalSepareator");
}

std::string NumberSystem::Convert(std::string_view num, int from, int to, std::string_view chars) {
    return ConvertCurrent(num, from, to, chars, "NumberFormatInfo.CurrentInfo.DecimalSeparator");
}

std::string NumberSystem::ConvertCurrent(std::string_view num, int from, int to, std::string_view chars,
                                         std::string_view separatorName) {
    const std::u32string alphabet = Extensions_::ToCodePoints(chars);
    CheckCommonErrors(num, from, to, alphabet);
    const std::string& separator = Base::Culture::Current().NumberDecimalSeparator();
    std::u32string integerDigits, fractionDigits;
    SplitDigits(num, from, Extensions_::ToCodePoints(num), alphabet, Extensions_::ToCodePoints(separator),
                separatorName, true, integerDigits, fractionDigits);
    return InternalConvert(integerDigits, fractionDigits, separator, from, to, alphabet, 15, true, true);
}

std::string NumberSystem::Convert(std::string_view num, int from, int to, std::string_view chars,
                                  int maxCount, bool stopPeriod, bool ignorecase, const Base::Culture* info) {
    const std::u32string alphabet = Extensions_::ToCodePoints(chars);
    CheckCommonErrors(num, from, to, alphabet);
    if (info == nullptr) {
        throw Base::ArgumentNullException(ResourceManager::GetMessage("ArgNull_ParamCantNull", "info"),
                                          "info");
    }
    // The separator that splits the text is the number decimal separator, so that is the one that
    // must be set (the currency separator plays no part here).
    const std::string& separator = info->NumberDecimalSeparator();
    if (separator.empty()) {
        throw Base::ArgumentNullException(
            ResourceManager::GetMessage("ArgNull_ParamCantNull", "info.NumberDecimalSeparator"), "info");
    }
    std::u32string integerDigits, fractionDigits;
    SplitDigits(num, from, Extensions_::ToCodePoints(num), alphabet, Extensions_::ToCodePoints(separator),
                "info.DecimalSeparator", ignorecase, integerDigits, fractionDigits);
    return InternalConvert(integerDigits, fractionDigits, separator, from, to, alphabet, maxCount, stopPeriod,
                           ignorecase);
}

void NumberSystem::CheckCommonErrors(std::string_view num, int from, int to, const std::u32string& chars) {
    if (num.empty()) ThrowNotANumber(num);
    if (from < 2 || static_cast<std::size_t>(from) > chars.size())
        ThrowRadixOutOfRange("from", from, chars.size());
    if (to < 2 || static_cast<std::size_t>(to) > chars.size()) ThrowRadixOutOfRange("to", to, chars.size());
}

std::string NumberSystem::InternalConvert(std::u32string num1, std::u32string num2, std::string_view sep,
                                          int from, int to, std::u32string chars, int maxCount,
                                          bool stopPeriod, bool ignorecase) {
    // Case is ignored for both parts: a lower-case fraction digit must mean what the same integer
    // digit means.
    if (ignorecase) {
        UpperAscii(chars);
        UpperAscii(num1);
        UpperAscii(num2);
    }
    if (HasDuplicates(chars)) {
        throw Base::ArgumentException(ResourceManager::GetMessage("Arg_CantContainsDuplicates", "chars"),
                                      "chars");
    }
    const DigitTable digits(chars, from);
    const auto valuesOf = [&](const std::u32string& text) {
        std::vector<int> values;
        values.reserve(text.size());
        for (char32_t c : text) {
            const int value = digits.ValueOf(c);
            if (value < 0) ThrowOutsideAlphabet(from);
            values.push_back(value);
        }
        return values;
    };
    const std::vector<int> integerValues = valuesOf(num1);
    const std::vector<int> fractionValues = valuesOf(num2);

    // The integer part exactly: a double would lose digits above 2^53.
    mpz_class a = FromDigitValues(integerValues, from);

    // The fraction as the sum of digit * from^i / from^len, last digit first. When from^len is
    // beyond the double range the same value is summed digit by digit from the end instead.
    double f = 0.0;
    const auto len = static_cast<int>(fractionValues.size());
    const double scale = std::pow(static_cast<double>(from), len);
    if (std::isfinite(scale)) {
        for (int i = 0; i < len; ++i) {
            f += fractionValues[static_cast<std::size_t>(len - 1 - i)] *
                 std::pow(static_cast<double>(from), i) / scale;
        }
    } else {
        for (int i = len - 1; i >= 0; --i)
            f = (f + fractionValues[static_cast<std::size_t>(i)]) / from;
    }
    // Many trailing top digits can round the fraction up to 1: that unit belongs to the integer.
    if (f >= 1.0) {
        a += 1;
        f = 0.0;
    }

    std::string integerText;
    if (a == 0) {
        integerText += Extensions_::FromCodePoint(chars[0]);
    } else {
        for (int value : ToDigitValues(std::move(a), to))
            integerText += Extensions_::FromCodePoint(chars[static_cast<std::size_t>(value)]);
    }

    std::string fractionText;
    std::unordered_set<double> seen;
    int written = 0;
    while (f != 0.0) {
        if (written >= maxCount) break;
        if (stopPeriod && !seen.insert(f).second) break;
        const double scaled = f * to;
        double digit = std::trunc(scaled);
        if (digit > to - 1) digit = to - 1;
        fractionText += Extensions_::FromCodePoint(chars[static_cast<std::size_t>(digit)]);
        f = scaled - digit;
        ++written;
    }
    if (fractionText.empty()) return integerText;
    return integerText + std::string(sep) + fractionText;
}

}  // namespace Thistle::Numerics
