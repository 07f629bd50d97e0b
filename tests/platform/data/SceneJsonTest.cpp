// The scene files' JSON document: its fast parser gives the verdict, the values and the message of
// nlohmann's parser, the reference, on every tricky corner of the format.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/BitCast.h"
#include "platform/data/JsonDocument.h"
#include "platform/data/JsonWriter.h"

using namespace Engine;

namespace {

// Runs a table of JSON texts through JsonDocument::Parse and ParseWithLibrary, each into its own
// document, and compares the two outcomes. The valid flag of a row pins the library's verdict as
// well, so the pair can't drift together unnoticed. Two further tests check one document's value
// kinds, key order and lookup, and the state and message left by a failed parse. The last sends
// numbers through JsonWriter and back through Parse, comparing bit patterns rather than values.
struct Case {
    const char* name;
    std::string text;
    bool valid;
};

// Nested(2) gives "[[]]": the depth counts the arrays themselves, the empty innermost one
// included. The depth must not be negative, since the cast to size_t would turn it into a huge
// length.
std::string Nested(int depth) {
    return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
}

std::vector<Case> Cases() {
    using namespace std::string_literals;
    // Raw literals hand backslash escapes to the parser as text, while ordinary literals put the
    // bytes themselves (\xc3, a real tab) into the input. The NUL rows need the s suffix: a
    // std::string takes '\0' as one more character, whereas adding it to a plain literal would be
    // pointer arithmetic.
    return {
        {"object", R"({"a": 1, "b": [true, false, null], "c": {"d": "e"}})", true},
        {"empty containers", R"({"a": {}, "b": []})", true},
        {"top-level scalar", "42", true},
        {"whitespace around", " \t\r\n{} \n", true},
        {"escapes", R"(["\" \\ \/ \b \f \n \r \t \u00e9 \u0000"])", true},
        {"surrogate pair", R"(["\ud83d\ude00"])", true},
        {"lone high surrogate", R"(["\ud83d"])", false},
        {"lone low surrogate", R"(["\ude00"])", false},
        {"bad escape", R"(["\x"])", false},
        {"short unicode escape", R"(["\u12"])", false},
        {"raw UTF-8", "[\"h\xc3\xa9llo \xe2\x82\xac \xf0\x9f\x98\x80\"]", true},
        {"overlong UTF-8", "[\"\xc0\x80\"]", false},
        {"UTF-8 surrogate", "[\"\xed\xa0\x80\"]", false},
        {"beyond U+10FFFF", "[\"\xf4\x90\x80\x80\"]", false},
        {"cut UTF-8", "[\"\xe2\x82\"]", false},
        {"control character in a string", "[\"a\tb\"]", false},
        {"unterminated string", R"(["abc)", false},
        {"numbers", "[0, -0, 1.5, -2.25e3, 1E-2, 123456789012]", true},
        {"largest integers", "[18446744073709551615, -9223372036854775808]", true},
        {"integers beyond 64 bits become floats", "[18446744073709551616, -9223372036854775809]", true},
        {"float overflow", "[1e400]", false},
        {"float underflow", "[1e-400]", true},
        {"leading zero", "[01]", false},
        {"bare dot", "[1.]", false},
        {"leading dot", "[.5]", false},
        {"plus sign", "[+1]", false},
        {"lone minus", "[-]", false},
        {"bad exponent", "[1e]", false},
        {"two values", "[1 2]", false},
        {"trailing comma", "[1, 2,]", false},
        {"trailing comma in an object", R"({"a": 1,})", false},
        {"missing colon", R"({"a" 1})", false},
        {"key not a string", "{1: 2}", false},
        {"literal with a typo", "[tru]", false},
        {"literal glued to a word", "[truex]", false},
        {"line comment", "// top\n{\"a\": 1} // end", true},
        {"block comment", "/* a */ [1, /* b */ 2] /**/", true},
        {"line comment ended by a carriage return", "[1 // x\r, 2]", true},
        {"unclosed block comment", "[1] /* x", false},
        {"stray slash", "[1] /", false},
        {"slash and carriage return", "/\r/\n[1]", false},
        {"NUL in a line comment", "[1] //x"s + '\0' + "y", false},
        {"NUL in a block comment", "[1] /*x"s + '\0' + "*/", false},
        {"NUL after the value", "[1]"s + '\0', true},  // nlohmann reads NUL as the end
        {"NUL inside", "[1"s + '\0' + "]", false},
        {"byte-order mark", "\xef\xbb\xbf[1]", true},
        {"text after the value", "[1] x", false},
        {"empty", "", false},
        {"only whitespace", "  \n", false},
        {"deepest allowed", Nested(JsonDocument::kMaxDepth), true},
        {"one level too deep", Nested(JsonDocument::kMaxDepth + 1), false},
        {"repeated keys are kept", R"({"a": 1, "a": 2})", true},
    };
}

