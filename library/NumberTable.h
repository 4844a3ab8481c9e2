// A table of numbers for a field-format file: rows and columns from 0, pages from 1, every
// cell a double and 0 until written. Each page's cells lie row after row, as its text is
// written. Every index is checked: one outside the table raises 9 "Subscript out of range".
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace halvo {

class NumberTable {
public:
    // Rows 0 to lastRow, columns 0 to lastColumn, pages 1 to pages.
    NumberTable(std::int32_t lastRow, std::int32_t lastColumn, std::int32_t pages = 1);

    double& operator()(std::int32_t row, std::int32_t column, std::int32_t page = 1) {
        return cells_[Offset(row, column, page)];
    }
    double operator()(std::int32_t row, std::int32_t column, std::int32_t page = 1) const {
        return cells_[Offset(row, column, page)];
    }

    std::int32_t LastRow() const { return lastRow_; }
    std::int32_t LastColumn() const { return lastColumn_; }
    std::int32_t Pages() const { return pages_; }

private:
    std::size_t Offset(std::int32_t row, std::int32_t column, std::int32_t page) const {
        if (row < 0 || row > lastRow_ || column < 0 || column > lastColumn_ || page < 1 ||
            page > pages_) {
            RaiseOutOfRange();
        }
        const auto rows = static_cast<std::size_t>(lastRow_) + 1;
        const auto columns = static_cast<std::size_t>(lastColumn_) + 1;
        return (static_cast<std::size_t>(page - 1) * rows + static_cast<std::size_t>(row)) *
                   columns +
               static_cast<std::size_t>(column);
    }
    [[noreturn]] static void RaiseOutOfRange();

    std::int32_t lastRow_;
    std::int32_t lastColumn_;
    std::int32_t pages_;
    std::vector<double> cells_;
};

}  // namespace halvo
