#include "numerics/NumberSystem.h"

#include <gmpxx.h>

#include <cmath>
#include <cstdint>
#include <unordered_set>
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

// Steps 3 and 4 of a conversion: the characters of `num` must be digits below `from` or characters
// of the separator, the alphabet must not use the separator's characters, and the text splits into
// an integer and a fraction part at the separator.
void SplitDigits(std::string_view num, int from, const std::u32string& text, const std::u32string& chars,
                 const std::u32string& sep, std::string_view separatorName, std::u32string& integerDigits,
                 std::u32string& fractionDigits) {
    const std::u32string digits = chars.substr(0, static_cast<std::size_t>(from));
    for (char32_t c : text) {
        if (!ContainsChar(digits, c) && !ContainsChar(sep, c)) {
            throw Base::ArgumentException(
                ResourceManager::GetMessage("ArgOutRang_OnlyContainsCharsInRange", "num", "0",
                                            "from (" + std::to_string(from) + ")", "chars"),
                "num");
        }
    }
    for (char32_t c : sep) {
        if (ContainsChar(chars, c)) {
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

int DigitValue(const std::u32string& chars, int from, char32_t c) {
    const std::size_t at = chars.find(c);
    return (at == std::u32string::npos || at >= static_cast<std::size_t>(from)) ? -1 : static_cast<int>(at);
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
    std::u32string text = Extensions_::ToCodePoints(num);
    UpperAscii(text);
    const std::u32string alphabet = Extensions_::ToCodePoints(chars);
    CheckCommonErrors(num, from, to, alphabet);
    const std::string& separator = Base::Culture::Current().NumberDecimalSeparator();
    std::u32string integerDigits, fractionDigits;
    SplitDigits(num, from, text, alphabet, Extensions_::ToCodePoints(separator), separatorName, integerDigits,
                fractionDigits);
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
                "info.DecimalSeparator", integerDigits, fractionDigits);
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
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars.find(chars[i], i + 1) != std::u32string::npos) {
            throw Base::ArgumentException(ResourceManager::GetMessage("Arg_CantContainsDuplicates", "chars"),
                                          "chars");
        }
    }
    std::vector<int> integerValues, fractionValues;
    for (const auto* part : {&num1, &num2}) {
        auto& values = part == &num1 ? integerValues : fractionValues;
        for (char32_t c : *part) {
            const int value = DigitValue(chars, from, c);
            if (value < 0) {
                throw Base::ArgumentException(
                    ResourceManager::GetMessage("ArgOutRang_OnlyContainsCharsInRange", "num", "0",
                                                "from (" + std::to_string(from) + ")", "chars"),
                    "num");
            }
            values.push_back(value);
        }
    }

    // The integer part exactly: a double would lose digits above 2^53.
    mpz_class a = 0;
    for (int value : integerValues) {
        a *= static_cast<unsigned long>(from);
        a += static_cast<unsigned long>(value);
    }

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
        std::u32string reversed;
        while (a != 0) {
            const unsigned long digit =
                mpz_tdiv_q_ui(a.get_mpz_t(), a.get_mpz_t(), static_cast<unsigned long>(to));
            reversed += chars[digit];
        }
        for (auto it = reversed.rbegin(); it != reversed.rend(); ++it)
            integerText += Extensions_::FromCodePoint(*it);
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
