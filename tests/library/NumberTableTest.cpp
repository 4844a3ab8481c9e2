// The table of numbers behind the number tables of field-format files: cells start at 0,
// pages are apart, and every index outside the table raises 9.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CaseNames.h"
#include "Error.h"
#include "NumberTable.h"

namespace {

using halvo::NumberTable;
using testing_support::PrintTo;

// The constructor takes the last row, the last column and the number of pages. Rows and columns
// count from 0 and pages from 1, so (1, 2, 3) gives two rows by three columns on three pages.
TEST(NumberTableTest, CellsStartAtZeroAndEachPageHoldsItsOwn) {
    NumberTable table(1, 2, 3);
    EXPECT_EQ(table.LastRow(), 1);
    EXPECT_EQ(table.LastColumn(), 2);
    EXPECT_EQ(table.Pages(), 3);
    table(1, 2, 3) = 7.5;
    // Without a page the index means page 1, as the read of (0, 0, 1) below confirms.
    table(0, 0) = -1.0;
    EXPECT_EQ(table(1, 2, 3), 7.5);
    EXPECT_EQ(table(1, 2, 2), 0.0);
    EXPECT_EQ(table(0, 0, 1), -1.0);
    EXPECT_EQ(table(0, 1, 1), 0.0);
}

struct IndexCase {
    const char* name;
    std::function<void(NumberTable&)> touch;
};

class NumberTableIndexTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(NumberTableIndexTest, OutsideTheTableRaisesSubscriptOutOfRange) {
    NumberTable table(2, 3, 2);
    try {
        GetParam().touch(table);
        FAIL() << "nothing raised";
    } catch (const halvo::Error& e) {
        EXPECT_EQ(e.Number(), halvo::kErrSubscript);
    }
}

// The table under test ends at row 2, column 3 and page 2, so 3, 4 and 3 are the first indices
// past each end. PageZero is outside because pages start at 1. PageAbove reads where the others
// write, so both uses are checked.
INSTANTIATE_TEST_SUITE_P(
    Indices, NumberTableIndexTest,
    ::testing::Values(IndexCase{"RowBelow", [](NumberTable& t) { t(-1, 0) = 1.0; }},
                      IndexCase{"RowAbove", [](NumberTable& t) { t(3, 0) = 1.0; }},
                      IndexCase{"ColumnAbove", [](NumberTable& t) { t(0, 4) = 1.0; }},
                      IndexCase{"PageZero", [](NumberTable& t) { t(0, 0, 0) = 1.0; }},
                      IndexCase{"PageAbove", [](NumberTable& t) { (void)t(0, 0, 3); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