TEST(SceneJsonTest, TheFastParserAgreesWithTheReference) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        JsonDocument fast, reference;
        std::string fastError, referenceError;
        bool ours = fast.Parse(c.text, fastError);
        bool theirs = reference.ParseWithLibrary(c.text, referenceError);
        // The library is held to the table first, so a failure here points at the row or the
        // library, and a failure on the next check points at the fast parser.
        EXPECT_EQ(theirs, c.valid) << referenceError;
        EXPECT_EQ(ours, theirs) << fastError;
        // Values are compared only when both parsers accepted, because a refused text leaves no
        // values to compare.
        if (ours && theirs) {
            EXPECT_TRUE(fast.SameAs(reference));
        }
        // The whole message must match, so any position or wording it carries counts too.
        if (!ours && !theirs) {
            EXPECT_EQ(fastError, referenceError);
        }
    }
}

TEST(SceneJsonTest, ValuesKeepTheirKindsAndKeysTheirOrder) {
    JsonDocument doc;
    std::string error;
    ASSERT_TRUE(
        doc.Parse(R"({"z": -3, "a": 18446744073709551615, "m": 2.0, "s": "t\u00e9", "z": null})", error));
    JsonDocument::Value root = doc.Root();
    // Both "z" entries count towards the size; the repeated key is not merged.
    ASSERT_EQ(root.Size(), 5u);
    EXPECT_EQ(root.KeyAt(0), "z");
    EXPECT_EQ(root.KeyAt(1), "a");
    EXPECT_EQ(root.ValueAt(0).GetType(), JsonDocument::Type::Int);
    // 18446744073709551615 is 2^64 - 1, above the long long maximum of 9223372036854775807, so it
    // needs the unsigned kind.
    EXPECT_EQ(root.ValueAt(1).GetType(), JsonDocument::Type::UInt);
    EXPECT_EQ(root.ValueAt(2).GetType(), JsonDocument::Type::Float);
    long long whole = 0;
    // 2.0 keeps the kind Float, yet WholeNumber accepts it because it has no fraction.
    EXPECT_TRUE(root.ValueAt(2).WholeNumber(whole));
    EXPECT_EQ(whole, 2);
    EXPECT_FALSE(root.ValueAt(1).WholeNumber(whole));  // beyond long long
    EXPECT_EQ(root.Find("s").String(), "t\xc3\xa9");
    EXPECT_TRUE(root.Find("z").IsNumber());  // the first of a repeated key
    EXPECT_FALSE(root.Find("nothing").Valid());
}

TEST(SceneJsonTest, MessagesGiveTheLineAndColumn) {
    JsonDocument doc;
    std::string error;
    EXPECT_FALSE(doc.Parse("{\n  \"a\": 1,\n  \"b\": tru, \"c\": 2\n}", error));
    EXPECT_NE(error.find("line 3, column"), std::string::npos) << error;
    EXPECT_FALSE(doc.Root().Valid());
}

}  // namespace

// What the scene writer writes, the scene reader reads back bit for bit: random doubles and floats
// over every exponent, subnormals and the extremes among them.
TEST(SceneJsonTest, NumbersWrittenReadBackBitForBit) {
    // The fixed seed gives the same numbers on every run, so a failing index can be reproduced.
    std::mt19937_64 rng(5);
    // 9007199254740993 is 2^53 + 1, which no double holds, so the literal is already rounded to
    // 2^53 here; 16777217 is 2^24 + 1 and does the same for float.
    std::vector<double> doubles = {DBL_MAX, -DBL_MAX, DBL_MIN, DBL_TRUE_MIN, 0.1, 1e23, 9007199254740993.0};
    std::vector<float> floats = {FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 0.1f, 16777217.0f};
    // Random bits reach exponents that a uniform range would hardly touch. Infinities and NaNs are
    // dropped because JSON has no number for them. Only the doubles end the loop; the floats grow
    // beside them at a similar rate.
    while (doubles.size() < 5000) {
        const double d = Base::BitCast<double>(std::uint64_t(rng()));
        if (std::isfinite(d)) doubles.push_back(d);
        const float f = Base::BitCast<float>(std::uint32_t(rng()));
        if (std::isfinite(f)) floats.push_back(f);
    }
    JsonWriter w;
    w.BeginObject();
    w.Key("doubles");
    w.BeginArray(true);
    for (double d : doubles)
        w.Double(d);
    w.EndArray();
    w.Key("floats");
    w.BeginArray(true);
    for (float f : floats)
        w.Float(f);
    w.EndArray();
    w.EndObject();
    JsonDocument doc;
    std::string error;
    ASSERT_TRUE(doc.Parse(w.Text(), error)) << error;
    const JsonDocument::Value readDoubles = doc.Root().Find("doubles");
    const JsonDocument::Value readFloats = doc.Root().Find("floats");
    ASSERT_EQ(readDoubles.Size(), doubles.size());
    ASSERT_EQ(readFloats.Size(), floats.size());
    // Comparing bits tells -0.0 from 0.0, which == would call equal.
    for (size_t i = 0; i < doubles.size(); ++i)
        ASSERT_EQ(Base::BitCast<std::uint64_t>(readDoubles.At(i).Number()),
                  Base::BitCast<std::uint64_t>(doubles[i]))
            << i;
    // A float comes back as a double and is narrowed here, so the written digits must survive both
    // roundings.
    for (size_t i = 0; i < floats.size(); ++i)
        ASSERT_EQ(Base::BitCast<std::uint32_t>(float(readFloats.At(i).Number())),
                  Base::BitCast<std::uint32_t>(floats[i]))
            << i;
}
