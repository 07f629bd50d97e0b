// Tables as the reader sees them: quoting, escapes, line breaks, byte-order marks, Turkish text and
// lines that are skipped, each a table of lines and the rows they must give.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/CSVReader.h"
#include "platform/core/Log.h"

namespace {

// Each case pairs a CSV text with the complete rows that CSVReader::Read must give, and one
// parameterised test body runs through the cases, with the case's name as the end of the test's
// name. The tests after them cover what rows alone can't show: the warnings, which carry the
// table's name and a line number, and the lookup by code on the CSVObject that comes back. A test
// that checks warnings makes its LogCapture before it reads, so that the reader's messages land in
// it.
struct Case {
    const char* name;
    std::string text;
    std::vector<CSVRow> rows;
};

class CSVReaderCases : public ::testing::TestWithParam<Case> {};

// Rows are compared as whole maps, so a column too many fails as surely as a wrong text. That is
// how a short line is shown to lack its columns instead of holding empty ones. The size is
// asserted first because the loop indexes both lists.
TEST_P(CSVReaderCases, GivesTheRowsAsWritten) {
    const Case& c = GetParam();
    CSVObject table = CSVReader::Read(c.text);
    ASSERT_EQ(table.Rows().size(), c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i)
        EXPECT_EQ(table.Rows()[i], c.rows[i]) << "row " << i;
}

// Ends in its own line break, so a case appends its data lines directly and the header alone is
// already a text without rows. Cases about the header itself, or about line endings, spell theirs
// out.
const std::string kHeader = "CODE,CONTENT\n";

// Names must be unique and hold only letters, digits or underscores, as they become test names.
// The byte-order mark is a literal of its own, added to kHeader: written in one literal, the C of
// CODE would be read as another hex digit of the last escape. In the stray quote case the quote
// stands inside the cell, so the comma after it still splits: the content is Say "hi, and the
// third cell is dropped.
INSTANTIATE_TEST_SUITE_P(
    Lines, CSVReaderCases,
    ::testing::Values(
        Case{"QuotedCommaStaysLineBreakTagBecomesLF",
             kHeader + "HELLO,\"Hi, you\"\nBYE,Bye<br>now\n",
             {{{"CODE", "HELLO"}, {"CONTENT", "Hi, you"}}, {{"CODE", "BYE"}, {"CONTENT", "Bye\nnow"}}}},
        Case{"NumbersStayAsWritten",
             kHeader + "A,007\nB,1.50\nC,\"1,000\"\nD, -12 \n",
             {{{"CODE", "A"}, {"CONTENT", "007"}},
              {{"CODE", "B"}, {"CONTENT", "1.50"}},
              {{"CODE", "C"}, {"CONTENT", "1,000"}},
              {{"CODE", "D"}, {"CONTENT", " -12 "}}}},
        Case{"BackslashesDropEscapedQuoteAtTheEndStays",
             kHeader + "Q,\"Say \\\"hi\\\"\"\nP,C:\\\\dir\n",
             {{{"CODE", "Q"}, {"CONTENT", "Say \"hi\""}}, {{"CODE", "P"}, {"CONTENT", "C:dir"}}}},
        Case{"EveryLineEnding",
             "CODE,CONTENT\r\nA,1\n\rB,2\rC,3\nD,4",
             {{{"CODE", "A"}, {"CONTENT", "1"}},
              {{"CODE", "B"}, {"CONTENT", "2"}},
              {{"CODE", "C"}, {"CONTENT", "3"}},
              {{"CODE", "D"}, {"CONTENT", "4"}}}},
        Case{"ByteOrderMarkBeforeTheHeaderIsDropped",
             "\xEF\xBB\xBF" + kHeader + "A,x\n",
             {{{"CODE", "A"}, {"CONTENT", "x"}}}},
        Case{"TurkishTextPassesUnchanged",
             kHeader + "GO,BAŞLA!\nNEXT,İleri\nWIN,\"Kazandın, çok güzel!\"\n",
             {{{"CODE", "GO"}, {"CONTENT", "BAŞLA!"}},
              {{"CODE", "NEXT"}, {"CONTENT", "İleri"}},
              {{"CODE", "WIN"}, {"CONTENT", "Kazandın, çok güzel!"}}}},
        Case{"BlankLinesAndEmptyFirstCellsAreSkipped",
             kHeader + "\n,orphan text\nA,kept\n\n\n",
             {{{"CODE", "A"}, {"CONTENT", "kept"}}}},
        Case{"ShortLinesLackColumnsLongOnesLoseTheRest",
             "CODE,CONTENT,NOTE\nA\nB,two,three,four\n",
             {{{"CODE", "A"}}, {{"CODE", "B"}, {"CONTENT", "two"}, {"NOTE", "three"}}}},
        Case{"RepeatedColumnNameKeepsTheLaterCell",
             "CODE,X,X\nA,first,second\n",
             {{{"CODE", "A"}, {"X", "second"}}}},
        Case{"HeaderNamesAreTakenExactly",
             "CODE, CONTENT,\"NOTE\"\nA,b,c\n",
             {{{"CODE", "A"}, {" CONTENT", "b"}, {"\"NOTE\"", "c"}}}},
        Case{"StrayQuoteSwallowsNothing",
             kHeader + "HELLO,Say \"hi,there\nBYE,\"Bye, now\"\n",
             {{{"CODE", "HELLO"}, {"CONTENT", "Say \"hi"}}, {{"CODE", "BYE"}, {"CONTENT", "Bye, now"}}}},
        Case{"HeaderOnlyOrNothing", kHeader, {}}, Case{"EmptyText", "", {}},
        Case{"HeaderWithoutLineBreak", "CODE,CONTENT", {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The quote that opens the last cell never closes. The row is still kept, without the quote, and
// the fault is reported once.
TEST(CSVReader, StrayQuoteIsReportedWithTheTableAndLine) {
    Engine::LogCapture log;
    CSVObject table = CSVReader::Read("CODE,CONTENT\nOK,fine\nBAD,\"open\n", "Localization/EN/UI");
    ASSERT_EQ(table.Rows().size(), 2u);
    EXPECT_EQ(table.Rows()[1].at("CONTENT"), "open");
    EXPECT_TRUE(log.Contains("Localization/EN/UI line 3", Engine::LogLevel::Warning));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
}

// The same sentence stands once in quotes and once without. Unquoted, its comma makes CUT, Walk
// and " then run", three cells for two columns, and the third is lost.
TEST(CSVReader, CellsBeyondTheColumnsAreLeftOutWithAWarningNamingTheLine) {
    Engine::LogCapture log;
    CSVObject table =
        CSVReader::Read("CODE,CONTENT\nOK,\"Walk, then run\"\nCUT,Walk, then run\n", "Localization/TR/UI");
    ASSERT_EQ(table.Rows().size(), 2u);
    EXPECT_EQ(table.Rows()[0].at("CONTENT"), "Walk, then run");
    EXPECT_EQ(table.Rows()[1].at("CONTENT"), "Walk");
    // A single warning shows that the quoted row passed without one.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("Localization/TR/UI line 3: 3 cells for 2 columns", Engine::LogLevel::Warning));
}

// Where a code repeats, the earlier row wins, unlike a repeated column name, where the later cell
// does. Codes are matched as text and by case, so 12 is found as "12" and "a" doesn't find "A".
// Null means not found, hence the assertions before each result is dereferenced.
TEST(CSVObject, FindsTheFirstRowWithACodeAndNumericCodesAsText) {
    CSVObject table = CSVReader::Read("CODE,CONTENT\nA,first\n12,twelve\nA,second\n");
    ASSERT_NE(table.GetDataByCode("A"), nullptr);
    EXPECT_EQ(table.GetDataByCode("A")->at("CONTENT"), "first");
    ASSERT_NE(table.GetDataByCode("12"), nullptr);
    EXPECT_EQ(table.GetDataByCode("12")->at("CONTENT"), "twelve");
    EXPECT_EQ(table.GetDataByCode("a"), nullptr);
    EXPECT_EQ(table.GetDataByCode(""), nullptr);

    // A new list of rows replaces the old one and its codes.
    table.SetDictionary({{{"CODE", "B"}}});
    // A lookup that still used the codes of the old rows would find A here.
    EXPECT_EQ(table.GetDataByCode("A"), nullptr);
    EXPECT_NE(table.GetDataByCode("B"), nullptr);
}

}  // namespace
