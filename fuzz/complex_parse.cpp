// Complex number texts in two cultures: parsing must either succeed or fail with one of the library's
// own errors, and whatever parses must format in every supported format.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/Culture.h"
#include "base/Exception.h"
#include "numerics/Complex.h"

using Thistle::Numerics::Complex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Base::Culture comma("de", ",", ".");
    const Base::Culture& culture = (data[0] & 1) ? comma : Base::Culture::Invariant();
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const Complex value = Complex::Parse(text, culture);
        for (std::string_view format : {"", "G", "R", "F3", "N2", "E4", "G17"}) {
            (void)value.ToString(format, culture);
        }
        (void)Complex::Sqrt(value);
        (void)Complex::Asin(value, value.AngleUnit());
    } catch (const Base::Exception&) {
    }
    return 0;
}
