// System services: the language from the locale, local ticks, and resources found by path without
// extension, each kind reading only its own files.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "BuildKind.h"
#include "platform/core/Log.h"
#include "platform/system/Resources.h"
#include "platform/system/SystemInfo.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Checks the SystemInfo answers with a table and overrides, then looks up Resources in real
// folders built under the temporary directory. Overrides and the resource root are set through
// static calls and outlast the test that sets them, so each is put back before the next test.
// LookUp reports a file or a reason, with a flag that tells absence from refusal. The last tests
// follow that difference into the log and watch lookups follow a changing folder.
TEST(SystemInfoTest, LanguageFromLocale) {
    // The language part decides, in either case: "TR" and "tr_TR.UTF-8" both give Turkish, and the
    // region, encoding and modifier do not matter. An unlisted code or an empty locale gives
    // Unknown, not a default language.
    struct Case {
        const char* locale;
        SystemLanguage expected;
    } cases[] = {
        {"tr_TR.UTF-8", SystemLanguage::Turkish},
        {"en_US.UTF-8", SystemLanguage::English},
        {"de", SystemLanguage::German},
        {"TR", SystemLanguage::Turkish},
        {"pt_BR@euro", SystemLanguage::Portuguese},
        {"xx_YY", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemInfo::LanguageFromLocale(c.locale), c.expected) << c.locale;
}

TEST(SystemInfoTest, OverridesWin) {
    SystemInfo::SetLanguageOverride(SystemLanguage::Turkish);
    EXPECT_EQ(SystemInfo::Language(), SystemLanguage::Turkish);
    SystemInfo::SetLanguageOverride(std::nullopt);
    SystemInfo::SetLocalTicksOverride(42);
    EXPECT_EQ(SystemInfo::LocalTicks(), 42);
    // Left at 42, the override would fail LocalTicksCountFromYearOne when it runs in the same
    // process.
    SystemInfo::SetLocalTicksOverride(std::nullopt);
}

TEST(SystemInfoTest, LocalTicksCountFromYearOne) {
    // 2020-01-01 is 637134336000000000 ticks after 0001-01-01; local offsets stay within +-14 h.
    int64_t now = SystemInfo::LocalTicks();
    // A tick is 100 ns, so a day has 864000000000 of them, and 737424 days give this bound.
    EXPECT_GT(now, 637134336000000000);
    int64_t a = SystemInfo::LocalTicks();
    // Equality is allowed because two calls in a row may read the same tick.
    EXPECT_GE(a, now);
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        old = Resources::Root();
        root = fs::temp_directory_path() / ("res-test-" + TestBuild::ProcessTag());
        fs::create_directories(root / "Localization" / "English");
        std::ofstream(root / "Localization" / "English" / "UI.csv") << "Key,Value\nplay,Play\n";
        // This file lies beside the root set below, not under it. The lookups of "outside"
        // therefore aim at a file that exists, and finding nothing shows that the path was
        // refused.
        std::ofstream(root / "outside.txt") << "x";
        Resources::SetRoot((root / "Localization").string());
    }
    void TearDown() override {
        // The old root comes back before the folder is deleted, so the root never names a removed
        // folder.
        Resources::SetRoot(old);
        fs::remove_all(root);
    }
    std::string old;
    fs::path root;
};

TEST_F(ResourcesTest, FoundByPathWithoutExtension) {
    auto text = Resources::LoadText("English/UI");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "Key,Value\nplay,Play\n");
    EXPECT_TRUE(Resources::LoadText("English/UI.csv"));
}

TEST_F(ResourcesTest, MissingAndEscapingPathsGiveNothing) {
    EXPECT_FALSE(Resources::LoadText("English/Tutorial"));
    EXPECT_FALSE(Resources::LoadText("Turkish/UI"));
    EXPECT_FALSE(Resources::LoadText("../outside"));
    EXPECT_FALSE(Resources::LoadText((root / "outside").string()));
    EXPECT_FALSE(Resources::LoadText(""));
}

