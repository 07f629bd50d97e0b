// The message catalogue: keys and placeholders, unknown keys, languages, reloads and lookups from
// two threads.

#include "numerics/Resources/ResourceManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "BuildKind.h"
#include "base/ArgumentException.h"
#include "base/FormatException.h"
#include "base/InvalidOperationException.h"
#include "base/KeyNotFoundException.h"
#include "base/StringUtil.h"

using Thistle::Numerics::Resources::ResourceManager;

namespace {

// Exercises the message catalogue at three levels: parsing a text into a map, loading the file
// below the asset root, and looking up a key with its arguments filled in. The parsing tests need
// no file, since they wrap a few entries in the expected XML frame and compare the resulting map.
// The loading tests write a catalogue into a temporary folder, point BR_ASSETS at it and then
// reload. Both the environment variable and the loaded catalogue are shared by the whole process,
// so a scope object has to put them back before other lookups run. The last tests look up messages
// from several threads, one of them while the catalogue is being reloaded.
std::string Wrap(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<messages>\n" + entries + "\n</messages>\n";
}

// Points the asset root at a folder of the test's own and puts the real one back afterwards.
class AssetRootScope {
public:
    // Only the variable changes here; the loaded catalogue stays as it was until the test calls
    // UpdateMessages. The old value is copied into a string because the pointer from getenv may
    // become invalid once setenv runs.
    explicit AssetRootScope(const std::filesystem::path& root) {
        if (const char* old = std::getenv("BR_ASSETS")) _old = old;
        setenv("BR_ASSETS", root.c_str(), 1);
    }
    // The variable is restored first and the catalogue reloaded second; the other way round, the
    // reload would read the test's folder again and later lookups would get its messages.
    ~AssetRootScope() {
        if (_old) {
            setenv("BR_ASSETS", _old->c_str(), 1);
        } else {
            unsetenv("BR_ASSETS");
        }
        // A destructor is noexcept by default, so an exception leaving it would end the process. A
        // reload that fails here is swallowed, and the failure shows up at the next lookup
        // instead.
        try {
            ResourceManager::UpdateMessages();
        } catch (...) {
        }
    }

private:
    // Empty when BR_ASSETS was not set at all. That differs from a variable set to an empty text,
    // and the destructor then removes the variable rather than setting it.
    std::optional<std::string> _old;
};

// Builds an asset root holding the given catalogue and returns its path. With nullopt the numerics
// folder exists but has no catalogue in it, which is how a missing file is tested.
std::filesystem::path TempAssets(const std::string& name, const std::optional<std::string>& catalogue) {
    const auto root = std::filesystem::temp_directory_path() / ("numerics-catalogue-" + name);
    // The folder name is fixed per test, so files left by an earlier call or run are removed
    // first; otherwise the case without a catalogue could find an old one.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "numerics");
    if (catalogue) {
        // The stream is a temporary that is destroyed at the end of the statement, so the file is
        // flushed and closed before the path is returned. Binary mode keeps line breaks as
        // written.
        std::ofstream(root / "numerics" / std::string(ResourceManager::ResourceName), std::ios::binary)
            << *catalogue;
    }
    return root;
}

}  // namespace

