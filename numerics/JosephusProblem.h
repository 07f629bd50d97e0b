// The Josephus problem: n places stand in a circle, every s-th is removed, counting from a start
// place; which place (or element) remains?
#pragma once

#include <cstddef>
#include <ranges>

namespace Thistle::Numerics {

class JosephusProblem {
public:
    JosephusProblem() = delete;

    // The 1-based place that survives, counting from place 1 or from `startPosition` (a start
    // that is not positive is raised by `stride` until it is). elementCount or stride below 1:
    // argument-out-of-range ("n", "s").
    static int Solve(int elementCount, int stride);
    static int Solve(int elementCount, int stride, int startPosition);

    // The surviving element of an indexable list. An empty list is an argument-out-of-range error
    // ("elements"); a list of one element yields it whatever the stride.
    template <std::ranges::random_access_range List>
    static std::ranges::range_value_t<List> Solve(const List& elements, int stride) {
        return Solve(elements, stride, 1);
    }
    template <std::ranges::random_access_range List>
    static std::ranges::range_value_t<List> Solve(const List& elements, int stride, int startPosition) {
        const auto count = std::ranges::size(elements);
        if (count == 0) ThrowEmptyElements();
        if (count == 1) return *std::ranges::begin(elements);
        if (count > static_cast<std::size_t>(kMaxCount)) ThrowTooManyElements();
        const int survivor = Solve(static_cast<int>(count), stride, startPosition);
        return std::ranges::begin(elements)[survivor - 1];
    }
    // A null list is an argument-null error ("elements").
    template <std::ranges::random_access_range List>
    static std::ranges::range_value_t<List> Solve(const List* elements, int stride) {
        return Solve(elements, stride, 1);
    }
    template <std::ranges::random_access_range List>
    static std::ranges::range_value_t<List> Solve(const List* elements, int stride, int startPosition) {
        if (elements == nullptr) ThrowNullElements();
        return Solve(*elements, stride, startPosition);
    }

private:
    static constexpr int kMaxCount = 0x7FFFFFFF;
    [[noreturn]] static void ThrowNullElements();
    [[noreturn]] static void ThrowEmptyElements();
    [[noreturn]] static void ThrowTooManyElements();
};

}  // namespace Thistle::Numerics
