// Radix conversion of arbitrary texts, radixes and alphabets: it must either convert or fail with one
// of the library's own errors. Whole-number texts must also convert back to themselves.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/Culture.h"
#include "base/Exception.h"
#include "numerics/NumberSystem.h"

using Thistle::Numerics::NumberSystem;

namespace {

std::string CanonicalWholeNumber(std::string_view text, int from) {
    std::string out;
    for (char c : text) {
        const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        const std::size_t value = NumberSystem::DefaultChars.find(upper);
        if (value == std::string_view::npos || value >= static_cast<std::size_t>(from)) return {};
        if (out.empty() && upper == '0') continue;
        out += upper;
    }
    return out.empty() ? "0" : out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int from = data[0] % 40;
    const int to = data[1] % 40;
    const int mode = data[2] % 3;
    const std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);
    try {
        if (mode == 0) {
            const std::string result = NumberSystem::Convert(rest, from, to);
            const std::string canonical = CanonicalWholeNumber(rest, from);
            if (!canonical.empty() && NumberSystem::Convert(result, to, from) != canonical) std::abort();
        } else if (mode == 1) {
            // The first half of the text is the alphabet, the rest the number.
            const std::size_t half = rest.size() / 2;
            NumberSystem::Convert(rest.substr(half), from, to, rest.substr(0, half));
        } else {
            Base::Culture culture("fuzz", rest.empty() ? "." : std::string(1, rest[0]), " ");
            const int maxCount = rest.size() > 1 ? static_cast<unsigned char>(rest[1]) - 16 : 15;
            const bool flags = rest.size() > 2 && (rest[2] & 1);
            NumberSystem::Convert(rest.size() > 3 ? rest.substr(3) : rest, from, to,
                                  NumberSystem::DefaultChars, maxCount, flags, !flags, &culture);
        }
    } catch (const Base::Exception&) {
        // The library's own errors are the expected way to refuse a text.
    } catch (...) {
        std::abort();
    }
    return 0;
}
