// The table of display texts: columns appended one by one keep every cell where it was,
// come in empty, and an index outside the table raises 9 however the table grew.
#include <gtest/gtest.h>

#include <string>

#include "Error.h"
#include "TextTable.h"

namespace {

using views::TextTable;

TEST(TextTableTest, AppendedColumnsComeInEmptyAndKeepEveryCellInPlace) {
    TextTable table(2, 0);
    for (int r = 0; r <= 2; ++r) {
        table(r, 0) = "label " + std::to_string(r);
    }
    for (int c = 1; c <= 40; ++c) {
        ASSERT_EQ(table.AppendColumn(), c);
        for (int r = 0; r <= 2; ++r) {
            EXPECT_TRUE(table(r, c).empty()) << r << "," << c;
            table(r, c) = std::to_string(r) + "," + std::to_string(c);
        }
    }
    EXPECT_EQ(table.Columns(), 41);
    EXPECT_EQ(table.Rows(), 3);
    for (int r = 0; r <= 2; ++r) {
        EXPECT_EQ(table(r, 0), "label " + std::to_string(r));
        for (int c = 1; c <= 40; ++c) {
            EXPECT_EQ(table(r, c), std::to_string(r) + "," + std::to_string(c));
        }
    }
}

TEST(TextTableTest, ACellBeyondTheColumnsSoFarRaisesEvenWithRoomSetAside) {
    TextTable table(1, 0);
    table.AppendColumn();
    for (auto [row, column] :
         {std::pair{0, 2}, std::pair{2, 0}, std::pair{-1, 0}, std::pair{0, -1}}) {
        try {
            (void)table(row, column);
            ADD_FAILURE() << row << "," << column << " raised nothing";
        } catch (const halvo::Error& e) {
            EXPECT_EQ(e.Number(), halvo::kErrSubscript);
        }
    }
}

}  // namespace
