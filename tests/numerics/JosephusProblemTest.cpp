// The Josephus problem: known survivors, agreement with the recursion, large circles, lists and
// argument errors.

#include "numerics/JosephusProblem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExpectError.h"
#include "base/ArgumentNullException.h"
#include "base/ArgumentOutOfRangeException.h"

using NumericsTesting::Fails;
using Thistle::Numerics::JosephusProblem;

namespace {

// The game as a recursion: remove the counted place, go on counting from its neighbour.
int Recursive(int n, int s, int start) {
    // The last one left is at place 1. Places count from 1 throughout.
    if (n == 1) return 1;
    // This is the place removed in this round. For n = 7, s = 3 and start = 1 it is (3 + 1 - 2) %
    // 7 + 1 = 3.
    const int p = (s + start - 2) % n + 1;
    // Once p is gone, its right neighbour moves down to number p in the smaller circle, so
    // counting resumes there. If p was the last place, the remainder in the next call wraps it
    // round to 1.
    const int a = Recursive(n - 1, s, p);
    // Places from p onwards were renumbered one lower, which is undone here. With n = 2, s = 1 and
    // start = 2, p is 2 and a is 1, so 1 survives unshifted.
    return a >= p ? a + 1 : a;
}

}  // namespace

TEST(JosephusProblemTest, KnownSurvivors) {
    struct Case {
        int n, s, start, survivor;
    };
    // A stride of 1 removes the places in order and spares the last. Starts beyond the circle,
    // such as 9 with one place, wrap round.
    const Case cases[] = {
        {7, 3, 1, 4}, {41, 3, 1, 31}, {5, 1, 1, 5}, {1, 5, 1, 1}, {1, 5, 9, 1}, {2, 1, 2, 1}, {10, 2, 1, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JosephusProblem::Solve(c.n, c.s, c.start), c.survivor)
            << c.n << " " << c.s << " " << c.start;
    }
    EXPECT_EQ(JosephusProblem::Solve(7, 3), 4);
}

TEST(JosephusProblemTest, MatchesTheRecursionForEveryStart) {
    for (int n = 1; n <= 30; ++n) {
        for (int s = 1; s <= 7; ++s) {
            for (int start = -12; start <= 40; ++start) {
                int raised = start;
                // A start of zero or less is raised by the stride, not by the size of the circle:
                // -12 with stride 5 becomes 3. The recursion needs this because a negative operand
                // gives a negative remainder in C++.
                while (raised <= 0)
                    raised += s;
                ASSERT_EQ(JosephusProblem::Solve(n, s, start), Recursive(n, s, raised))
                    << n << " " << s << " " << start;
            }
        }
    }
}

TEST(JosephusProblemTest, LargeCirclesNeedNoDeepRecursion) {
    // Every second place: the survivor of n = 2^m + l is 2l + 1.
    EXPECT_EQ(JosephusProblem::Solve(10000000, 2), 2 * (10000000 - 8388608) + 1);
    // Raising this start by the stride gives 0 and then 2147483647, which leaves remainder 1 when
    // divided by 3 and is thus the same place as 1. Adding stride and start overflows 32 bits, so
    // the sum needs a wider type.
    EXPECT_EQ(JosephusProblem::Solve(3, 2147483647, -2147483647), JosephusProblem::Solve(3, 2147483647, 1));
}

TEST(JosephusProblemTest, Lists) {
    const std::vector<std::string> names = {"a", "b", "c", "d", "e", "f", "g"};
    EXPECT_EQ(JosephusProblem::Solve(names, 3), "d");
    // The list overload returns the element itself, while the number overload returns a place
    // counted from 1; hence the - 1.
    EXPECT_EQ(JosephusProblem::Solve(names, 3, 2), names[JosephusProblem::Solve(7, 3, 2) - 1]);
    EXPECT_EQ(JosephusProblem::Solve(&names, 3), "d");
    // One element survives whatever the stride.
    EXPECT_EQ(JosephusProblem::Solve(std::vector<int>{42}, 0), 42);
}

TEST(JosephusProblemTest, ArgumentErrors) {
    using Base::ArgumentOutOfRangeException;
    EXPECT_TRUE(Fails<ArgumentOutOfRangeException>([] { JosephusProblem::Solve(0, 3); },
                                                   "ArgOutRang_ParamMustGreaterEqual", {"n", "1"}, "n"));
    // Both arguments are out of range, and the error must name n, which fixes the order of the
    // checks.
    EXPECT_TRUE(Fails<ArgumentOutOfRangeException>([] { JosephusProblem::Solve(0, 0); },
                                                   "ArgOutRang_ParamMustGreaterEqual", {"n", "1"}, "n"));
    EXPECT_TRUE(Fails<ArgumentOutOfRangeException>([] { JosephusProblem::Solve(5, -1, 1); },
                                                   "ArgOutRang_ParamMustGreaterEqual", {"s", "1"}, "s"));
    const std::vector<int> empty;
    EXPECT_TRUE(Fails<ArgumentOutOfRangeException>([&] { JosephusProblem::Solve(empty, 2); },
                                                   "ArgOutRang_ArrayMinSize", {"elements", "1"}, "elements"));
    const std::vector<int>* missing = nullptr;
    EXPECT_TRUE(Fails<Base::ArgumentNullException>([&] { JosephusProblem::Solve(missing, 2); },
                                                   "ArgNull_ArrayNull", {"elements"}, "elements"));
    // With two elements the stride matters again, so the 0 accepted for a single element is
    // refused here.
    EXPECT_TRUE(Fails<ArgumentOutOfRangeException>(
        [] {
            JosephusProblem::Solve(std::vector<int>{1, 2}, 0);
        },
        "ArgOutRang_ParamMustGreaterEqual", {"s", "1"}, "s"));
}
