// System services: the language from the locale, local ticks, and resources found by path without
// extension.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/system/Resources.h"
#include "platform/system/SystemInfo.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

TEST(SystemInfoTest, LanguageFromLocale) {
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
    SystemInfo::SetLocalTicksOverride(std::nullopt);
}

TEST(SystemInfoTest, LocalTicksCountFromYearOne) {
    // 2020-01-01 is 637134336000000000 ticks after 0001-01-01; local offsets stay within +-14 h.
    int64_t now = SystemInfo::LocalTicks();
    EXPECT_GT(now, 637134336000000000);
    int64_t a = SystemInfo::LocalTicks();
    EXPECT_GE(a, now);
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        old = Resources::Root();
        root = fs::temp_directory_path() / ("res-test-" + std::to_string(::getpid()));
        fs::create_directories(root / "Localization" / "English");
        std::ofstream(root / "Localization" / "English" / "UI.csv") << "Key,Value\nplay,Play\n";
        std::ofstream(root / "outside.txt") << "x";
        Resources::SetRoot((root / "Localization").string());
    }
    void TearDown() override {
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

}  // namespace
