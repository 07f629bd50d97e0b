// The tables the game ships: both languages hold the same codes with a text for each, the game's own
// labels are there, and the Turkish texts arrive as written (UTF-8 letters intact); a table that is
// missing loads empty with one warning.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "localization/LocalizationData.h"
#include "platform/core/Log.h"
#include "platform/system/Resources.h"

namespace {

// The first two tests load the shipped tables through LocalizationData, one object per language,
// and compare them with each other and with fixed texts; the last points Resources at a temporary
// folder to see what a missing table does. Codes gathers a table's codes in a set, which drops
// repeats and passes over rows without a code. Comparing two sets thus ignores the order of rows,
// and a set smaller than its table gives away a repeated code. The resource root is shared by the
// whole process, so the test that changes it puts it back.
std::set<std::string> Codes(const CSVObject& table) {
    std::set<std::string> codes;
    for (const CSVRow& row : table.Rows())
        if (auto code = row.find("CODE"); code != row.end()) codes.insert(code->second);
    return codes;
}

// A code present in only one language would show its fallback in the other, so the sets must be
// equal. The log capture stands before both loads because it must also see the warnings they give.
TEST(LocalizationTables, BothLanguagesHoldTheSameCodesEachWithAText) {
    Engine::LogCapture log;
    const LocalizationData english(GameLanguage::EN);
    const LocalizationData turkish(GameLanguage::TR);
    for (LocalizedType type : {LocalizedType::UI, LocalizedType::Tutorial}) {
        SCOPED_TRACE(NameOf(type));
        const CSVObject& en = english.Table(type);
        const CSVObject& tr = turkish.Table(type);
        EXPECT_FALSE(en.Rows().empty());
        EXPECT_EQ(Codes(en), Codes(tr));
        // Three rows with the codes A, B and A give a set of two, so the sizes differ.
        EXPECT_EQ(Codes(en).size(), en.Rows().size()) << "a code stands twice";
        for (const CSVObject* table : {&en, &tr})
            for (const CSVRow& row : table->Rows()) {
                auto content = row.find("CONTENT");
                // Asserted because the next line reads through the iterator, which must not be the
                // end.
                ASSERT_NE(content, row.end()) << row.at("CODE");
                EXPECT_FALSE(content->second.empty()) << row.at("CODE");
            }
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
}

// The default passed in is empty, so a code that is missing yields an empty text and fails against
// the expected one.
TEST(LocalizationTables, TheGamesLabelsInBothLanguages) {
    const LocalizationData english(GameLanguage::EN);
    const LocalizationData turkish(GameLanguage::TR);
    struct Case {
        const char* code;
        const char* english;
        const char* turkish;
    };
    for (const Case& c :
         {Case{"TAP_TO_PLAY", "Tap to play", "Oynamak için dokun"}, Case{"LEVEL", "Level", "Seviye"},
          Case{"YOU_WIN", "You win!", "Kazandın!"}, Case{"TRY_AGAIN", "Try again", "Tekrar dene"},
          Case{"NEXT_LEVEL", "Next level", "Sonraki seviye"}, Case{"SOUND_ON", "Sound on", "Ses açık"},
          Case{"SOUND_OFF", "Sound off", "Ses kapalı"}}) {
        EXPECT_EQ(english.GetValueByCode(LocalizedType::UI, c.code, "", "CONTENT"), c.english);
        EXPECT_EQ(turkish.GetValueByCode(LocalizedType::UI, c.code, "", "CONTENT"), c.turkish);
    }
    EXPECT_EQ(turkish.GetValueByCode(LocalizedType::Tutorial, "TUTORIAL_TILT", "", "CONTENT"),
              "Çubuğu eğmek için yukarı aşağı sürükle");
    // This text spans two lines, so it also checks that a line break inside a cell reaches the
    // game as LF.
    EXPECT_EQ(turkish.GetValueByCode(LocalizedType::Tutorial, "TUTORIAL_FINISH", "", "CONTENT"),
              "Kolye yapmak için\nbitiş çizgisine ulaş");
    // Every Turkish letter the game's texts need occurs somewhere.
    std::string all;
    // Joins the texts of both tables, as a letter may occur in only one of them.
    for (LocalizedType type : {LocalizedType::UI, LocalizedType::Tutorial})
        for (const CSVRow& row : turkish.Table(type).Rows())
            all += row.at("CONTENT");
    // The letters are strings, not chars, because each takes two bytes in UTF-8. A table saved in
    // another encoding would not hold these byte pairs.
    for (const char* letter : {"ç", "ğ", "ı", "İ", "ö", "ş", "ü", "Ç", "Ş"})
        EXPECT_NE(all.find(letter), std::string::npos) << letter;
}

// Only the UI table is written, so the Tutorial table is the one missing. The language must still
// load, with the UI texts intact and the Tutorial lookups giving their default.
TEST(LocalizationTables, AMissingTableLoadsEmptyWithOneWarning) {
    namespace fs = std::filesystem;
    // Kept so that later tests in the same process find the shipped tables again.
    const std::string oldRoot = Engine::Resources::Root();
    // The process id keeps test runs that share a temporary folder out of each other's files.
    const fs::path root = fs::temp_directory_path() / ("localization-missing-" + std::to_string(::getpid()));
    fs::create_directories(root / "Localization" / "TR");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it.
    std::ofstream(root / "Localization" / "TR" / "UI.csv") << "CODE,CONTENT\nPLAY,Oyna\n";
    Engine::Resources::SetRoot(root.string());
    {
        // The capture and the tables live in a scope of their own and are gone before the root is
        // restored and the folder deleted.
        Engine::LogCapture log;
        const LocalizationData turkish(GameLanguage::TR);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
        // The warning names the table by its resource path in quotes, without the .csv ending.
        EXPECT_TRUE(log.Contains("\"Localization/TR/Tutorial\"", Engine::LogLevel::Warning));
        EXPECT_EQ(turkish.GetValueByCode(LocalizedType::UI, "PLAY", "", "CONTENT"), "Oyna");
        EXPECT_TRUE(turkish.Table(LocalizedType::Tutorial).Rows().empty());
        EXPECT_EQ(turkish.GetValueByCode(LocalizedType::Tutorial, "TUTORIAL_TILT", "Tilt!", "CONTENT"),
                  "Tilt!");
    }
    // Restored before the folder is removed, so the root never points at a deleted directory.
    Engine::Resources::SetRoot(oldRoot);
    fs::remove_all(root);
}

}  // namespace
