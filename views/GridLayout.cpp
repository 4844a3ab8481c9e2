/*
 * Works out column widths and, from them, the height of the first row, since a heading's height
 * depends on the width it has to wrap in. The widths come first: ShownColumnWidths builds a lookup
 * of merged cells and a cache of measured texts, both living for one call, and scans the table
 * column by column. ShownFirstRowHeight then needs the widths at which the columns are really
 * shown.
 */
#include "GridLayout.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "TextParts.h"

namespace views {

namespace {

// Which cells lie in a merged heading, by row and column, worked out once for the table.
class MergedCells {
public:
    explicit MergedCells(const ResultTable& table)
        : columns_(std::max(table.Columns(), 0)),
          merged_(static_cast<std::size_t>(std::max(table.Rows(), 0)) *
                      static_cast<std::size_t>(columns_),
                  false) {
        for (const CellSpan& span : table.Spans()) {
            if (span.lastColumn <= span.firstColumn || span.row < 0 || span.row >= table.Rows()) {
                continue;
            }
            // The span is clipped to the table: with 5 columns, a span from 3 to 8 marks columns 3
            // and 4 only.
            for (std::int32_t c = std::max(span.firstColumn, 0);
                 c <= std::min(span.lastColumn, columns_ - 1); ++c) {
                merged_[Index(span.row, c)] = true;
            }
        }
    }
    // Row and column must lie inside the table, as the lookup does no range check.
    bool operator()(std::int32_t row, std::int32_t column) const {
        return merged_[Index(row, column)];
    }

private:
    // Cells are stored row by row: with 5 columns, row 2, column 3 is element 2 * 5 + 3 = 13.
    std::size_t Index(std::int32_t row, std::int32_t column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(column);
    }
    // Must stay declared before merged_, which is sized from it: members are initialised in order
    // of declaration.
    std::int32_t columns_;
    std::vector<bool> merged_;
};

// The width of each text measured once for the table: measuring is the costly part of a
// fill, and a table repeats many of its texts (a constant column, a heading over each
// block), plain or bold.
class MeasuredOnce {
public:
    explicit MeasuredOnce(const TextWidth& textWidth) : textWidth_(textWidth) {}
    std::int32_t operator()(const std::string& text, bool bold) {
        // One text can have different widths in the two weights, so each weight has its own map.
        auto& measured = bold ? bold_ : plain_;
        const auto known = measured.find(text);
        if (known != measured.end()) {
            return known->second;
        }
        const std::int32_t width = textWidth_(text, bold);
        measured.emplace(text, width);
        return width;
    }

private:
    // Held by reference, so the caller's function must outlive this object.
    const TextWidth& textWidth_;
    std::unordered_map<std::string, std::int32_t> plain_;
    std::unordered_map<std::string, std::int32_t> bold_;
};

}  // namespace

std::vector<std::int32_t> ShownColumnWidths(const ResultTable& table, const TextWidth& measure) {
    MeasuredOnce textWidth(measure);
    std::vector<std::int32_t> widths(static_cast<std::size_t>(std::max(table.Columns(), 0)), 0);
    const std::vector<std::int32_t>& given = table.ColumnWidths();
    // A tall first row is there for its headings to wrap in.
    const std::int32_t firstMeasured = table.FirstRowHeight() > 0 ? 1 : 0;
    const MergedCells inMergedHeading(table);
    for (std::int32_t c = 0; c < table.Columns(); ++c) {
        const auto column = static_cast<std::size_t>(c);
        std::int32_t width = column < given.size() ? std::max(given[column], 0) : 0;
        // A wrapped heading still needs room for its longest word.
        if (firstMeasured == 1 && table.Rows() > 0 && !inMergedHeading(0, c)) {
            const bool bold = table.Style(0, c).bold;
            // Words of 600 and 450 twips ask for 600, as they can stand on separate lines; empty
            // pieces between repeated spaces are passed over.
            for (const std::string& word : halvo::SplitText(table.Text(0, c), ' ')) {
                if (!word.empty()) {
                    width = std::max(width, textWidth(word, bold));
                }
            }
        }
        for (std::int32_t r = firstMeasured; r < table.Rows(); ++r) {
            const std::string& text = table.Text(r, c);
            if (text.empty() || inMergedHeading(r, c)) {
                continue;
            }
            width = std::max(width, textWidth(text, table.Style(r, c).bold));
        }
        widths[column] = width;
    }
    return widths;
}

std::int32_t ShownFirstRowHeight(const ResultTable& table, const std::vector<std::int32_t>& widths,
                                 const WrappedTextHeight& textHeight) {
    std::int32_t height = table.FirstRowHeight();
    // A height of 0 is handed back unchanged, so a row left at the grid's default is never grown
    // here.
    if (height <= 0 || table.Rows() == 0) {
        return height;
    }
    const auto widthOf = [&widths](std::int32_t column) {
        const auto c = static_cast<std::size_t>(column);
        // A span may reach past the last width; such columns add 0 instead of being read out of
        // range.
        return c < widths.size() ? widths[c] : 0;
    };
    std::int32_t c = 0;
    while (c < table.Columns()) {
        std::int32_t last = c;
        // Finds the last column of the heading starting at c, the furthest if several spans start
        // there. A span from 2 to 4 gives last = 4, and the heading wraps in the summed widths of
        // columns 2, 3 and 4.
        for (const CellSpan& span : table.Spans()) {
            if (span.row == 0 && span.firstColumn == c && span.lastColumn > last) {
                last = span.lastColumn;
            }
        }
        std::int32_t width = 0;
        for (std::int32_t k = c; k <= last; ++k) {
            width += widthOf(k);
        }
        const std::string& text = table.Text(0, c);
        // With no width known there is nothing to wrap in, so the heading does not affect the
        // height.
        if (!text.empty() && width > 0) {
            height = std::max(height, textHeight(text, table.Style(0, c).bold, width));
        }
        // Columns under the merged heading are skipped, so their own texts are not measured; last
        // is at least c, so the loop always advances.
        c = last + 1;
    }
    return height;
}

}  // namespace views