// Every key the library raises with, and how many arguments its callers pass.
TEST(ResourceManagerTest, ShippedCatalogueHoldsEveryKeyWithItsPlaceholders) {
    // The number is the count of arguments, so 2 stands for the placeholders {0} and {1}. A key
    // added to or removed from the catalogue has to be changed here too, because the sizes are
    // compared below.
    const std::vector<std::pair<std::string, int>> keys = {
        {"ArgNull_Param", 1},
        {"ArgNull_ParamCantNull", 1},
        {"ArgNull_ParamEmpty", 1},
        {"ArgNull_ArrayNull", 1},
        {"ArgOutRang_ArrayMinSize", 2},
        {"ArgOutRang_ArrayMinSize2DMatrixEmpty", 0},
        {"ArgOutRang_ArraySize", 2},
        {"ArgOutRang_InvalidSpecialValue", 0},
        {"ArgOutRang_InvalidSpecialValueCast", 0},
        {"ArgOutRang_OnlyContainsCharsInRange", 4},
        {"ArgOutRang_ParamMustGreater", 2},
        {"ArgOutRang_ParamMustGreaterEqual", 2},
        {"ArgOutRang_ParamMustInRange", 3},
        {"ArgOutRang_ParamMustInRangeWithoutRight", 3},
        {"ArgOutRang_ParamMustSmaller", 2},
        {"ArgOutRang_PrimeSetUpAutoExtendTrue", 0},
        {"ArgOutRang_WrongEnumValue", 0},
        {"Arg_CantContainsCharsFrom", 2},
        {"Arg_CantContainsDuplicates", 1},
        {"Arg_CantSame", 2},
        {"Arg_CompleyOnlyAllowRad", 0},
        {"Arg_DeterminantCantZero", 0},
        {"Arg_MatrixSameSize", 2},
        {"Arg_ValIsntMatrix", 1},
        {"Arg_XCantEqualWithY", 2},
        {"Arg_XMustBeANumber", 1},
        {"Arg_XMustEqualWithY", 2},
        {"ArgDiff_Dimension", 2},
        {"ArgDiff_VectorDimensionsCantDifferent", 0},
        {"ArgDiff_VectorMatrixProductParams", 0},
        {"ArgDbl_Set", 0},
        {"ArgDbl_CantContainsDuplicates", 1},
        {"Arith_GCDConatinsOnlyZero", 0},
        {"Arith_SCMContainsZero", 0},
        {"Arith_InvalidChar", 1},
        {"Arith_System", 0},
        {"VarNull_DontExists", 1},
    };
    std::ifstream in(ResourceManager::ResourcePath(), std::ios::binary);
    ASSERT_TRUE(in) << ResourceManager::ResourcePath();
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto messages = ResourceManager::LoadMessages(text);
    // Equal sizes, together with the lookup of each listed key below, mean that the catalogue has
    // no entry missing from the list.
    EXPECT_EQ(messages.size(), keys.size());
    for (const auto& [key, count] : keys) {
        SCOPED_TRACE(key);
        const auto found = messages.find(key);
        // Has to be an ASSERT: the lines below dereference the iterator, which is not allowed for
        // end().
        ASSERT_NE(found, messages.end());
        for (int i = 0; i < count; ++i) {
            EXPECT_NE(found->second.find("{" + std::to_string(i) + "}"), std::string::npos) << found->second;
        }
        // Placeholders count from 0, so {count} would be one too many: with two arguments, {0} and
        // {1} must be there and {2} must not.
        EXPECT_EQ(found->second.find("{" + std::to_string(count) + "}"), std::string::npos) << found->second;
        // The message comes out with the given arguments and nothing unformatted left.
        std::vector<std::string> args;
        for (int i = 0; i < count; ++i)
            args.push_back("arg" + std::to_string(i));
        const std::string formatted = Base::StringUtil::Format(found->second, args);
        EXPECT_EQ(formatted.find('{'), std::string::npos) << formatted;
        // Only templates without placeholders can be fetched this way, since a lookup with too few
        // arguments throws a FormatException.
        if (count == 0) {
            EXPECT_EQ(ResourceManager::GetMessage(key), found->second);
        }
    }
}

TEST(ResourceManagerTest, GetMessageReplacesEveryPlaceholderAndKeepsTheRest) {
    const std::string message = ResourceManager::GetMessage("ArgNull_Param", "value");
    EXPECT_EQ(message, "Der Parameter value fehlt (null).");
    const std::string twoArgs = ResourceManager::GetMessage("Arg_MatrixSameSize", std::string("m1"), "m2");
    EXPECT_EQ(twoArgs, "Die Matrizen m1 und m2 müssen gleich groß sein.");
}

TEST(ResourceManagerTest, UnknownKeyAndMissingArgumentAreReported) {
    EXPECT_THROW(ResourceManager::GetMessage("NoSuchKey"), Base::KeyNotFoundException);
    // The template contains {0}, so leaving out the argument is an error; the placeholder is not
    // passed through to the caller.
    EXPECT_THROW(ResourceManager::GetMessage("ArgNull_Param"), Base::FormatException);
}

