/*
 * Checks ProgramFileStream by writing fields and tables, comparing the exact text, and reading
 * values back, either from text set directly or through a file in a temporary folder. A field is a
 * bracketed name followed by tab-separated values on a line ended by CR LF, and a table puts its
 * rows on the lines below its name. Counted lists go in from index 1 and come back with an extra
 * slot 0, so the expected vectors begin with a zero or an empty text. Failures are judged by the
 * returned value and the message shown, so a MessageCapture must exist before the failing call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "Error.h"
#include "MessageCapture.h"
#include "Messages.h"
#include "NumberText.h"
#include "ProgramFileStream.h"
#include "TempFolder.h"
#include "ValueLists.h"

namespace {

// Table rows print as their names, which also name the tests.
using testing_support::PrintTo;

using halvo::Value;
using halvo::ValueArray;
using testing_support::Numbers;
using testing_support::Texts;
using views::ProgramFileStream;

// Values held from index 1, as the program declares its lists.
Value FromOne(std::initializer_list<Value> values) {
    // The lower bound of 1 matters: AddField and the defaults of the getters are tested with
    // element 1 as the first value, so three values occupy indices 1 to 3.
    ValueArray list = ValueArray::OneD(1, static_cast<std::int32_t>(values.size()));
    std::int32_t i = 1;
    for (const Value& v : values) {
        list(i++) = v;
    }
    return Value(list);
}

// Base of the plain and the parameterised tests here, giving each test its own folder and
// restoring the number format afterwards.
class ProgramFileStreamTest : public ::testing::Test {
protected:
    // The separators are shared by the whole test program, so a test that switches to a decimal
    // comma would otherwise change the text written by later tests. This also runs when an ASSERT
    // leaves the test early.
    void TearDown() override { halvo::SetLocaleSeparators('.', ','); }
    std::string Path(const char* file) const { return folder_ / file; }

    testing_support::TempFolder folder_;
};

// ---- Counted lists from 1 ----

TEST_F(ProgramFileStreamTest, CountedListFromOneWritesAndReadsBack) {
    ProgramFileStream stream;
    stream.Initialise("Data 4.1");
    ASSERT_TRUE(stream.AddField("ptWSA", FromOne({-12.5, 600.25, 300.0}), 3));
    // The separator and version lines come from Initialise and stand before the added field. The
    // value 300.0 is written without decimals.
    EXPECT_EQ(stream.GetContents(),
              "[DEC SEP]\t.\r\n[FILEVERSION]\tData 4.1\r\n[ptWSA]\t-12.5\t600.25\t300\r\n");
    // A count of 3 gives bounds 0 to 3, four elements in all. Slot 0 holds no value from the file
    // and reads as 0.
    const Value read = stream.GetFieldNumber("ptWSA", Value::Missing(), 3);
    ASSERT_TRUE(read.IsArray());
    EXPECT_EQ(read.Array().LBound(), 0);
    EXPECT_EQ(read.Array().UBound(), 3);
    EXPECT_EQ(Numbers(read), (std::vector<double>{0, -12.5, 600.25, 300}));
}

struct CountLineCase {
    const char* name;
    Value values;
    std::int16_t count;
    bool written;
    // Compared with the start of the contents only. Where nothing may follow the field, the
    // expected text runs on into "[FILEVERSION]", so a stray value would break the match.
    std::string line;
};

class AddFieldCountTest : public ProgramFileStreamTest,
                          public ::testing::WithParamInterface<CountLineCase> {};

TEST_P(AddFieldCountTest, WritesTheCountedElements) {
    testing_support::MessageCapture capture;
    ProgramFileStream stream;
    EXPECT_EQ(stream.AddField("f", GetParam().values, GetParam().count), GetParam().written);
    EXPECT_EQ(stream.GetContents().substr(0, GetParam().line.size()), GetParam().line);
    // A refused field shows one message, and a written one shows none.
    EXPECT_EQ(capture.Messages().size(), GetParam().written ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, AddFieldCountTest,
    ::testing::Values(
        CountLineCase{"FirstTwoOfThree", FromOne({"a", "b", "c"}), 2, true, "[f]\ta\tb\r\n"},
        CountLineCase{"CountZeroWritesNoValues", FromOne({"a"}), 0, true, "[f]\r\n[FILEVERSION]"},
        CountLineCase{"SingleValueWhateverTheCount", Value(1.5), 4, true, "[f]\t1.5\r\n"},
        CountLineCase{"CountPastTheEnd", FromOne({"a"}), 2, false, "[FILEVERSION]"}),
    [](const ::testing::TestParamInfo<CountLineCase>& info) { return info.param.name; });

// One read of a field from the shared contents. An empty list selects the comparison with the
// single text, so a case fills in one or the other.
struct CountReadCase {
    const char* name;
    std::string field;
    std::int16_t count;
    Value defaults;
    std::vector<std::string> list;  // empty: a single text
    std::string single;
};

class GetFieldStringCountTest : public ProgramFileStreamTest,
                                public ::testing::WithParamInterface<CountReadCase> {};

TEST_P(GetFieldStringCountTest, GivesTheCountedItemsFromOne) {
    const CountReadCase& c = GetParam();
    ProgramFileStream stream;
    // Each field has a different gap: an empty middle value, a blank at the end, no values, an
    // empty first value, and two plain values to read past.
    stream.SetContents(
        "[abc]\ta\t\tb\r\n[one]\tsolo \r\n[none]\r\n[lead]\t\tb\r\n[names]\tFront\tRear\r\n");
    const Value got = stream.GetFieldString(c.field, c.defaults, c.count);
    if (c.list.empty()) {
        ASSERT_TRUE(got.IsText());
        EXPECT_EQ(got.Text(), c.single);
    } else {
        ASSERT_TRUE(got.IsArray());
        // The bounds start at 0 even when the defaults start at 1, so item 1 of the field is at
        // index 1 and the first expected text stands for the unused slot.
        EXPECT_EQ(got.Array().LBound(), 0);
        EXPECT_EQ(Texts(got), c.list);
    }
}

// Stands for an argument left out, so that a count can be passed without defaults.
const Value kMissing = Value::Missing();

// With four defaults W, X, Y, Z, the field "a, empty, b" gives a, X, b, Z: item 2 is empty and
// item 4 lies past the values, so both take the default of their own index, while Y is unused. A
// count of 1 does not split the text, so its tabs stay in the result. An empty first value is
// dropped, which moves b from item 2 to item 1.
INSTANTIATE_TEST_SUITE_P(
    Fields, GetFieldStringCountTest,
    ::testing::Values(
        CountReadCase{"EmptyMiddleItemStays", "abc", 3, kMissing, {"", "a", "", "b"}, ""},
        CountReadCase{"CountOneIsTheWholeText", "abc", 1, kMissing, {}, "a\t\tb"},
        CountReadCase{
            "ItemsPastTheValuesAreEmpty", "names", 4, kMissing, {"", "Front", "Rear", "", ""}, ""},
        CountReadCase{"ValuesPastTheCountAreIgnored", "abc", 2, kMissing, {"", "a", ""}, ""},
        CountReadCase{"DefaultsFromOneFillEmptyItems",
                      "abc",
                      4,
                      FromOne({"W", "X", "Y", "Z"}),
                      {"", "a", "X", "b", "Z"},
                      ""},
        CountReadCase{"BlanksAtTheEndStay", "one", 1, kMissing, {}, "solo "},
        CountReadCase{"EmptyTextTakesTheDefaults", "absent", 1, Value("dflt"), {}, "dflt"},
        CountReadCase{"FieldWithoutValuesIsEmpty", "none", 1, kMissing, {}, ""},
        CountReadCase{"FieldWithoutValuesTakesTheDefaults",
                      "none",
                      2,
                      FromOne({"p", "q"}),
                      {"", "p", "q"},
                      ""},
        CountReadCase{"LeadingEmptyValueIsLost", "lead", 2, kMissing, {"", "b", ""}, ""}),
    [](const ::testing::TestParamInfo<CountReadCase>& info) { return info.param.name; });

TEST_F(ProgramFileStreamTest, NumbersFillEmptyItemsWithZeroOrTheirDefault) {
    ProgramFileStream stream;
    // The contents name the comma as decimal separator while the machine uses the point, so "1,5"
    // must be read as 1.5 by the file's own rule.
    stream.SetContents("[DEC SEP]\t,\r\n[p]\t1,5\t\t-2\r\n[w]\tword\r\n");
    EXPECT_EQ(Numbers(stream.GetFieldNumber("p", kMissing, 4)),
              (std::vector<double>{0, 1.5, 0, -2, 0}));
    EXPECT_EQ(Numbers(stream.GetFieldNumber("p", FromOne({7.0, 8.0, 9.0, 10.0}), 4)),
              (std::vector<double>{0, 1.5, 8, -2, 10}));
    EXPECT_EQ(stream.GetFieldNumber("absent").ToDouble(), 0.0);
    EXPECT_EQ(stream.GetFieldNumber("absent", 2.5).ToDouble(), 2.5);
    // A default replaces an empty value only. The field holds a word, so the result is 0 and not
    // 2.5.
    EXPECT_EQ(stream.GetFieldNumber("w", 2.5).ToDouble(), 0.0);
    EXPECT_EQ(stream.DecimalSeparatorMakeSafe(" 12345,6 "), 12345.6);
    EXPECT_EQ(stream.DecimalSeparatorMakeSafe("abc"), 0.0);
}

TEST_F(ProgramFileStreamTest, CommaMachineWritesTheSameBytesAsTheLibrary) {
    // Set before Initialise, so that the separator line and the numbers are both written with the
    // comma.
    halvo::SetLocaleSeparators(',', '.');
    ProgramFileStream stream;
    stream.Initialise("VERSION 2");
    ASSERT_TRUE(stream.AddField("item4", FromOne({1.2, "elephant"}), 2));
    ASSERT_TRUE(stream.FileWrite(Path("example.tst")));
    ProgramFileStream read;
    std::string text;
    ASSERT_TRUE(read.FileRead(Path("example.tst"), &text));
    EXPECT_EQ(text, "[DEC SEP]\t,\r\n[FILEVERSION]\tVERSION 2\r\n[item4]\t1,2\telephant\r\n");
    // Back to a decimal point, as on another machine. The file still reads 1,2 as 1.2 because it
    // carries its separator, and the word "elephant" reads as 0.
    halvo::SetLocaleSeparators('.', ',');
    ProgramFileStream elsewhere;
    ASSERT_TRUE(elsewhere.FileRead(Path("example.tst")));
    EXPECT_EQ(Numbers(elsewhere.GetFieldNumber("item4", kMissing, 2)),
              (std::vector<double>{0, 1.2, 0}));
}

// ---- Messages and Silent ----

struct FailureCase {
    const char* name;
    // Makes the failing call and checks its return value itself. It runs twice, with messages
    // shown and silent, so the result must be the same both ways.
    std::function<void(ProgramFileStream&, const std::string& folder)> act;
    std::string message;  // with "<folder>" for the test's folder
};

class ProgramFailureTest : public ProgramFileStreamTest,
                           public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ProgramFailureTest, ShowsItsMessageWithoutTitleUnlessSilent) {
    std::string expected = GetParam().message;
    const std::size_t at = expected.find("<folder>");
    // Cases without the placeholder keep their message as it is. The 8 below is the length of
    // "<folder>".
    if (at != std::string::npos) {
        expected.replace(at, 8, folder_.Path());
    }
    {
        // Lives only in this block, so the silent run below has no capture to absorb a message.
        testing_support::MessageCapture capture;
        ProgramFileStream stream;
        // The first table row has two cells and the second only one, which the short-row case
        // depends on. The other cases ignore this table.
        stream.SetContents("[T]\t\r\n1\t2\r\n3\r\n");
        GetParam().act(stream, folder_.Path());
        ASSERT_EQ(capture.Messages().size(), 1u);
        EXPECT_EQ(capture.Messages()[0].prompt, expected);
        EXPECT_EQ(capture.Messages()[0].style, halvo::kMsgExclamation);
        EXPECT_EQ(capture.Messages()[0].title, "");
    }
    ProgramFileStream silent;
    silent.SetSilent(true);
    EXPECT_TRUE(silent.Silent());
    silent.SetContents("[T]\t\r\n1\t2\r\n3\r\n");
    GetParam().act(silent, folder_.Path());  // the failing handler stays in place
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ProgramFailureTest,
    ::testing::Values(
        FailureCase{"WriteReturnsFalse",
                    [](ProgramFileStream& s, const std::string& folder) {
                        // The parent folder is not created, so the file cannot be opened.
                        EXPECT_FALSE(s.FileWrite(folder + "/no folder/x.kgv"));
                    },
                    "An error occurred while writing file: <folder>/no folder/x.kgv\r\n"
                    "Error was: Path not found"},
        FailureCase{"AddFieldPastTheList",
                    [](ProgramFileStream& s, const std::string&) {
                        EXPECT_FALSE(s.AddField("f", FromOne({"a"}), 3));
                    },
                    "An error occurred while adding field: f to the filestream"},
        FailureCase{"StringDefaultsTooShort",
                    [](ProgramFileStream& s, const std::string&) {
                        // The defaults end at index 1 but three items are asked for. That fails as
                        // a whole and gives Empty, not a partly filled list.
                        EXPECT_TRUE(s.GetFieldString("f", FromOne({"a"}), 3).IsEmpty());
                    },
                    "An error occurred while getting sub field:  3"},
        FailureCase{"NumberDefaultsTooShort",
                    [](ProgramFileStream& s, const std::string&) {
                        EXPECT_TRUE(s.GetFieldNumber("f", FromOne({1.0}), 3).IsEmpty());
                    },
                    "An error occurred while getting field: f\r\nError was: Subscript out of "
                    "range"},
        FailureCase{"TableRowTooShort",
                    [](ProgramFileStream& s, const std::string&) {
                        EXPECT_TRUE(s.GetFieldTable("T").IsEmpty());
                    },
                    "An error occurred while getting table: T"},
        FailureCase{"TableOfText",
                    [](ProgramFileStream& s, const std::string&) {
                        // A single text cell is enough to refuse the table, although AddField
                        // accepts text among its values.
                        ValueArray t = ValueArray::TwoD(0, 0, 0, 0);
                        t(0, 0) = "x";
                        EXPECT_FALSE(s.AddTable("U", Value(t)));
                    },
                    "An error occurred while adding table: U to the filestream"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(ProgramFileStreamTest, VersionStatusGoesToTheMessageFunctionWithoutTitle) {
    testing_support::MessageCapture capture;
    ProgramFileStream stream;
    // The list holds older versions that are also accepted. Data 2.0 is not among them and fails,
    // while Data 4.0 passes further down.
    stream.Initialise("Data 4.1", {"Data 3.0", "Data 4.0"});
    stream.SetContents("[FILEVERSION]\tData 2.0\r\n");
    std::string status;
    EXPECT_FALSE(stream.IsCompatibleVersion(false, kMissing, Value("Data 4.1"), kMissing, &status));
    // Versions are shown in capitals, each followed by a blank, and the same text goes to the
    // status argument and to the message.
    EXPECT_EQ(status,
              "Wrong file version\r\n\r\nFile version required = DATA 3.0 DATA 4.0  DATA 4.1 "
              "\r\nFile version available = DATA 2.0 ");
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].prompt, status);
    EXPECT_EQ(capture.Messages()[0].style, halvo::kMsgExclamation);
    EXPECT_EQ(capture.Messages()[0].title, "");
    stream.SetContents("[FILEVERSION]\tData 4.0\r\n");
    EXPECT_TRUE(stream.IsCompatibleVersion(false, kMissing, Value("Data 4.1")));
}

// ---- Tables ----

TEST_F(ProgramFileStreamTest, TableColumnsCountEveryCellOfTheFirstRow) {
    ProgramFileStream stream;
    // The first row ends in a tab, so it counts as two cells, the second empty. That makes the
    // table two by two, and the empty cell reads as 0.
    stream.SetContents("[T]\t\r\n1\t\r\n3\t4\r\n");
    const Value table = stream.GetFieldTable("T");
    ASSERT_TRUE(table.IsArray());
    EXPECT_EQ(table.Array().UBound(1), 1);
    EXPECT_EQ(table.Array().UBound(2), 1);
    EXPECT_EQ(Numbers(table), (std::vector<double>{1, 0, 3, 4}));

    // The arguments are last indices, not sizes, so 0 and 0 ask for the one cell at the top left.
    const Value corner = stream.GetFieldTable("T", 0, 0);
    ASSERT_TRUE(corner.IsArray());
    EXPECT_EQ(Numbers(corner), (std::vector<double>{1}));
    EXPECT_TRUE(stream.GetFieldTable("absent").IsEmpty());
}

TEST_F(ProgramFileStreamTest, AddTableWritesTheGivenEnds) {
    ValueArray table = ValueArray::TwoD(0, 2, 0, 2);
    for (std::int32_t i = 0; i <= 2; ++i) {
        for (std::int32_t j = 0; j <= 2; ++j) {
            // The value spells out its position, row 2 and column 1 giving 21, so a wrong row or
            // column shows in the text.
            table(i, j) = 10.0 * i + j;
        }
    }
    ProgramFileStream stream;
    // The row end 1 keeps rows 0 and 1. The column end 0 does not cut to one column: columns 0 to
    // 2 are written, unlike the 0 given to GetFieldTable above.
    ASSERT_TRUE(stream.AddTable("T", Value(table), 1, 0));
    ASSERT_TRUE(stream.AddTable("U", Value(table)));
    // The text begins with a line break because the rows start on the line below the name. The
    // break after the last row is not part of it.
    EXPECT_EQ(stream.GetFieldString("T").Text(), "\r\n0\t1\t2\r\n10\t11\t12");
    EXPECT_EQ(Numbers(stream.GetFieldTable("U")),
              (std::vector<double>{0, 1, 2, 10, 11, 12, 20, 21, 22}));
}

TEST_F(ProgramFileStreamTest, ThreeDimensionalTableThroughAFile) {
    ValueArray table = ValueArray::ThreeD(0, 1, 0, 2, 0, 2);
    for (std::int32_t i = 0; i <= 1; ++i) {
        for (std::int32_t j = 0; j <= 2; ++j) {
            for (std::int32_t k = 0; k <= 2; ++k) {
                // Eighths are exact in binary and have at most three decimals, so they can be
                // compared for equality after passing through text. For i = 1, j = 2, k = 2 the
                // value is -212 / 8 = -26.5.
                table(i, j, k) = -(100.0 * k + 10.0 * i + j) / 8.0;
            }
        }
    }
    ProgramFileStream written;
    written.Initialise("Test 1");
    ASSERT_TRUE(written.AddTable3d("LOAD", Value(table)));
    ASSERT_TRUE(written.FileWrite(Path("pages.tst")));
    ProgramFileStream read;
    ASSERT_TRUE(read.FileRead(Path("pages.tst")));
    const Value back = read.GetTable3d("LOAD", 1, 2, 2);
    ASSERT_TRUE(back.IsArray());
    for (std::int32_t i = 0; i <= 1; ++i) {
        for (std::int32_t j = 0; j <= 2; ++j) {
            // Pages are kept from k = 1 on. Page 0 held values too, such as -1.5 at i = 1, j = 2,
            // but comes back Empty.
            EXPECT_TRUE(back.Array()(i, j, 0).IsEmpty());
            for (std::int32_t k = 1; k <= 2; ++k) {
                EXPECT_EQ(back.Array()(i, j, k).ToDouble(), table(i, j, k).ToDouble());
            }
        }
    }
}

}  // namespace
