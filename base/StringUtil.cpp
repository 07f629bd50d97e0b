/*
 * Works on texts byte by byte, without a locale and without state shared between calls. Both
 * Format overloads run through one template, whose errors all leave through BadFormat, and the
 * searching and comparing helpers fold case with the same ASCII function. The trimming functions
 * return views into the caller's text, which must outlive them; the other text-producing functions
 * return strings of their own.
 */
#include "base/StringUtil.h"

#include <span>

#include "base/FormatException.h"

namespace Base {

namespace {

// Bytes of multi-byte UTF-8 characters never match, so trimming cannot cut into one; a no-break
// space therefore stays.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Never returns, so the parser can call it without a branch for what follows. The position is a
// byte offset counted from 0.
[[noreturn]] void BadFormat(std::string_view format, std::size_t position, const std::string& why) {
    throw FormatException("Format template \"" + StringUtil::Excerpt(format) + "\" at position " +
                          std::to_string(position) + ": " + why + ".");
}

// A single pass over the template, reading placeholders as {index,alignment:format} with the last
// two parts optional. Inserted arguments are not scanned again, so braces inside them come out as
// they are. Being generic over Text lets views and strings be used in place, without building a
// second list.
template <class Text>
std::string FormatImpl(std::string_view format, std::span<const Text> args) {
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    const std::size_t n = format.size();
    while (i < n) {
        const char c = format[i];
        // Closing braces of placeholders are consumed further down, so one met here is either half
        // of a doubled brace or an error.
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            BadFormat(format, i, "a closing brace without an opening one (write \"}}\" for a brace)");
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // Kept so that errors found later in the placeholder still point at its opening brace.
        const std::size_t start = i;
        ++i;
        std::size_t index = 0;
        std::size_t digits = 0;
        while (i < n && format[i] >= '0' && format[i] <= '9') {
            // Tested before the multiplication, which keeps index at 10000009 or less, far from
            // overflow however many digits follow. The alignment below is bounded the same way.
            if (index > 1000000) BadFormat(format, start, "the argument index is too large");
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0) BadFormat(format, start, "a placeholder needs an argument index");
        while (i < n && format[i] == ' ')
            ++i;
        long alignment = 0;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ')
                ++i;
            bool negative = false;
            if (i < n && format[i] == '-') {
                negative = true;
                ++i;
            }
            std::size_t alignDigits = 0;
            while (i < n && format[i] >= '0' && format[i] <= '9') {
                if (alignment > 1000000) BadFormat(format, start, "the alignment is too large");
                alignment = alignment * 10 + (format[i] - '0');
                ++i;
                ++alignDigits;
            }
            if (alignDigits == 0) BadFormat(format, start, "an alignment needs a number");
            // The sign carries the side: with "ab", an alignment of 5 puts three spaces before the
            // text and -5 puts them after it.
            if (negative) alignment = -alignment;
            while (i < n && format[i] == ' ')
                ++i;
        }
        if (i < n && format[i] == ':') {
            ++i;
            // The format part ends at the first closing brace, with no doubling inside it:
            // "{0:x}}}" is the argument followed by one literal brace.
            while (i < n && format[i] != '}') {
                if (format[i] == '{') BadFormat(format, start, "an opening brace inside a format part");
                ++i;
            }
        }
        if (i >= n || format[i] != '}') BadFormat(format, start, "the placeholder is not closed");
        ++i;
        // Only an index past the end is an error; arguments that no placeholder uses go unnoticed.
        if (index >= args.size()) {
            BadFormat(format, start,
                      "placeholder {" + std::to_string(index) + "} but only " + std::to_string(args.size()) +
                          " argument(s) given");
        }
        const std::string_view value = args[index];
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        // Comparing first keeps the unsigned subtraction from wrapping. A value wider than the
        // alignment is written whole, never cut.
        const std::size_t pad = value.size() < width ? width - value.size() : 0;
        if (alignment > 0) out.append(pad, ' ');
        out += value;
        if (alignment < 0) out.append(pad, ' ');
    }
    return out;
}

}  // namespace

