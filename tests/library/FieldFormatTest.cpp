/*
 * Checks a text format in which a name in brackets is followed by its value, up to the next
 * bracket or the end of the text. The tests go from locating a field's value, through removing a
 * field and trimming its text, to writing a table of values as text. FindField works on a bare
 * string, while FieldFormat holds a stream that is set before fields are read or removed.
 * TableText is tested by itself, with errors compared by number.
 */
#include <gtest/gtest.h>

#include <string>

#include "CaseNames.h"
#include "Error.h"
#include "FieldFormat.h"

namespace {

// Table rows print as their names, which also name the tests.
using testing_support::PrintTo;

using halvo::FieldFormat;
using halvo::FieldTrim;
using halvo::Value;
using halvo::ValueArray;

// ---- Locating a field ----

struct FindCase {
    const char* name;
    std::string text;
    std::string field;
    bool found;
    // The raw text after the closing bracket, with the leading tab still in it. It stays empty
    // when the field is not expected.
    std::string region;
};

class FindFieldTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindFieldTest, GivesTheValueRegion) {
    const FindCase& c = GetParam();
    halvo::FieldLocation location;
    // A fatal check, because the location is worth reading only if the outcome was the expected
    // one.
    ASSERT_EQ(halvo::FindField(c.text, c.field, location), c.found);
    if (c.found) {
        // The end is one past the last character, so the length is end less begin, and equal
        // positions give an empty region.
        EXPECT_EQ(c.text.substr(location.begin, location.end - location.begin), c.region);
    }
}

// The value runs to the next opening bracket, even one in the middle of a line, and one line break
// before that point is left out. So x, y and a blank line give x\r\ny, with the inner break kept.
// The search looks for the bracketed name anywhere, so [a] inside the value of b is found as a
// field. If a name occurs twice, the first one counts.
INSTANTIATE_TEST_SUITE_P(
    Regions, FindFieldTest,
    ::testing::Values(FindCase{"PlainValue", "[a]\t1\r\n[b]\t2\r\n", "a", true, "\t1"},
                      FindCase{"LastFieldWithoutBreak", "[a]\t1\r\n[b]\t2", "b", true, "\t2"},
                      FindCase{"NamesAreCaseSensitive", "[A]\t1\r\n", "a", false, ""},
                      FindCase{"NamesMayHoldBlanks", "[DEC SEP]\t,\r\n", "DEC SEP", true, "\t,"},
                      FindCase{"LineBreaksInsideBelongToTheValue", "[a]\tx\r\ny\r\n\r\n[b]\t2", "a",
                               true, "\tx\r\ny"},
                      FindCase{"BracketInsideEndsTheValue", "[a]\tx[y\r\n", "a", true, "\tx"},
                      FindCase{"ValueBeginningWithBracketIsEmpty", "[a]\t[y\r\n", "a", true, "\t"},
                      FindCase{"NameEndingTheText", "[a]", "a", true, ""},
                      FindCase{"FieldWithoutValuesHasNoRegion", "[a]\r\n[b]\t2\r\n", "a", true, ""},
                      FindCase{"FirstOccurrenceCounts", "[a]\t1\r\n[a]\t2\r\n", "a", true, "\t1"},
                      FindCase{"BracketedNameInsideAValueCounts", "[b]\tsee [a] here\r\n", "a",
                               true, " here"}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return info.param.name; });

// ---- Removing a field ----

struct RemoveCase {
    const char* name;
    std::string before;
    std::string field;
    bool removed;
    std::string after;
};

class RemoveFieldTest : public ::testing::TestWithParam<RemoveCase> {};

// The return value tells whether the field was there, and the whole remaining stream is compared,
// so damage to a neighbour shows as well.
TEST_P(RemoveFieldTest, TakesTheFieldAndItsLineBreakOnly) {
    const RemoveCase& c = GetParam();
    FieldFormat format(FieldTrim::Full, "Halvocore");
    format.SetContents(c.before);
    EXPECT_EQ(format.RemoveField(c.field), c.removed);
    EXPECT_EQ(format.Stream(), c.after);
}

// Removal takes the name, the value and the line break after it, if there is one. In [a]\t1[b]\t2
// no break lies between the fields, so the cut ends right before [b]. Removing the last field
// keeps the break that ends the field before it.
INSTANTIATE_TEST_SUITE_P(
    Streams, RemoveFieldTest,
    ::testing::Values(
        RemoveCase{"MiddleField", "[a]\t1\r\n[b]\t2\r\n[c]\t3\r\n", "b", true,
                   "[a]\t1\r\n[c]\t3\r\n"},
        RemoveCase{"LastFieldWithoutBreak", "[a]\t1\r\n[b]\t2", "b", true, "[a]\t1\r\n"},
        RemoveCase{"AbsentFieldLeavesTheStream", "[a]\t1\r\n", "b", false, "[a]\t1\r\n"},
        RemoveCase{"MultiLineValue", "[a]\tx\r\ny\r\n[b]\t2\r\n", "a", true, "[b]\t2\r\n"},
        RemoveCase{"FieldWithoutValues", "[a]\r\n[b]\t2\r\n", "a", true, "[b]\t2\r\n"},
        // A "[" inside the value ended the region: the neighbours must stay whole.
        RemoveCase{"BracketInsideValueKeepsTheNextField", "[z]\tq\r\n[a]\tsee [b] here\r\n", "a",
                   true, "[z]\tq\r\n[b] here\r\n"},
        RemoveCase{"FieldFollowedDirectlyByTheNext", "[a]\t1[b]\t2\r\n", "a", true, "[b]\t2\r\n"}),
    [](const ::testing::TestParamInfo<RemoveCase>& info) { return info.param.name; });

