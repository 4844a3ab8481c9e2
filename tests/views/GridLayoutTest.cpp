// The widths the result grid shows: the table's own widths, widened only for text that
// would not fit, never for a heading that can wrap in a tall first row or one merged over
// several columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "GridLayout.h"
#include "ResultTable.h"
#include "TextTable.h"
#include "TextTableFixture.h"

namespace {

using views::ResultTable;
using views::TextTable;

// 100 twips a character, bold text a tenth wider: enough to tell the two apart.
std::int32_t FakeWidth(const std::string& text, bool bold) {
    const auto width = static_cast<std::int32_t>(text.size()) * 100;
    return bold ? width + width / 10 : width;
}

using views_test::Filled;

// A channel table: a heading row, a units row and two value rows, 1000 twips a column.
ResultTable ChannelTable(const std::string& heading, const std::string& value) {
    const TextTable table = Filled({{"Wheel Travel", heading, "Camber Angle"},
                                    {"mm", "deg", "deg"},
                                    {"-10.00", value, "1.20"},
                                    {"10.00", "0.10", "-1.10"}});
    return views::GridFromTable(2, 2, 1, 2, table, {1000, 1000, 1000});
}

struct WidthCase {
    const char* name;
    ResultTable table;
    std::vector<std::int32_t> widths;
};

void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }

class ShownColumnWidthsTest : public testing::TestWithParam<WidthCase> {};

TEST_P(ShownColumnWidthsTest, AreTheGivenWidthsUnlessTextWouldNotFit) {
    EXPECT_EQ(views::ShownColumnWidths(GetParam().table, FakeWidth), GetParam().widths);
}

ResultTable ReportTable() {
    ResultTable grid = views::GridFromTable(
        1, 1, 1, 1, Filled({{"Item", "Anti-Dive Swing Axle Length"}, {"Front", "12.5"}}),
        {0, 1000});
    views::GridFormatHeader(grid);
    return grid;
}

ResultTable MergedWithoutTallRow() {
    ResultTable grid = views::GridFromTable(
        1, 1, 1, 2, Filled({{"T", "Upper Rear Leg Load", "Upper Rear Leg Load"}, {"1", "2", "3"}}),
        {500, 1000, 1000});
    grid.SetFirstRowHeight(0);
    return grid;
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ShownColumnWidthsTest,
    testing::Values(WidthCase{"EverythingFits", ChannelTable("Toe", "0.25"), {1000, 1000, 1000}},
                    // The label column's "Wheel Travel" heading and the long heading wrap in row 0.
                    WidthCase{"LongHeadingWrapsInItsTallRow",
                              ChannelTable("Anti-Dive Swing Axle Length", "0.25"),
                              {1000, 1000, 1000}},
                    // "Circumferential" (15 characters) cannot wrap: bold, 1650 twips.
                    WidthCase{"HeadingWordLongerThanTheColumnWidensIt",
                              ChannelTable("Circumferential Load", "0.25"),
                              {1000, 1650, 1000}},
                    WidthCase{"NumberThatDoesNotFitWidensItsColumnOnly",
                              ChannelTable("Toe", "-123456789.00"),
                              {1000, 1300, 1000}},
                    // Report tables keep a plain first row: its bold headings must fit on one line.
                    WidthCase{"ReportHeadingWithoutTallRowWidens", ReportTable(), {500, 2970}},
                    WidthCase{
                        "MergedHeadingNeverWidens", MergedWithoutTallRow(), {500, 1000, 1000}}),
    [](const testing::TestParamInfo<WidthCase>& info) { return info.param.name; });

TEST(ShownColumnWidths, MeasuresEachTextOnceInEachWeight) {
    // "0.10" bold twice in the label column and plain twice beside it; "Toe" a bold
    // heading and a plain value.
    const ResultTable table = views::GridFromTable(
        1, 1, 1, 2,
        Filled({{"T", "Toe", "Camber"}, {"0.10", "0.10", "Toe"}, {"0.10", "0.10", "1.5"}}),
        {0, 0, 0});
    std::vector<std::pair<std::string, bool>> measured;
    const std::vector<std::int32_t> widths =
        views::ShownColumnWidths(table, [&](const std::string& text, bool bold) {
            measured.emplace_back(text, bold);
            return FakeWidth(text, bold);
        });
    // A width measured bold never stands for the plain text: the bold labels need 440
    // twips, the plain "0.10" beside them 400.
    EXPECT_EQ(widths, (std::vector<std::int32_t>{440, 400, 660}));
    std::vector<std::pair<std::string, bool>> distinct = measured;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_EQ(measured.size(), distinct.size());
}

// 200 twips a line, a line holding width / 100 characters: a heading of n characters in
// a column of w twips takes ceil(n / (w / 100)) lines.
std::int32_t FakeHeight(const std::string& text, bool, std::int32_t width) {
    const auto perLine = static_cast<std::int32_t>(width / 100);
    const auto length = static_cast<std::int32_t>(text.size());
    return (length + perLine - 1) / perLine * 200;
}

TEST(ShownFirstRowHeight, IsTheTablesUnlessAWrappedHeadingNeedsMore) {
    // 12 characters in 10 a line: two lines fit the 750-twip row.
    const ResultTable fits = ChannelTable("Toe Angle Ch", "0.25");
    EXPECT_EQ(views::ShownFirstRowHeight(fits, {1000, 1000, 1000}, FakeHeight), 750);
    // "Anti-Dive Swing Axle Length": 27 characters, three lines of 200.
    const ResultTable tall = ChannelTable("Anti-Dive Swing Axle Length", "0.25");
    EXPECT_EQ(views::ShownFirstRowHeight(tall, {1000, 1000, 1000}, FakeHeight), 750);
    const ResultTable taller = ChannelTable("Anti-Roll Swing Axle Length Change", "0.25");
    EXPECT_EQ(views::ShownFirstRowHeight(taller, {1000, 1000, 1000}, FakeHeight), 800);
    // A merged heading wraps over the width of all its columns.
    const ResultTable merged = views::GridFromTable(
        1, 1, 1, 2,
        Filled(
            {{"T", "Upper Rear Wishbone Leg Load Factors", "Upper Rear Wishbone Leg Load Factors"},
             {"1", "2", "3"}}),
        {1000, 1000, 1000});
    EXPECT_EQ(views::ShownFirstRowHeight(merged, {1000, 1000, 1000}, FakeHeight), 750);
    // A report table's plain first row stays at the grid's default.
    EXPECT_EQ(views::ShownFirstRowHeight(ReportTable(), {500, 2970}, FakeHeight), 0);
}

}  // namespace
