// Text helpers shared by the layers: composite formatting ("{0} of {1}"), ASCII case folding, trimming,
// splitting and replacing. Texts are UTF-8; case folding touches ASCII letters only, so multi-byte
// characters such as "∞" pass through unchanged.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Base {

class StringUtil {
public:
    // Composite formatting: "{0}" is replaced by the first argument, "{1}" by the second, and so on;
    // "{0,5}" right-aligns in 5 characters, "{0,-5}" left-aligns; a format part ("{0:x}") is accepted
    // and ignored, since the arguments are already texts; "{{" and "}}" stand for single braces.
    // A placeholder beyond the arguments, or a stray brace, raises FormatException naming the position.
    static std::string Format(std::string_view format, std::initializer_list<std::string_view> args);
    static std::string Format(std::string_view format, const std::vector<std::string>& args);

    static std::string_view Trim(std::string_view text);
    static std::string_view TrimStart(std::string_view text);
    static std::string_view TrimEnd(std::string_view text);

    static std::string ToLowerAscii(std::string_view text);
    static std::string ToUpperAscii(std::string_view text);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    // True when `what` is not empty and stands in `text` at `pos`.
    static bool StartsWithAt(std::string_view text, std::size_t pos, std::string_view what);
    // Position of the first occurrence of `what` at or after `start`, ASCII case ignored; npos if none.
    static std::size_t IndexOfIgnoreCase(std::string_view text, std::string_view what, std::size_t start = 0);

    // Every occurrence of `from` replaced by `to`, left to right; an empty `from` changes nothing.
    static std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
    // Pieces between the occurrences of `separator`; an empty separator gives the whole text as one piece.
    static std::vector<std::string> Split(std::string_view text, std::string_view separator,
                                          bool removeEmpty = false);
    static std::string Join(const std::vector<std::string>& pieces, std::string_view separator);

    // A text shortened for use inside an error message: at most `maxLength` bytes plus "...".
    static std::string Excerpt(std::string_view text, std::size_t maxLength = 40);
};

}  // namespace Base
