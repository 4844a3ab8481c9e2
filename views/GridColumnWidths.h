// The widths, in twips, at which the result grid shows a table's columns: the width the
// table gives each column, widened only where a cell's text would not fit in it. Headings
// of a first row that has its own height wrap within it instead, and a heading merged
// over several columns never widens one of them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ResultTable.h"

namespace views {

// The width a cell's text needs, margins included, in twips, in the weight it is shown in.
using TextWidth = std::function<std::int32_t(const std::string& text, bool bold)>;

// One width per column; 0 where the table leaves the column at the grid's default and no
// text needs more.
std::vector<std::int32_t> ShownColumnWidths(const ResultTable& table, const TextWidth& textWidth);

}  // namespace views