// One catalogue text and the complete map it must produce. An empty expected list means that the
// text loads without error but yields no entry. The name becomes part of the test name, so it must
// be unique and made of characters that GoogleTest accepts there.
struct CatalogueCase {
    const char* name;
    std::string text;
    std::vector<std::pair<std::string, std::string>> expected;
};

// Keeps the test names readable in ctest.
void PrintTo(const CatalogueCase& c, std::ostream* out) {
    *out << c.name;
}

class CatalogueRules : public testing::TestWithParam<CatalogueCase> {};

TEST_P(CatalogueRules, KeepsOnlyGermanEntriesAsWritten) {
    const auto messages = ResourceManager::LoadMessages(GetParam().text);
    // Whole maps are compared, so an entry too many fails the test just like a missing or altered
    // one.
    ResourceManager::MessageMap expected(GetParam().expected.begin(), GetParam().expected.end());
    EXPECT_EQ(messages, expected);
}

// Codes are trimmed and the language is matched without regard to case: " A " with "DE" is stored
// as "A". Line breaks inside a text vanish without leaving a space, so words on neighbouring lines
// run together, and entities such as &amp; are not decoded.
INSTANTIATE_TEST_SUITE_P(
    ResourceManagerTest, CatalogueRules,
    testing::Values(CatalogueCase{"TwoLanguages",
                                  Wrap("<message code=\"A\" lang=\"en\">English</message>\n"
                                       "<message code=\"A\" lang=\"de\">Deutsch</message>\n"
                                       "<message lang=\"en\" code=\"B\">only English</message>"),
                                  {{"A", "Deutsch"}}},
                    CatalogueCase{"AttributesInEitherOrderAndCase",
                                  Wrap("<message lang=\"DE\" code=\" A \">eins</message>"
                                       "<message CODE=\"B\" LANG=\"de\">zwei</message>"),
                                  {{"A", "eins"}, {"B", "zwei"}}},
                    CatalogueCase{"LanguageInsideTheTextDoesNotCount",
                                  Wrap("<message code=\"A\" lang=\"en\">says lang=\"de\" here</message>"),
                                  {}},
                    CatalogueCase{"LineBreaksRemovedWithoutSpace",
                                  Wrap("<message code=\"A\" lang=\"de\">erste\r\nzweite\nZeile</message>"),
                                  {{"A", "erstezweiteZeile"}}},
                    CatalogueCase{"EntitiesStayVerbatim",
                                  Wrap("<message code=\"A\" lang=\"de\">a &amp; b &lt;c</message>"),
                                  {{"A", "a &amp; b &lt;c"}}},
                    CatalogueCase{"ByteOrderMarkAccepted",
                                  "\xEF\xBB\xBF" + Wrap("<message code=\"A\" lang=\"de\">mit BOM</message>"),
                                  {{"A", "mit BOM"}}},
                    CatalogueCase{"TemplateTrimmed",
                                  Wrap("<message code=\"A\" lang=\"de\">   {0} mit Rand   </message>"),
                                  {{"A", "{0} mit Rand"}}}),
    [](const testing::TestParamInfo<CatalogueCase>& info) { return std::string(info.param.name); });

TEST(ResourceManagerTest, RejectsTextsNotInTheCatalogueShape) {
    EXPECT_THROW(ResourceManager::LoadMessages(""), Base::FormatException);
    EXPECT_THROW(ResourceManager::LoadMessages("<a>"), Base::FormatException);  // no root after the start
    EXPECT_THROW(ResourceManager::LoadMessages("<?xml?><root"),
                 Base::FormatException);  // root tag not closed
    EXPECT_THROW(ResourceManager::LoadMessages("<?xml?><root>"), Base::FormatException);  // no closing tag
    // A German entry needs a code. The next case has one whose closing quote is missing, which
    // fails in the same way.
    EXPECT_THROW(ResourceManager::LoadMessages(Wrap("<message lang=\"de\">ohne Code</message>")),
                 Base::FormatException);
    EXPECT_THROW(ResourceManager::LoadMessages(Wrap("<message lang=\"de\" code=\"offen>x</message>")),
                 Base::FormatException);
    // A code may occur once per language: the same code in English and German loads, but twice in
    // German is refused with an ArgumentException instead of one entry replacing the other.
    EXPECT_THROW(ResourceManager::LoadMessages(Wrap("<message code=\"A\" lang=\"de\">1</message>"
                                                    "<message code=\"A\" lang=\"de\">2</message>")),
                 Base::ArgumentException);
}

