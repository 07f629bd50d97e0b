// String helpers: placeholders, bad templates named by position, case, trimming, splitting and
// replacing.

#include "base/StringUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/FormatException.h"

using Base::StringUtil;

// Doubled braces stand for one literal brace. A positive width pads on the left and a negative one
// on the right, so {0,5} puts three spaces before "ab"; a width shorter than the text doesn't cut
// it. The part after the colon has no effect on "7", since arguments arrive as text.
TEST(StringUtilTest, FormatReplacesPlaceholders) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"{0} / {1}", {"6", "-4"}, "6 / -4"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"no placeholders", {}, "no placeholders"},
        {"{{0}} is {0}", {"x"}, "{0} is x"},
        {"[{0,5}]", {"ab"}, "[   ab]"},
        {"[{0,-5}]", {"ab"}, "[ab   ]"},
        {"[{0,1}]", {"abc"}, "[abc]"},
        {"{0:N2}", {"7"}, "7"},
        {"Ä{0}ö", {"ü"}, "Äüö"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtil::Format(c.format, c.args), c.expected) << c.format;
    EXPECT_EQ(StringUtil::Format("{0} and {1}", {"a", "b"}), "a and b");
}

TEST(StringUtilTest, FormatRejectsBadTemplatesNamingThePosition) {
    // Only argument 0 is passed, so "{1}" is well formed but out of range; the others are broken
    // in their syntax.
    for (const char* bad : {"{1}", "{0", "{}", "a}b", "{a}", "{0,}", "{0:{}"}) {
        EXPECT_THROW(StringUtil::Format(bad, {"x"}), Base::FormatException) << bad;
    }
    try {
        StringUtil::Format("ab {2}", {"x"});
        FAIL();
    } catch (const Base::FormatException& e) {
        // Position 3 is the opening brace, counted from 0, not the digit after it.
        EXPECT_NE(e.Message().find("position 3"), std::string::npos) << e.Message();
    }
}

TEST(StringUtilTest, CaseTrimSplitReplace) {
    // Only ASCII letters change; the bytes of the infinity sign pass through as they are.
    EXPECT_EQ(StringUtil::ToLowerAscii("InFinity ∞"), "infinity ∞");
    EXPECT_EQ(StringUtil::ToUpperAscii("ff"), "FF");
    EXPECT_TRUE(StringUtil::EqualsIgnoreCase("NaN", "nan"));
    EXPECT_FALSE(StringUtil::EqualsIgnoreCase("NaN", "nan "));
    EXPECT_EQ(StringUtil::IndexOfIgnoreCase("<message CODE=\"x\"", "code=\""), 9u);
    EXPECT_EQ(StringUtil::IndexOfIgnoreCase("abc", "d"), std::string::npos);
    // The search starts at 1 and so skips the match at 0, but the result still counts from the
    // start of the text.
    EXPECT_EQ(StringUtil::IndexOfIgnoreCase("abcabc", "ABC", 1), 3u);
    EXPECT_TRUE(StringUtil::StartsWithAt("1.234,5", 1, "."));
    EXPECT_FALSE(StringUtil::StartsWithAt("1.234,5", 2, "."));
    EXPECT_FALSE(StringUtil::StartsWithAt("ab", 1, "bc"));  // runs past the end
    EXPECT_FALSE(StringUtil::StartsWithAt("ab", 5, "b"));   // starts past the end
    EXPECT_FALSE(StringUtil::StartsWithAt("ab", 0, ""));    // an empty separator never matches
    EXPECT_EQ(StringUtil::Trim(" \t x y \r\n"), "x y");
    EXPECT_EQ(StringUtil::ReplaceAll("a,b,,c", ",", ""), "abc");
    EXPECT_EQ(StringUtil::ReplaceAll("aaa", "", "x"), "aaa");
    // Matches are taken from the left and don't overlap: the first two letters become "b" and the
    // last stays.
    EXPECT_EQ(StringUtil::ReplaceAll("aaa", "aa", "b"), "ba");
    // A separator at the end yields a final empty piece; the flag in the next check drops empty
    // pieces.
    EXPECT_EQ(StringUtil::Split("a<mb<m", "<m"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(StringUtil::Split(",a,,b,", ",", true), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(StringUtil::Join({"1", "2", "3"}, " | "), "1 | 2 | 3");
    EXPECT_EQ(StringUtil::Excerpt("short"), "short");
    // The limit counts bytes, and each "ä" takes two in UTF-8. Three bytes would split the second
    // one, so the cut moves back to a whole character. The dots come on top of the limit.
    EXPECT_EQ(StringUtil::Excerpt("äääää", 3), "ä...");
}