// A folder of decoys beside the files a lookup should take.
TEST_F(ResourcesTest, EachKindTakesOnlyItsOwnFilesAndTwoOfThemAreAnError) {
    const fs::path dir = root / "Localization" / "levels";
    // A folder with a template's extension: the name alone would match, so the lookup has to check
    // that the entry is a regular file.
    fs::create_directories(dir / "folder.json");
    for (const char* name : {"level.json", "level.bak", "level", "notes.txt", "notes.csv", "only.bak",
                             "UPPER.JSON", "clip.json", "clip.json~", "a.b.json", "fonty.ttf", "lonely.txt"})
        std::ofstream(dir / name) << name;
    // Opening a pipe for reading blocks until a writer comes, and none does here, so the lookup
    // must pass over it without opening it.
    ASSERT_EQ(mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    struct Case {
        const char* path;
        const ResourceKind& kind;
        const char* file;       // the file found, or null
        const char* says = "";  // else a part of the reason
        // True when no file of the kind is there. False when the lookup is refused: "levels/notes"
        // fits both notes.csv and notes.txt, and "../levels/level" leaves the root.
        bool missing = true;
    } cases[] = {
        {"levels/level", ResourceKinds::Template, "level.json"},
        {"levels/level.json", ResourceKinds::Template, "level.json"},
        {"levels/level.bak", ResourceKinds::Template, nullptr, "no template file \"levels/level.bak\""},
        {"levels/only", ResourceKinds::Template, nullptr, "template files end in .json"},
        {"levels/UPPER", ResourceKinds::Scene, "UPPER.JSON"},
        {"levels/clip", ResourceKinds::Clip, "clip.json"},
        {"levels/a.b", ResourceKinds::Template, "a.b.json"},
        {"levels/fonty", ResourceKinds::Font, "fonty.ttf"},
        {"levels/fonty", ResourceKinds::Text, nullptr, "no text file"},
        {"levels/lonely", ResourceKinds::Text, "lonely.txt"},
        {"levels/folder", ResourceKinds::Template, nullptr, "no template file"},
        {"levels/pipe", ResourceKinds::Template, nullptr, "no template file"},  // not read: no hang
        {"levels/notes", ResourceKinds::Text, nullptr, "is ambiguous", false},
        {"../levels/level", ResourceKinds::Template, nullptr, "stays inside it", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Node's file layer, under the web build's tests, reports a pipe as a plain file.
        if (TestBuild::kWebBuild && std::string_view(c.path) == "levels/pipe") continue;
        Resources::Lookup l = Resources::LookUp(c.path, c.kind);
        if (c.file) {
            // ASSERT ends the test here on failure, since the next line dereferences the result.
            ASSERT_TRUE(l.file) << l.error;
            EXPECT_EQ(fs::path(*l.file).filename(), c.file);
            continue;
        }
        EXPECT_FALSE(l.file);
        EXPECT_EQ(l.missing, c.missing);
        EXPECT_NE(l.error.find(c.says), std::string::npos) << l.error;
    }
    // The ambiguity names both files, and a lookup without a place for the reason logs it.
    std::string error;
    EXPECT_FALSE(Resources::LoadText("levels/notes", ResourceKinds::Text, &error));
    // The message gives full paths, with the .csv file before the .txt file.
    EXPECT_NE(error.find((dir / "notes.csv").string() + " and " + (dir / "notes.txt").string()),
              std::string::npos)
        << error;
    // Capture starts after the call that took an error string, so the entry found below comes from
    // the call without one.
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("levels/notes"));
    EXPECT_TRUE(log.Contains("is ambiguous", LogLevel::Error));
    EXPECT_FALSE(Resources::LoadText("levels/nothing"));
    // The log still holds the ambiguity error from above, so the check searches for this path
    // instead of expecting an empty log.
    EXPECT_FALSE(log.Contains("levels/nothing", LogLevel::Error)) << "absence is an answer, not a fault";
}

// A folder is listed once and read again when it changes: files added or removed are seen.
TEST_F(ResourcesTest, AFolderIsReadAgainWhenItChanges) {
    // The changes below follow each other within moments, so a folder time in whole seconds could
    // stay the same across them and hide them.
    BR_SKIP_ON_WEB(
        "node's file layer gives folder times in whole seconds, and the page's assets never change");
    const fs::path dir = root / "Localization" / "live";
    fs::create_directories(dir);
    // This miss makes the lookup see the folder while it is empty. The load after the write
    // succeeds only if that earlier listing is not reused.
    EXPECT_FALSE(Resources::Find("live/late", ResourceKinds::Text));
    std::ofstream(dir / "late.txt") << "late";
    EXPECT_EQ(Resources::LoadText("live/late"), "late");
    std::ofstream(dir / "late.csv") << "decoy";
    std::string error;
    // late.txt alone was found a moment ago; with late.csv beside it the same path fits two text
    // files and gives none.
    EXPECT_FALSE(Resources::Find("live/late", ResourceKinds::Text, &error));
    EXPECT_NE(error.find("ambiguous"), std::string::npos) << error;
    fs::remove(dir / "late.txt");
    // With late.txt gone, late.csv is the one match left, so the path resolves again and gives the
    // other content.
    EXPECT_EQ(Resources::LoadText("live/late"), "decoy");
}

}  // namespace
