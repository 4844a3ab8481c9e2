/*
 * Checks how a text table becomes a ResultTable grid, and what shading and comma-text output do
 * with one. Most tests build a small table or grid by hand, pass it through one views function and
 * read back spans, cell styles or text. No state is shared between the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Error.h"
#include "ResultTable.h"
#include "TextTable.h"
#include "TextTableFixture.h"

namespace {

using views::CellAlign;
using views::ResultTable;
using views::TextTable;

using views_test::Filled;

TEST(ResultTableTest, EqualNeighbouringHeadingsMergeAndSeparateOnesStayApart) {
    const TextTable table =
        Filled({{"T", "Leg", "Leg", "Leg", "Combined Load", "Rod", "Combined Load"},
                {"mm", "X", "Y", "Z", "kg", "X", "kg"},
                {"1", "2", "3", "4", "5", "6", "7"}});
    const ResultTable grid =
        views::GridFromTable(2, 1, 1, 6, table, {1000, 1000, 1000, 1000, 1000, 1000, 1000});
    // Columns 1 to 3 of the top row read Leg and become one span. The two Combined Load cells have
    // Rod between them, so they add none.
    ASSERT_EQ(grid.Spans().size(), 1u);
    EXPECT_EQ(grid.Spans()[0].firstColumn, 1);
    EXPECT_EQ(grid.Spans()[0].lastColumn, 3);
    EXPECT_EQ(grid.Style(0, 2).align, CellAlign::CentreCentre);
    EXPECT_EQ(grid.Style(0, 4).align, CellAlign::RightCentre);
    EXPECT_EQ(grid.FirstRowHeight(), 750);
    EXPECT_TRUE(grid.WordWrap());
}

TEST(ResultTableTest, OneHeadingRowStaysBold) {
    const TextTable table = Filled({{"Name", "a"}, {"x", "1"}});
    const ResultTable grid = views::GridFromTable(1, 1, 1, 1, table, {3000, 900});
    EXPECT_TRUE(grid.Style(0, 1).bold);
    EXPECT_TRUE(grid.Style(1, 0).bold);
    EXPECT_FALSE(grid.Style(1, 1).bold);
}

TEST(ResultTableTest, AGridLargerThanItsTableIsRefused) {
    const TextTable table = Filled({{"a", "b"}});
    // One heading row and one data row need two table rows, and this table has one.
    EXPECT_THROW(views::GridFromTable(1, 1, 1, 1, table, {1, 1}), halvo::Error);
}

TEST(ResultTableTest, ShadingBeyondTheLastRowShadesNothing) {
    ResultTable grid(3, 2, 1, 1);
    views::GridShadeRows(grid, 5);
    for (int r = 0; r < 3; ++r) {
        EXPECT_FALSE(grid.Style(r, 1).shaded);
    }
    // Row 1 is inside the grid, so the same call now shades it and leaves row 2 alone.
    views::GridShadeRows(grid, 1);
    EXPECT_TRUE(grid.Style(1, 0).shaded);
    EXPECT_FALSE(grid.Style(2, 0).shaded);
}

TEST(ResultTableTest, CommaTextQuotesCellsThatNeedItAndEndsWithoutALineBreak) {
    ResultTable grid(2, 3, 1, 1);
    grid.Text(0, 0) = "Roll Stiffness";
    grid.Text(0, 1) = "say \"x\"";
    grid.Text(0, 2) = "a\r\nb";
    grid.Text(1, 0) = "1";
    grid.Text(1, 1) = "12,345";
    // Cell (1, 2) was never set, so the text ends in a bare comma.
    EXPECT_EQ(views::GridCommaText(grid),
              "Roll Stiffness,\"say \"\"x\"\"\",\"a\r\nb\"\r\n1,\"12,345\",");
}

}  // namespace
