/*
 * Takes for each table column the larger of its given width and the widest text measured in it.
 * Empty cells and cells under a merged heading are left out, and the measuring itself is the
 * caller's textWidth.
 */
#include "GridColumnWidths.h"

#include <algorithm>

namespace views {

namespace {

// Only a span over two or more columns counts: one from 2 to 4 covers columns 2, 3 and 4, while
// one from 2 to 2 is measured like a plain cell.
bool InMergedHeading(const ResultTable& table, std::int32_t row, std::int32_t column) {
    return std::any_of(table.Spans().begin(), table.Spans().end(), [&](const CellSpan& span) {
        return span.row == row && span.lastColumn > span.firstColumn &&
               column >= span.firstColumn && column <= span.lastColumn;
    });
}

}  // namespace

std::vector<std::int32_t> ShownColumnWidths(const ResultTable& table, const TextWidth& textWidth) {
    std::vector<std::int32_t> widths(static_cast<std::size_t>(std::max(table.Columns(), 0)), 0);
    const std::vector<std::int32_t>& given = table.ColumnWidths();
    // A tall first row is there for its headings to wrap in.
    const std::int32_t firstMeasured = table.FirstRowHeight() > 0 ? 1 : 0;
    for (std::int32_t c = 0; c < table.Columns(); ++c) {
        const auto column = static_cast<std::size_t>(c);
        std::int32_t width = column < given.size() ? std::max(given[column], 0) : 0;
        for (std::int32_t r = firstMeasured; r < table.Rows(); ++r) {
            const std::string& text = table.Text(r, c);
            if (text.empty() || InMergedHeading(table, r, c)) {
                continue;
            }
            width = std::max(width, textWidth(text, table.Style(r, c).bold));
        }
        widths[column] = width;
    }
    return widths;
}

}  // namespace views
