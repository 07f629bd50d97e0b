// Fuzz target: the bracket text of a matrix ("[[[1][2]][[3][4]]]"). Any input must either give a
// matrix or fail with one of the library's own errors; a matrix that parses must write itself out
// and read back from what it wrote.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/Culture.h"
#include "base/Exception.h"
#include "numerics/Matrix.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the culture, so the comma decimal separator is explored too.
    static const Base::Culture comma("de-DE", ",", ".");
    const Base::Culture& culture = (data[0] & 1) ? comma : Base::Culture::Invariant();
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    using Thistle::Numerics::Matrix;
    Matrix m;
    try {
        m = Matrix::Parse(text, culture);
    } catch (const Base::Exception&) {
        return 0;  // the library's own errors are the expected way to refuse a text
    } catch (...) {
        std::abort();
    }
    try {
        (void)m.CreateTextMatrix({}, culture);
        // Written with the shortest cell texts, a matrix without NaN cells (m == m) reads back.
        if (m == m && Matrix::Parse(m.ToString("R", culture), culture) != m) std::abort();
    } catch (...) {
        std::abort();
    }
    return 0;
}
