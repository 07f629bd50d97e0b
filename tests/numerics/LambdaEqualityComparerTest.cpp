// The lambda equality comparer: its callbacks decide, and both are required.

#include "numerics/LambdaEqualityComparer.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "ExpectError.h"
#include "base/ArgumentNullException.h"
#include "base/StringUtil.h"

using NumericsTesting::Fails;
using Thistle::Numerics::LambdaEqualityComparer;

TEST(LambdaEqualityComparerTest, CallbacksDecide) {
    // The callbacks have to agree: strings that are equal when case is ignored need the same hash.
    // Hence the hasher lowers the text before hashing it.
    const LambdaEqualityComparer<std::string> ignoreCase(
        [](const std::string& a, const std::string& b) { return Base::StringUtil::EqualsIgnoreCase(a, b); },
        [](const std::string& s) {
            return static_cast<std::int32_t>(std::hash<std::string>{}(Base::StringUtil::ToLowerAscii(s)));
        });
    EXPECT_TRUE(ignoreCase.Equals("Thistle", "THISTLE"));
    EXPECT_FALSE(ignoreCase.Equals("Thistle", "Bramble"));
    EXPECT_EQ(ignoreCase.GetHashCode("abc"), ignoreCase.GetHashCode("ABC"));
    EXPECT_EQ(ignoreCase.ToString(), "{LambdaEqualityComparer}");

    // One class serves as both hasher and equality test. Instances are passed in because the
    // callbacks live in the objects and not in the type; 8 is the initial minimum number of
    // buckets.
    std::unordered_set<std::string, LambdaEqualityComparer<std::string>, LambdaEqualityComparer<std::string>>
        words(8, ignoreCase, ignoreCase);
    words.insert("Pi");
    words.insert("PI");
    words.insert("e");
    // "PI" counts as a repeat of "Pi", so two words remain.
    EXPECT_EQ(words.size(), 2u);
}

TEST(LambdaEqualityComparerTest, BothCallbacksAreRequired) {
    EXPECT_TRUE(Fails<Base::ArgumentNullException>(
        [] { LambdaEqualityComparer<int>(nullptr, [](const int& v) { return v; }); }, "ArgNull_Param",
        {"comparer"}, "comparer"));
    // The hasher is checked as well as the comparer, and the error names the one that is null.
    EXPECT_TRUE(Fails<Base::ArgumentNullException>(
        [] { LambdaEqualityComparer<int>([](const int& a, const int& b) { return a == b; }, nullptr); },
        "ArgNull_Param", {"hasher"}, "hasher"));
}
