// BitCast: the bits of one trivially copyable value read as another type of the same size, as
// std::bit_cast does. Some standard libraries we build with (libc++ 13 in the web build) lack
// std::bit_cast; both compilers have the builtin under it.
#pragma once

#include <type_traits>

namespace Base {

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "BitCast needs types of the same size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                  "BitCast needs trivially copyable types");
    return __builtin_bit_cast(To, from);
}

}  // namespace Base