std::string StringUtil::Format(std::string_view format, std::initializer_list<std::string_view> args) {
    // The span only borrows the list's array, which lives until the caller's full expression ends;
    // the result is a string of its own.
    return FormatImpl<std::string_view>(format, std::span<const std::string_view>(args.begin(), args.size()));
}

std::string StringUtil::Format(std::string_view format, const std::vector<std::string>& args) {
    return FormatImpl<std::string>(format, std::span<const std::string>(args.data(), args.size()));
}

std::string_view StringUtil::Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

// For a text of blanks alone i reaches the size, where substr still gives an empty view instead of
// throwing.
std::string_view StringUtil::TrimStart(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    return text.substr(i);
}

std::string_view StringUtil::TrimEnd(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && IsSpace(text[n - 1]))
        --n;
    return text.substr(0, n);
}

std::string StringUtil::ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = LowerAscii(c);
    return out;
}

std::string StringUtil::ToUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = UpperAscii(c);
    return out;
}

// Sizes can be compared first because ASCII folding never changes the length of a text.
bool StringUtil::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

// The order of the tests matters: pos is checked before it is subtracted, so the difference cannot
// wrap. Refusing an empty text keeps NumberText's digit loop from stepping over an empty group
// separator forever.
bool StringUtil::StartsWithAt(std::string_view text, std::size_t pos, std::string_view what) {
    return !what.empty() && pos <= text.size() && text.size() - pos >= what.size() &&
           text.compare(pos, what.size(), what) == 0;
}

// An empty text is found at start itself, even when that is the end of the text; a start beyond
// the end finds nothing.
std::size_t StringUtil::IndexOfIgnoreCase(std::string_view text, std::string_view what, std::size_t start) {
    if (start > text.size()) return std::string_view::npos;
    if (what.empty()) return start;
    if (what.size() > text.size()) return std::string_view::npos;
    for (std::size_t i = start; i + what.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < what.size() && LowerAscii(text[i + k]) == LowerAscii(what[k]))
            ++k;
        if (k == what.size()) return i;
    }
    return std::string_view::npos;
}

// The search goes on behind each hit in the source, not in the output, so a replacement may
// contain what it replaces: "a" to "aa" turns "aba" into "aabaa". An empty search text would match
// without advancing, hence the early return.
std::string StringUtil::ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        const std::size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

// Separators at the ends or side by side yield empty pieces: "a,,b," split at commas gives "a",
// "", "b" and "", or just "a" and "b" with removeEmpty. An empty text gives one empty piece, or
// none with removeEmpty.
std::vector<std::string> StringUtil::Split(std::string_view text, std::string_view separator,
                                           bool removeEmpty) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        if (!(removeEmpty && text.empty())) pieces.emplace_back(text);
        return pieces;
    }
    std::size_t pos = 0;
    while (true) {
        const std::size_t hit = text.find(separator, pos);
        const std::string_view piece =
            text.substr(pos, hit == std::string_view::npos ? text.npos : hit - pos);
        if (!(removeEmpty && piece.empty())) pieces.emplace_back(piece);
        // Leaving only after the piece is stored keeps the text behind the last separator.
        if (hit == std::string_view::npos) break;
        pos = hit + separator.size();
    }
    return pieces;
}

// Undoes Split when the same non-empty separator is used and empty pieces were kept.
std::string StringUtil::Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) out += separator;
        out += pieces[i];
    }
    return out;
}

std::string StringUtil::Excerpt(std::string_view text, std::size_t maxLength) {
    if (text.size() <= maxLength) return std::string(text);
    // Do not cut a multi-byte character in half.
    std::size_t cut = maxLength;
    // The byte at cut is the first one dropped; while it is a continuation byte (10xxxxxx) the cut
    // lies inside a character and moves back. "abc∞" with maxLength 4 is cut at 3 and gives
    // "abc...". Reading text[cut] is in range because the text is longer than maxLength.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "...";
}

}  // namespace Base
