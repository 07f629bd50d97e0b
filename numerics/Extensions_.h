// Small helpers shared across the maths library: collapsing repeated characters, membership and
// duplicate tests over sequences, array growth and digit-array shifts, sequence hashes, the raw
// bits of a double, and sums of complex numbers.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/BitCast.h"

namespace Thistle::Numerics {

class Complex;

class Extensions_ {
public:
    Extensions_() = delete;

    // UTF-8 text as code points and back. Bytes that are not valid UTF-8 become U+DC80..U+DCFF
    // (and turn back into the same bytes), so any input can be processed and nothing is lost.
    static std::u32string ToCodePoints(std::string_view text);
    static std::string FromCodePoints(std::u32string_view text);
    static std::string FromCodePoint(char32_t c);

    // Collapses every run of `character` to a single one ("a   b" with ' ' becomes "a b").
    // The text is UTF-8; `character` may be any code point.
    static std::string SimplifyChars(std::string_view value, char32_t character);
    // The same in place. A null builder is an argument-null error ("instance").
    static void SimplifyChars(std::string* instance, char32_t character);

    // True when every element of `list` occurs in `allowed` (true for an empty list).
    template <std::ranges::input_range List, std::ranges::input_range Allowed>
    static bool ContainsOnly(const List& list, const Allowed& allowed) {
        for (const auto& item : list) {
            if (!Contains(allowed, item)) return false;
        }
        return true;
    }
    // Pointer form: a null argument is an argument-null error naming it ("list", "allowed").
    template <std::ranges::input_range List, std::ranges::input_range Allowed>
    static bool ContainsOnly(const List* list, const Allowed* allowed) {
        if (list == nullptr) ThrowArgNull("list");
        if (allowed == nullptr) ThrowArgNull("allowed");
        return ContainsOnly(*list, *allowed);
    }

    // True when no element of `list` occurs in `prohibited`.
    template <std::ranges::input_range List, std::ranges::input_range Prohibited>
    static bool ContainsNothing(const List& list, const Prohibited& prohibited) {
        for (const auto& item : list) {
            if (Contains(prohibited, item)) return false;
        }
        return true;
    }
    template <std::ranges::input_range List, std::ranges::input_range Prohibited>
    static bool ContainsNothing(const List* list, const Prohibited* prohibited) {
        if (list == nullptr) ThrowArgNull("list");
        if (prohibited == nullptr) ThrowArgNull("prohibited");
        return ContainsNothing(*list, *prohibited);
    }

    // True when two items compare equal with the element type's ==. Equality is all the element
    // types promise (an unreduced fraction is == to its reduced form but hashes differently), so
    // this compares pairs rather than hashing.
    template <std::ranges::forward_range Items>
    static bool ContainsDublicates(const Items& items) {
        for (auto i = std::ranges::begin(items); i != std::ranges::end(items); ++i) {
            for (auto j = std::next(i); j != std::ranges::end(items); ++j) {
                if (*i == *j) return true;
            }
        }
        return false;
    }

    // A copy of `array` grown to `length` elements (new ones value-initialised); an equal copy when
    // `length` is smaller than the array.
    template <typename T>
    static std::vector<T> Extend(const std::vector<T>& array, int length) {
        if (length < static_cast<long long>(array.size())) return array;
        std::vector<T> grown(static_cast<std::size_t>(length));
        std::copy(array.begin(), array.end(), grown.begin());
        return grown;
    }

    // The little-endian array of 32-bit digits shifted left by `shiftVal` bits. The array keeps its
    // length (leading zero digits included) and grows only by the digits the shifted-out bits need.
    // A negative shift is an argument-out-of-range error ("shiftVal").
    static std::vector<std::uint32_t> ShiftLeft(const std::vector<std::uint32_t>& data, int shiftVal);

    // The exclusive-or of the items' hash codes (HashOf); 0 for an empty or missing sequence.
    template <std::ranges::input_range Items>
    static std::int32_t GetItemsHashCode(const Items& items) {
        std::int32_t hash = 0;
        for (const auto& item : items)
            hash ^= HashOf(item);
        return hash;
    }
    template <std::ranges::input_range Items>
    static std::int32_t GetItemsHashCode(const Items* items) {
        return items == nullptr ? 0 : GetItemsHashCode(*items);
    }

    // The 32-bit hash code the library uses for one item: the item's own GetHashCode() when it has
    // one; for a double 0 for both zeros and otherwise the low and high halves of its bits
    // exclusive-ored; for a float its bits (0 for both zeros); an integer of up to 32 bits is its
    // own hash, a wider one the exclusive-or of its halves; anything else folds std::hash.
    template <typename T>
    static std::int32_t HashOf(const T& item) {
        if constexpr (requires { item.GetHashCode(); }) {
            return static_cast<std::int32_t>(item.GetHashCode());
        } else if constexpr (std::is_same_v<T, float>) {
            return item == 0.0f ? 0 : Base::BitCast<std::int32_t>(item);
        } else if constexpr (std::is_floating_point_v<T>) {
            return HashOfDouble(static_cast<double>(item));
        } else if constexpr (std::is_enum_v<T>) {
            return HashOf(static_cast<std::underlying_type_t<T>>(item));
        } else if constexpr (std::is_integral_v<T>) {
            if constexpr (sizeof(T) <= 4) {
                return static_cast<std::int32_t>(item);
            } else {
                return Fold64(static_cast<std::uint64_t>(item));
            }
        } else {
            return Fold64(static_cast<std::uint64_t>(std::hash<T>{}(item)));
        }
    }
    static std::int32_t HashOfDouble(double value) {
        if (value == 0.0) return 0;
        return Fold64(Base::BitCast<std::uint64_t>(value));
    }

    // The 64 bits of a double as an integer and back.
    static std::int64_t ToInt64(double value) { return Base::BitCast<std::int64_t>(value); }
    static double ToDouble(std::int64_t value) { return Base::BitCast<double>(value); }

    // value = mantissa * 2^exponent with an odd mantissa (zero: mantissa 0, exponent -1074).
    static void GetSegments(double value, std::int64_t& mantissa, std::int32_t& exponent);

    // The complex sum, from zero, of the items (or of selector(item)) in order. The pointer form
    // and an empty selector are argument-null errors ("cplxs", "selector").
    static Complex Sum(std::span<const Complex> cplxs);
    static Complex Sum(const std::vector<Complex>* cplxs);
    static Complex Sum(std::span<const Complex> cplxs,
                       const std::function<Complex(const Complex&)>& selector);
    static Complex Sum(const std::vector<Complex>* cplxs,
                       const std::function<Complex(const Complex&)>& selector);

private:
    template <typename Range, typename Item>
    static bool Contains(const Range& range, const Item& item) {
        for (const auto& candidate : range) {
            if (candidate == item) return true;
        }
        return false;
    }
    static std::int32_t Fold64(std::uint64_t bits) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^
                                         static_cast<std::uint32_t>(bits >> 32));
    }
    [[noreturn]] static void ThrowArgNull(const char* parameter);
    [[noreturn]] static void ThrowShiftOutOfRange();
};

}  // namespace Thistle::Numerics
