#include "NumberTable.h"

#include <algorithm>

#include "Error.h"

namespace halvo {

NumberTable::NumberTable(std::int32_t lastRow, std::int32_t lastColumn, std::int32_t pages)
    : lastRow_(std::max(lastRow, -1)),
      lastColumn_(std::max(lastColumn, -1)),
      pages_(std::max(pages, 0)),
      cells_(static_cast<std::size_t>(lastRow_ + 1) * static_cast<std::size_t>(lastColumn_ + 1) *
                 static_cast<std::size_t>(pages_),
             0.0) {}

std::size_t NumberTable::Offset(std::int32_t row, std::int32_t column, std::int32_t page) const {
    if (row < 0 || row > lastRow_ || column < 0 || column > lastColumn_ || page < 1 ||
        page > pages_) {
        Raise(kErrSubscript);
    }
    const auto rows = static_cast<std::size_t>(lastRow_ + 1);
    const auto columns = static_cast<std::size_t>(lastColumn_ + 1);
    return (static_cast<std::size_t>(page - 1) * rows + static_cast<std::size_t>(row)) * columns +
           static_cast<std::size_t>(column);
}

}  // namespace halvo
