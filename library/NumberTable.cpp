/*
 * Allocates the table's cells and raises the error for an index outside them.
 */
#include "NumberTable.h"

#include <algorithm>

#include "Error.h"

namespace halvo {

// Negative sizes are clamped first, leaving no cells; limits 2 and 3 with 2 pages give 3 * 4 * 2 =
// 24.
NumberTable::NumberTable(std::int32_t lastRow, std::int32_t lastColumn, std::int32_t pages)
    : lastRow_(std::max(lastRow, -1)),
      lastColumn_(std::max(lastColumn, -1)),
      pages_(std::max(pages, 0)),
      cells_(static_cast<std::size_t>(lastRow_ + 1) * static_cast<std::size_t>(lastColumn_ + 1) *
                 static_cast<std::size_t>(pages_),
             0.0) {}

void NumberTable::RaiseOutOfRange() { Raise(kErrSubscript); }

}  // namespace halvo