TEST(ResourceManagerTest, UpdateMessagesReplacesTheWholeMap) {
    const auto root =
        TempAssets("replace", Wrap("<message code=\"ArgNull_Param\" lang=\"de\">neu: {0}</message>"));
    // Has to exist before UpdateMessages, which finds its file through BR_ASSETS, and to live
    // until the last lookup of the test.
    const AssetRootScope scope(root);
    ResourceManager::UpdateMessages();
    EXPECT_EQ(ResourceManager::GetMessage("ArgNull_Param", "x"), "neu: x");
    // A key that the shipped catalogue has but this one lacks is gone after the reload, so the
    // maps are not merged.
    EXPECT_THROW(ResourceManager::GetMessage("ArgNull_ParamEmpty", "x"), Base::KeyNotFoundException);
}

TEST(ResourceManagerTest, FailedLoadLeavesCatalogueUnusableUntilReloaded) {
    // Two ways to fail: no file at all, and a file that is read but has the same code twice.
    for (const auto& catalogue : std::vector<std::optional<std::string>>{
             std::nullopt,
             Wrap(
                 "<message code=\"A\" lang=\"de\">1</message><message code=\"A\" lang=\"de\">2</message>")}) {
        const auto root = TempAssets("broken", catalogue);
        {
            // The inner block ends the scope before the last check of the loop, so that its
            // destructor has already reloaded the real catalogue.
            const AssetRootScope scope(root);
            try {
                ResourceManager::UpdateMessages();
                FAIL() << "a broken catalogue loaded";
            } catch (const Base::InvalidOperationException& e) {
                // The message is the same for both causes; what really went wrong is kept in the
                // inner exception.
                EXPECT_EQ(e.Message(), "Unknown Error");
                EXPECT_TRUE(e.InnerException());
            }
            // The failure outlasts the call that caused it: a later lookup throws as well and does
            // not fall back on the messages loaded before.
            try {
                ResourceManager::GetMessage("ArgNull_Param", "x");
                FAIL() << "lookup in an unusable catalogue succeeded";
            } catch (const Base::InvalidOperationException& e) {
                EXPECT_EQ(e.Message(), "Unknown Error");
                EXPECT_TRUE(e.InnerException());
            }
        }
        // The scope reloaded the real catalogue.
        EXPECT_EQ(ResourceManager::GetMessage("ArgNull_Param", "value"), "Der Parameter value fehlt (null).");
    }
}

TEST(ResourceManagerTest, LookupsDuringReloadSeeAWholeMap) {
    BR_SKIP_ON_WEB("it runs in one thread");
    std::atomic<bool> stop = false;
    std::atomic<int> bad = 0;
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            while (!stop) {
                // An exception leaving a thread function ends the process, so a lookup that met an
                // unusable catalogue would not go unnoticed here even though only wrong texts are
                // counted.
                if (ResourceManager::GetMessage("ArgNull_Param", "v") != "Der Parameter v fehlt (null).")
                    ++bad;
            }
        });
    }
    for (int i = 0; i < 20; ++i)
        ResourceManager::UpdateMessages();
    // Must come before the joins, because the readers loop until they see it. They hold references
    // to stop and bad, which therefore have to outlive them.
    stop = true;
    for (auto& t : readers)
        t.join();
    EXPECT_EQ(bad, 0);
}

// Under ctest every test runs in a process of its own, so these are the first lookups of the process.
TEST(ResourceManagerTest, FirstLookupsFromTwoThreadsBothSucceed) {
    BR_SKIP_ON_WEB("it runs in one thread");
    // Each thread writes a string of its own, and both are read only after the joins, so no lock
    // is needed.
    std::string first, second;
    std::thread a([&] { first = ResourceManager::GetMessage("VarNull_DontExists", "x"); });
    std::thread b([&] { second = ResourceManager::GetMessage("VarNull_DontExists", "x"); });
    a.join();
    b.join();
    EXPECT_EQ(first, "Die Variable x existiert nicht.");
    EXPECT_EQ(second, first);
}
