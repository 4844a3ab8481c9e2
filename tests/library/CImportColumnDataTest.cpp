/*
 * Drives CImportColumnData against text files and a settings file written into a temporary folder.
 * Most tests call Prepare to write the bytes and set path, rows and delimiter, then Import, and
 * then read the columns, headings and counts back. The settings tests save and load the row
 * numbers and delimiter through an INI file, which the fixture redirects by changing
 * XDG_CONFIG_HOME for the life of the test. Failures inside Import are reported by its result and
 * status text, while bad indexes and bad stored settings raise a numbered halvo::Error. What
 * remains readable after a failed import is checked too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CImportColumnData.h"
#include "CaseNames.h"
#include "Error.h"
#include "NumberText.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "UserSettings.h"
#include "Value.h"

namespace {

using halvo::CImportColumnData;

using testing_support::PrintTo;

// One text serves for the different causes of failure tested below, so the status tells that an
// import failed but not why.
const std::string kFailed = "CImportColumnData.ImportData: An error occurred while importing data";

auto RaisesNumber(int number) {
    return ::testing::Throws<halvo::Error>(::testing::Property(&halvo::Error::Number, number));
}

using testing_support::FileBytes;
using testing_support::WriteBytes;

// Takes the bounds from the returned array instead of assuming where rows start. An index outside
// the imported columns raises here, before anything is collected.
std::vector<double> Column(const CImportColumnData& import, std::int32_t column) {
    std::vector<double> values;
    const halvo::Value data = import.ColumnData(column);
    for (std::int32_t r = data.Array().LBound(); r <= data.Array().UBound(); ++r) {
        values.push_back(data.Array()(r).ToDouble());
    }
    return values;
}

// Each test has a config folder of its own, so the settings start empty.
class ImportTest : public ::testing::Test {
protected:
    ImportTest() {
        // The old value is copied at once, because the pointer from getenv may no longer be valid
        // after setenv. The members are already built when this body runs, so import_ exists
        // before the variable changes; tests that want settings load them explicitly.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
            oldConfig_ = old;
        }
        ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    }
    // A variable that was unset must be removed again rather than set to an empty text, so that
    // later tests in the process see the environment they started with.
    ~ImportTest() override {
        if (oldConfig_) {
            ::setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
    }

    // A file laid out for the default settings: headings on line 9, values from line 11.
    std::string DefaultLayout(const std::string& headings, const std::string& values) const {
        std::string text;
        for (int line = 1; line <= 8; ++line) {
            text += "preamble\tline\r\n";
        }
        return text + headings + "\r\n" + "units\tnot\tread\r\n" + values;
    }
    // Can be called again within a test to replace the file and reuse the same importer. It resets
    // the delimiter to a tab but leaves the maximum column count alone, so a test wanting another
    // delimiter must set it afterwards.
    void Prepare(const std::string& bytes, std::int32_t headerRow = 1,
                 std::int32_t firstValueRow = 2) {
        WriteBytes(path_, bytes);
        import_.SetFilepath(path_);
        import_.SetHeaderRow(headerRow);
        import_.SetFirstValueRow(firstValueRow);
        import_.SetDelimiter("\t");
    }

    // Must be declared before path_, whose initializer uses it; members are initialized in
    // declaration order.
    testing_support::TempFolder folder_;
    std::string path_ = folder_ / "data.txt";
    CImportColumnData import_;
    // Empty means the variable was not set, which differs from set to an empty text.
    std::optional<std::string> oldConfig_;
};

TEST_F(ImportTest, EmptyStoreGivesTheDefaultLayout) {
    import_.SettingsReadFromRegistry();
    EXPECT_EQ(import_.HeaderRow(), 9);
    EXPECT_EQ(import_.FirstValueRow(), 11);
    EXPECT_EQ(import_.Delimiter(), "\t");
    EXPECT_EQ(import_.MaxColumns(), 20);

    WriteBytes(path_, DefaultLayout("Time\tTravel\tLoad", "0\t1.5\t-2\r\n0.5\t2.5\t-4\r\n"));
    import_.SetFilepath(path_);
    // A marker value: Import leaves the status alone when there is nothing to report, so callers
    // must not take it as cleared.
    std::string status = "untouched";
    ASSERT_TRUE(import_.Import(status));
    EXPECT_EQ(status, "untouched");
    EXPECT_TRUE(import_.LastImportSuccessful());
    EXPECT_EQ(import_.ColumnCount(), 3);
    EXPECT_EQ(import_.DataRowCount(), 2);
    EXPECT_EQ(import_.ColumnHeaderData(2), "Load");
    EXPECT_EQ(Column(import_, 0), (std::vector<double>{0, 0.5}));
    EXPECT_EQ(Column(import_, 1), (std::vector<double>{1.5, 2.5}));
    EXPECT_EQ(Column(import_, 2), (std::vector<double>{-2, -4}));
}

TEST_F(ImportTest, SettingsSurviveInTheirOwnFileTabIncluded) {
    import_.SetHeaderRow(2);
    import_.SetFirstValueRow(4);
    import_.SetDelimiter("\t");
    import_.SettingsWriteToRegistry();
    CImportColumnData other;
    // A different delimiter is set first, so that the tab found afterwards can only have come from
    // the file. There it is stored as a backslash and a t, since a bare tab would be hard to tell
    // from blank space.
    other.SetDelimiter(",");
    other.SettingsReadFromRegistry();
    EXPECT_EQ(other.HeaderRow(), 2);
    EXPECT_EQ(other.FirstValueRow(), 4);
    EXPECT_EQ(other.Delimiter(), "\t");
    EXPECT_EQ(FileBytes(folder_ / "config/Halvocore/Halvocore.ini"),
              "[Import Settings]\r\nHeaderRow=2\r\nFirstValueRow=4\r\nDelimiter=\\t\r\n");
}

TEST_F(ImportTest, SettingsKeepTheRestOfTheFile) {
    std::filesystem::create_directories(folder_ / "config/Halvocore");
    WriteBytes(folder_ / "config/Halvocore/Halvocore.ini",
               "; kept\r\n[Other]\r\nHeaderRow=77\r\n\r\n[import settings]\r\nheaderrow=5\r\n");
    import_.SettingsReadFromRegistry();
    EXPECT_EQ(import_.HeaderRow(), 5) << "sections and keys match ignoring case";
    import_.SetHeaderRow(6);
    // The blanks at both ends belong to the delimiter and must survive the round trip. The
    // backslash is doubled in the file, so it cannot be mistaken for the start of an escaped tab.
    import_.SetDelimiter(" ; \\ ");
    import_.SettingsWriteToRegistry();
    // Writing updates the existing section in place and adds the keys it lacked. The section
    // heading keeps its spelling, headerrow is rewritten as HeaderRow, and the comment and the
    // other section's HeaderRow=77 stay as they were.
    EXPECT_EQ(FileBytes(folder_ / "config/Halvocore/Halvocore.ini"),
              "; kept\r\n[Other]\r\nHeaderRow=77\r\n\r\n[import settings]\r\nHeaderRow=6\r\n"
              "FirstValueRow=11\r\nDelimiter= ; \\\\ \r\n");
    CImportColumnData other;
    other.SettingsReadFromRegistry();
    EXPECT_EQ(other.Delimiter(), " ; \\ ");
}

TEST_F(ImportTest, StoredRowThatIsNoNumberRaisesAfterTheRowsBeforeIt) {
    halvo::SaveSetting("Halvocore", "Import Settings", "HeaderRow", "3");
    halvo::SaveSetting("Halvocore", "Import Settings", "FirstValueRow", "eleven");
    // Error 13 is a type mismatch. The heading row is read first and keeps its new value 3:
    // loading is not undone when a later key fails.
    EXPECT_THAT([&] { import_.SettingsReadFromRegistry(); }, RaisesNumber(13));
    EXPECT_EQ(import_.HeaderRow(), 3);
}

struct NumberCase {
    const char* name;
    std::string text;
    double value;
};

// Adds the parameter through WithParamInterface because ImportTest already derives from
// ::testing::Test; TestWithParam would bring in a second copy of that base.
class ImportedNumber : public ImportTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(ImportedNumber, ReadsLikeVal) {
    Prepare("A\tB\r\n" + GetParam().text + "\t1.5\r\n");
    ASSERT_TRUE(import_.Import());
    EXPECT_EQ(import_.ColumnData(0, 0).ToDouble(), GetParam().value);
    // The second column shows that an odd first value does not upset the splitting of its line.
    EXPECT_EQ(import_.ColumnData(1, 0).ToDouble(), 1.5);
}

// A colon counts as the decimal mark, but a comma ends the number, so "1,5" gives 1. Blanks inside
// a number are skipped: " 1 2. 5 " reads as 12.5. Text without a leading number gives 0 rather
// than an error, and &H1F is 16 + 15 = 31.
INSTANTIATE_TEST_SUITE_P(Values, ImportedNumber,
                         ::testing::Values(NumberCase{"ColonAsDecimalMark", "1:5", 1.5},
                                           NumberCase{"Period", "1.5", 1.5},
                                           NumberCase{"CommaGivesTheWholePart", "1,5", 1},
                                           NumberCase{"BlanksIgnored", " 1 2. 5 ", 12.5},
                                           NumberCase{"NoNumberIsZero", "abc", 0},
                                           NumberCase{"Hexadecimal", "&H1F", 31},
                                           NumberCase{"Exponent", "-2.5E2", -250},
                                           NumberCase{"TrailingUnit", "12mm", 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImportTest, LinesEndAtCrLfOrALoneCr) {
    // Both line endings are mixed in one file, and the last line has none at all but still counts
    // as a row.
    Prepare("A\tB\r1\t2\r\n3\t4\r5\t6");
    ASSERT_TRUE(import_.Import());
    EXPECT_EQ(Column(import_, 0), (std::vector<double>{1, 3, 5}));
    EXPECT_EQ(Column(import_, 1), (std::vector<double>{2, 4, 6}));
}

TEST_F(ImportTest, LoneLineFeedStaysInsideTheLine) {
    // "2\n3" is one value; Val skips the line feed.
    Prepare("A\tB\r\n1\t2\n3\r\n");
    ASSERT_TRUE(import_.Import());
    EXPECT_EQ(Column(import_, 1), (std::vector<double>{23}));
}

TEST_F(ImportTest, RunsOfDelimitersCountAsOne) {
    // Leading delimiters are skipped as well, so neither line yields an empty first field. An
    // empty cell therefore cannot be expressed: the values after it would move one column to the
    // left.
    Prepare("\tA\t\tB\r\n\t\t1\t\t\t2\r\n");
    ASSERT_TRUE(import_.Import());
    EXPECT_EQ(import_.ColumnHeaderData(0), "A");
    EXPECT_EQ(import_.ColumnHeaderData(1), "B");
    EXPECT_EQ(Column(import_, 1), (std::vector<double>{2}));
}

TEST_F(ImportTest, IncompleteOrEmptyLineEndsTheValues) {
    // The line "5" has one value for two columns, so reading stops there and the complete line
    // after it is not picked up. The import still succeeds with the two rows before it.
    Prepare("A\tB\r\n1\t2\r\n3\t4\r\n5\r\n7\t8\r\n");
    ASSERT_TRUE(import_.Import());
    EXPECT_EQ(import_.DataRowCount(), 2);
    EXPECT_EQ(Column(import_, 0), (std::vector<double>{1, 3}));

    Prepare("A\tB\r\n1\t2\r\n\r\n7\t8\r\n");
    ASSERT_TRUE(import_.Import());
    EXPECT_EQ(import_.DataRowCount(), 1);
}

TEST_F(ImportTest, FirstValueRowAtOrBeforeTheHeadingsStartsRightAfterThem) {
    Prepare("x\r\nA\r\n1\r\n2\r\n", 2, 1);
    ASSERT_TRUE(import_.Import());
    EXPECT_EQ(Column(import_, 0), (std::vector<double>{1, 2}));
}

TEST_F(ImportTest, ExtraValuesOnALineAreIgnored) {
    Prepare("A\r\n1\t99\r\n2\r\n");
    ASSERT_TRUE(import_.Import());
    EXPECT_EQ(Column(import_, 0), (std::vector<double>{1, 2}));
}

// Gives H1 to Hn separated by tabs. It also serves as a value line below: the texts are not
// numbers, but the line is complete, and that is enough for a row.
std::string Headings(int count) {
    std::string line;
    for (int c = 1; c <= count; ++c) {
        line += std::string(c > 1 ? "\t" : "") + "H" + halvo::GeneralText(c);
    }
    return line;
}

TEST_F(ImportTest, OneColumnFewerThanTheMaximumIsImported) {
    // With the default maximum of 20, the twentieth heading is dropped with a message and the
    // import still succeeds. Nineteen headings fit exactly and leave the status untouched, so the
    // usable count is one below the maximum.
    Prepare(Headings(20) + "\r\n" + Headings(20) + "\r\n");
    std::string status = "untouched";
    ASSERT_TRUE(import_.Import(status));
    EXPECT_EQ(import_.ColumnCount(), 19);
    EXPECT_EQ(status,
              "Maximum number of data columns exceeded. Columns 20 and above will be ignored.");

    Prepare(Headings(19) + "\r\n" + Headings(19) + "\r\n");
    status = "untouched";
    ASSERT_TRUE(import_.Import(status));
    EXPECT_EQ(import_.ColumnCount(), 19);
    EXPECT_EQ(status, "untouched");
}

TEST_F(ImportTest, OffsetShiftsOneColumn) {
    Prepare("A\tB\r\n1\t2\r\n3\t4\r\n");
    ASSERT_TRUE(import_.Import());
    // The offset is subtracted: 1 - 1.5 = -0.5 and 3 - 1.5 = 1.5.
    import_.OffsetColumnData(0, 1.5);
    EXPECT_EQ(Column(import_, 0), (std::vector<double>{-0.5, 1.5}));
    EXPECT_EQ(Column(import_, 1), (std::vector<double>{2, 4}));
}

TEST_F(ImportTest, IndexesOutsideTheDataRaise) {
    Prepare("A\tB\r\n1\t2\r\n");
    ASSERT_TRUE(import_.Import());
    // Error 9 is a subscript out of range. Columns and rows count from 0, with the column first,
    // so 2 is one past the two columns and (0, 1) is one past the single row.
    EXPECT_THAT([&] { (void)import_.ColumnData(2); }, RaisesNumber(9));
    EXPECT_THAT([&] { (void)import_.ColumnData(0, 1); }, RaisesNumber(9));
    EXPECT_THAT([&] { (void)import_.ColumnData(-1); }, RaisesNumber(9));
    EXPECT_THAT([&] { (void)import_.ColumnHeaderData(2); }, RaisesNumber(9));
    EXPECT_THAT([&] { import_.OffsetColumnData(5, 1); }, RaisesNumber(9));
}

TEST_F(ImportTest, SecondImportOfTheSameFileGivesTheSame) {
    Prepare("A\tB\r\n1\t2\r\n3\t4\r\n");
    ASSERT_TRUE(import_.Import());
    const auto first = Column(import_, 1);
    // A repeated import replaces the earlier rows instead of adding to them, so the count stays 2.
    ASSERT_TRUE(import_.Import());
    EXPECT_EQ(Column(import_, 1), first);
    EXPECT_EQ(import_.DataRowCount(), 2);
}

struct FailureCase {
    const char* name;
    std::string bytes;
    std::int32_t headerRow;
    std::int32_t firstValueRow;
    std::string delimiter;
    std::int32_t maxColumns;
};

class ImportFailure : public ImportTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ImportFailure, ReportsThroughItsResultAndStatus) {
    const FailureCase& c = GetParam();
    // A successful import comes first, so the false flag checked at the end must have been reset
    // by the failing one.
    Prepare("A\r\n1\r\n");
    ASSERT_TRUE(import_.Import());
    Prepare(c.bytes, c.headerRow, c.firstValueRow);
    // Has to follow Prepare, which sets a tab again.
    import_.SetDelimiter(c.delimiter);
    import_.SetMaxColumns(c.maxColumns);
    std::string status;
    EXPECT_FALSE(import_.Import(status));
    EXPECT_EQ(status, kFailed);
    EXPECT_FALSE(import_.LastImportSuccessful());
}

// An import needs a heading line with at least one value and at least one complete value line.
// MaximumOfOneColumn fails because one column fewer than the maximum is kept, which leaves none.
// The smallest 32-bit number is written as -2147483647 - 1 because 2147483648 alone does not fit
// an int.
INSTANTIATE_TEST_SUITE_P(
    Files, ImportFailure,
    ::testing::Values(FailureCase{"FewerLinesThanTheHeadingRow", "A\r\n1\r\n", 5, 6, "\t", 20},
                      FailureCase{"HeadingRowZero", "A\r\n1\r\n", 0, 1, "\t", 20},
                      FailureCase{"HeadingLineWithoutValues", "\t\t\r\n1\r\n", 1, 2, "\t", 20},
                      FailureCase{"NoValueLines", "A\tB\r\n", 1, 2, "\t", 20},
                      FailureCase{"NoCompleteValueLine", "A\tB\r\n1\r\n", 1, 2, "\t", 20},
                      FailureCase{"SkippedLinesPastTheEnd", "A\r\n1\r\n", 1, 5, "\t", 20},
                      // Line feeds alone never end a line: the whole file is the heading line.
                      FailureCase{"LineFeedOnlyFile", "A\tB\n1\t2\n3\t4\n", 1, 2, "\t", 20},
                      FailureCase{"EmptyDelimiter", "A\r\n1\r\n", 1, 2, "", 20},
                      FailureCase{"MaximumOfOneColumn", "A\r\n1\r\n", 1, 2, "\t", 1},
                      FailureCase{"MaximumOfZero", "A\r\n1\r\n", 1, 2, "\t", 0},
                      // The lines to skip overflow a 32-bit count.
                      FailureCase{"FirstValueRowFarBeforeTheHeadings", "x\r\nA\r\n1\r\n", 2,
                                  -2147483647 - 1, "\t", 20}),
    [](const auto& info) { return std::string(info.param.name); });

// A failed import keeps what it had set before failing: the headings' fresh room, all
// empty, and a column count it never reached.
TEST_F(ImportTest, MissingFileFailsAfterClearingTheHeadings) {
    Prepare("A\tB\r\n1\t2\r\n");
    ASSERT_TRUE(import_.Import());
    import_.SetFilepath(folder_ / "absent.txt");
    std::string status;
    EXPECT_FALSE(import_.Import(status));
    EXPECT_EQ(status, kFailed);
    // The count is still that of the earlier import, while the headings have already been replaced
    // by 20 empty ones, indexes 0 to 19. After a failure the count therefore does not describe the
    // headings.
    EXPECT_EQ(import_.ColumnCount(), 2);
    EXPECT_EQ(import_.ColumnHeaderData(1), "");
    EXPECT_EQ(import_.ColumnHeaderData(19), "");
    EXPECT_THAT([&] { (void)import_.ColumnHeaderData(20); }, RaisesNumber(9));
}

TEST_F(ImportTest, LargeMaximumCostsNoRoomUpFront) {
    Prepare("A\tB\r\n1\t2\r\n");
    // The largest 32-bit value must neither overflow nor reserve that many headings. After success
    // the headings are limited to the two found, so index 2 raises.
    import_.SetMaxColumns(2147483647);
    ASSERT_TRUE(import_.Import());
    EXPECT_EQ(import_.ColumnCount(), 2);
    EXPECT_THAT([&] { (void)import_.ColumnHeaderData(2); }, RaisesNumber(9));
}

TEST_F(ImportTest, HeadingLineWithoutValuesLeavesTheRoomOfEmptyHeadings) {
    Prepare("A\tB\r\n1\t2\r\n");
    ASSERT_TRUE(import_.Import());
    Prepare("\r\n1\t2\r\n");
    EXPECT_FALSE(import_.Import());
    // Here the file was opened and its heading line read, so the count has become 0, unlike with a
    // missing file. Index 0 is readable all the same, as the headings are not cut down to the
    // count when the import fails.
    EXPECT_EQ(import_.ColumnCount(), 0);
    EXPECT_EQ(import_.ColumnHeaderData(0), "");
}

}  // namespace