// The value of a ends at [b], so removal leaves [b] here as a field of its own. Reading z and c
// afterwards shows that the fields on both sides can still be found.
TEST(RemoveField, LeavesTheFieldBeforeABracketedValueIntact) {
    FieldFormat format(FieldTrim::Full, "Halvocore");
    format.SetContents("[z]\tq\r\n[a]\tsee [b] here\r\n[c]\t3\r\n");
    ASSERT_TRUE(format.RemoveField("a"));
    EXPECT_EQ(format.FieldText("z"), "q");
    EXPECT_EQ(format.FieldText("c"), "3");
}

// ---- Trimming the text of a field ----

struct TrimCase {
    const char* name;
    std::string stream;
    std::string full;
    std::string tabsOnly;
};

class FieldTextTest : public ::testing::TestWithParam<TrimCase> {};

// Both objects get the same stream, so a row shows how the two trim modes differ on one input.
TEST_P(FieldTextTest, TrimsTheEndsAsEachStreamDoes) {
    const TrimCase& c = GetParam();
    FieldFormat full(FieldTrim::Full, "Halvocore");
    FieldFormat tabsOnly(FieldTrim::TabsOnly, "");
    full.SetContents(c.stream);
    tabsOnly.SetContents(c.stream);
    EXPECT_EQ(full.FieldText("f"), c.full);
    EXPECT_EQ(tabsOnly.FieldText("f"), c.tabsOnly);
}

// Both modes take tabs from the two ends but leave those in the middle, where they part values.
// Full also removes blanks and line breaks at the end, so x followed by blank lines becomes x,
// while TabsOnly keeps them. Blanks at the start stay in both modes. An absent field and one
// without values both give an empty text, so the text alone cannot tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Ends, FieldTextTest,
    ::testing::Values(TrimCase{"EmptyValuesAtTheEnds", "[f]\t\ta\t\tb\t\t\r\n", "a\t\tb", "a\t\tb"},
                      TrimCase{"TrailingBlanks", "[f]\tx  \r\n", "x", "x  "},
                      TrimCase{"BlankLinesAfterTheValue", "[f]\tx \r\n \r\n[g]", "x", "x \r\n "},
                      TrimCase{"LeadingBlanksStay", "[f]\t x\r\n", " x", " x"},
                      TrimCase{"NoValuesAtAll", "[f]\r\n[g]\t1\r\n", "", ""},
                      TrimCase{"AbsentField", "[g]\t1\r\n", "", ""}),
    [](const ::testing::TestParamInfo<TrimCase>& info) { return info.param.name; });

// ---- Table text ----

Value Cell(double value) { return Value(value); }

// The fixed 7 in the first column shows that the tested cell is set off by one tab. The last two
// arguments are the highest row and column to write.
std::string OneRowTable(const Value& cell) {
    ValueArray table = ValueArray::TwoD(0, 0, 0, 1);
    table(0, 0) = 7.0;
    table(0, 1) = cell;
    return halvo::TableText(table, 0, 1);
}

struct CellCase {
    const char* name;
    Value cell;
    std::string text;
};

class TableCellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(TableCellTest, IsWrittenAsItsTextOrZero) {
    EXPECT_EQ(OneRowTable(GetParam().cell), "\r\n7\t" + GetParam().text);
}

// A cell that is empty, or becomes zero as a single, is written as 0: 1e-50 lies below the
// smallest single, whereas 2.5e-5 does not. The single serves this test and not the output, since
// 0.123456789012345 keeps digits that a single could not hold. Numeric text is copied as it
// stands, so 1.50 keeps its last zero.
INSTANTIATE_TEST_SUITE_P(
    Cells, TableCellTest,
    ::testing::Values(CellCase{"EmptyCell", Value(), "0"},
                      CellCase{"NegativeZero", Cell(-0.0), "0"},
                      CellCase{"BelowTheSmallestSingle", Cell(1e-50), "0"},
                      CellCase{"FullDoublePrecision", Cell(0.123456789012345), "0.123456789012345"},
                      CellCase{"SmallButNotZeroAsSingle", Cell(2.5e-5), "2.5E-05"},
                      CellCase{"NumericTextAsWritten", Value("1.50"), "1.50"},
                      CellCase{"Negative", Cell(-1000.1), "-1000.1"}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return info.param.name; });

TEST(TableText, RaisesForCellsThatAreNoSingle) {
    // The table text is discarded, as the error number is what counts here; 0 means that nothing
    // was raised.
    const auto numberOf = [](const Value& cell) {
        try {
            OneRowTable(cell);
        } catch (const halvo::Error& e) {
            return e.Number();
        }
        return 0;
    };
    // The largest single is about 3.4e38, so 1e39 overflows although a double holds it easily.
    EXPECT_EQ(numberOf(Cell(1e39)), halvo::kErrOverflow);
    EXPECT_EQ(numberOf(Cell(-1e39)), halvo::kErrOverflow);
    EXPECT_EQ(numberOf(Value("elephant")), halvo::kErrTypeMismatch);
}

// A line break comes before each row, the first included, and none follows the last.
TEST(TableText, RowsAreSeparatedButNotEnded) {
    ValueArray table = ValueArray::TwoD(0, 1, 0, 1);
    table(0, 0) = 1.0;
    table(0, 1) = 2.0;
    table(1, 0) = 3.0;
    table(1, 1) = 0.0;
    EXPECT_EQ(halvo::TableText(table, 1, 1), "\r\n1\t2\r\n3\t0");
    // The limits are indexes and not counts, so 0 and 0 write the first cell alone, although the
    // table is larger.
    EXPECT_EQ(halvo::TableText(table, 0, 0), "\r\n1");
}

}  // namespace
