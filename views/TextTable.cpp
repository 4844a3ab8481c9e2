/*
 * Keeps the cells row by row in one vector whose rows may have more room than the columns in use.
 * Offset checks against the columns in use, so spare cells stay unreachable and empty until
 * AppendColumn takes them in.
 */
#include "TextTable.h"

#include <algorithm>
#include <utility>

#include "Error.h"

namespace views {

TextTable::TextTable(std::int32_t lastRow, std::int32_t lastColumn)
    : rows_(lastRow + 1), columns_(lastColumn + 1), stride_(lastColumn + 1) {
    // A last index of -1 gives no rows or no columns and is accepted; anything lower raises.
    if (rows_ < 0 || columns_ < 0) {
        halvo::Raise(halvo::kErrSubscript, "TextTable");
    }
    cells_.resize(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(stride_));
}

std::size_t TextTable::Offset(std::int32_t row, std::int32_t column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) {
        halvo::Raise(halvo::kErrSubscript, "TextTable");
    }
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(stride_) +
           static_cast<std::size_t>(column);
}

std::string& TextTable::operator()(std::int32_t row, std::int32_t column) {
    return cells_[Offset(row, column)];
}

const std::string& TextTable::operator()(std::int32_t row, std::int32_t column) const {
    return cells_[Offset(row, column)];
}

std::int32_t TextTable::AppendColumn() {
    // With 3 columns and room for 3, the first append makes room for 8 and the ninth column makes
    // it 16. References to cells taken before such a move no longer hold.
    if (columns_ == stride_) {
        // Room for twice the columns: appending them one by one moves each cell a few
        // times in all, not once per column appended.
        const std::int32_t stride = std::max(2 * stride_, 8);
        std::vector<std::string> wider(static_cast<std::size_t>(rows_) *
                                       static_cast<std::size_t>(stride));
        for (std::int32_t r = 0; r < rows_; ++r) {
            for (std::int32_t c = 0; c < columns_; ++c) {
                // Offset must still use the old stride here, so stride_ changes only after the
                // loop.
                wider[static_cast<std::size_t>(r) * static_cast<std::size_t>(stride) +
                      static_cast<std::size_t>(c)] = std::move(cells_[Offset(r, c)]);
            }
        }
        cells_ = std::move(wider);
        stride_ = stride;
    }
    ++columns_;
    return columns_ - 1;
}

}  // namespace views
