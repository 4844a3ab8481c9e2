// The sizes, in twips, at which the result grid shows a table: each column at the width
// the table gives it, widened only where a cell's text would not fit in it; headings of a
// first row that has its own height wrap within it instead (a column still takes its
// heading's longest word), and that row grows only where a wrapped heading needs more
// lines than it has room for.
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
// text needs more. Each text is measured once in each weight it is shown in, however
// often the table repeats it.
std::vector<std::int32_t> ShownColumnWidths(const ResultTable& table, const TextWidth& textWidth);

// The height a text needs wrapped within a width (both twips, margins included), in the
// weight it is shown in.
using WrappedTextHeight =
    std::function<std::int32_t(const std::string& text, bool bold, std::int32_t width)>;

// The first row's height: the table's own (0 for the grid's default), or more where a
// heading wrapped within its column, or its merged columns, needs it.
std::int32_t ShownFirstRowHeight(const ResultTable& table, const std::vector<std::int32_t>& widths,
                                 const WrappedTextHeight& textHeight);

}  // namespace views
