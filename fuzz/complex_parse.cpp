// Complex number texts in two cultures: parsing must either succeed or fail with one of the library's
// own errors; whatever parses must format in every supported format, and its shortest text must
// read back as the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
    Complex value;
    try {
        value = Complex::Parse(text, culture);
    } catch (const Base::Exception&) {
        return 0;  // the library's own errors are the expected way to refuse a text
    } catch (...) {
        std::abort();
    }
    // From here on nothing may fail: a text once read is an ordinary value.
    try {
        for (std::string_view format : {"", "G", "R", "F3", "N2", "E4", "G17"}) {
            (void)value.ToString(format, culture);
        }
        // The shortest text that reads back must read back, in the culture that wrote it.
        if (!value.IsNaN() && Complex::Parse(value.ToString("R", culture), culture) != value) std::abort();
        (void)Complex::Sqrt(value);
        (void)Complex::Asin(value, value.AngleUnit());
    } catch (...) {
        std::abort();
    }
    return 0;
}
