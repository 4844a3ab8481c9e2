// A table of display texts indexed (row, column) from 0, as the result-table builders make
// it before it goes to a grid or an export: heading rows first, then one row per value;
// the first column holds the labels or the travel values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace views {

class TextTable {
public:
    TextTable() = default;
    // Rows 0..lastRow and columns 0..lastColumn, every cell empty.
    TextTable(std::int32_t lastRow, std::int32_t lastColumn);

    std::int32_t Rows() const { return rows_; }
    std::int32_t Columns() const { return columns_; }
    std::int32_t LastRow() const { return rows_ - 1; }
    std::int32_t LastColumn() const { return columns_ - 1; }

    // A cell outside the table raises 9.
    std::string& operator()(std::int32_t row, std::int32_t column);
    const std::string& operator()(std::int32_t row, std::int32_t column) const;

    // One more column at the end, empty; the cells there stay where they are.
    std::int32_t AppendColumn();

private:
    std::size_t Offset(std::int32_t row, std::int32_t column) const;

    std::int32_t rows_ = 0;
    std::int32_t columns_ = 0;
    // Row by row, each row with room for this many columns: a table built a column at a
    // time is laid out anew only when a row's room is used up.
    std::int32_t stride_ = 0;
    std::vector<std::string> cells_;
};

}  // namespace views
