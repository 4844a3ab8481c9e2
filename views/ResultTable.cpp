/*
 * Stores a table as parallel row-by-row arrays of cell texts and styles, builds one from a cell
 * callback, restyles it and writes it out as comma-separated text. Cell access goes through one
 * checked offset calculation, so texts and styles share the same index. The builder lays styles in
 * passes where a later pass overrides an earlier one, and the restyling functions then work on the
 * finished grid in place.
 */
#include "ResultTable.h"

#include "Error.h"

namespace views {

ResultTable::ResultTable(std::int32_t rows, std::int32_t columns, std::int32_t fixedRows,
                         std::int32_t fixedColumns)
    : rows_(rows), columns_(columns), fixedRows_(fixedRows), fixedColumns_(fixedColumns) {
    // The fixed rows and columns are counted within the totals, so neither may exceed its total.
    // Negative sizes must be caught before the casts below, which would turn them into huge
    // counts.
    if (rows < 0 || columns < 0 || fixedRows < 0 || fixedColumns < 0 || fixedRows > rows ||
        fixedColumns > columns) {
        halvo::Raise(halvo::kErrInvalidCall, "ResultTable");
    }
    // Widened before multiplying, so the product is not formed in 32 bits.
    const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    texts_.resize(count);
    styles_.resize(count);
    columnWidths_.assign(static_cast<std::size_t>(columns), 0);
}

// Adds empty rows at the end or drops rows from the end. The column count stays the same, so the
// remaining cells keep their offsets. Growing may move the arrays, so references obtained from
// Text or Style must not be kept across this call.
void ResultTable::SetRows(std::int32_t rows) {
    // The heading rows cannot be cut away; as their number is never negative, this also rejects a
    // negative row count.
    if (rows < fixedRows_) {
        halvo::Raise(halvo::kErrInvalidCall, "ResultTable");
    }
    rows_ = rows;
    const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns_);
    texts_.resize(count);
    styles_.resize(count);
}

// Cells lie row by row: with 4 columns, row 2, column 1 is at 2 * 4 + 1 = 9. Both indices are
// checked separately, because a column too large would otherwise land in a later row.
std::size_t ResultTable::Offset(std::int32_t row, std::int32_t column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) {
        halvo::Raise(halvo::kErrSubscript, "ResultTable");
    }
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column);
}

std::string& ResultTable::Text(std::int32_t row, std::int32_t column) {
    return texts_[Offset(row, column)];
}

const std::string& ResultTable::Text(std::int32_t row, std::int32_t column) const {
    return texts_[Offset(row, column)];
}

CellStyle& ResultTable::Style(std::int32_t row, std::int32_t column) {
    return styles_[Offset(row, column)];
}

const CellStyle& ResultTable::Style(std::int32_t row, std::int32_t column) const {
    return styles_[Offset(row, column)];
}

// The callback is asked for heading and label cells too, with indices counted from the grid's top
// left corner. There must be a width for each column, labels included; surplus widths are ignored.
ResultTable GridFromTable(std::int32_t fixedRows, std::int32_t dataRows, std::int32_t fixedColumns,
                          std::int32_t dataColumns, const TextTable& table,
                          const std::vector<std::int32_t>& widths) {
    const std::int32_t rows = fixedRows + dataRows;
    const std::int32_t columns = fixedColumns + dataColumns;
    ResultTable grid(rows, columns, fixedRows, fixedColumns);
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < columns; ++c) {
            grid.Text(r, c) = table(r, c);
        }
    }
    grid.SetWordWrap(true);
    for (std::int32_t c = 0; c < columns; ++c) {
        if (static_cast<std::size_t>(c) >= widths.size()) {
            halvo::Raise(halvo::kErrSubscript, "MDisplayTable.GridFromTable");
        }
        grid.ColumnWidths()[static_cast<std::size_t>(c)] = widths[static_cast<std::size_t>(c)];
    }
    if (rows > 0) {
        grid.SetFirstRowHeight(kFirstRowHeight);
    }
    if (fixedColumns > 0 && rows > 0) {
        grid.ForRange(0, 0, rows - 1, fixedColumns - 1, [](CellStyle& s) { s.bold = true; });
    }
    if (fixedRows > 0 && columns > 0) {
        grid.ForRange(0, 0, fixedRows - 1, columns - 1, [](CellStyle& s) { s.bold = true; });
    }
    // With two or more heading rows the last one loses its bold again, label columns included, so
    // this must follow both bold passes.
    if (fixedRows >= 2 && columns > 0) {
        grid.ForRange(fixedRows - 1, 0, fixedRows - 1, columns - 1,
                      [](CellStyle& s) { s.bold = false; });
    }
    // Covers the whole grid, so it has to come before the merged headings are centred.
    if (rows > 0 && columns > 0) {
        grid.ForRange(0, 0, rows - 1, columns - 1,
                      [](CellStyle& s) { s.align = CellAlign::RightCentre; });
    }
    // Equal neighbouring headings of the first row show as one centred heading.
    if (rows > 0 && fixedRows > 0) {
        std::int32_t c = 0;
        while (c < columns) {
            std::int32_t last = c;
            // Compares with the run's first cell: headings A, A, B give a span over columns 0 to 1
            // and leave B alone. Empty neighbours count as equal, and a run may cross from label
            // into data columns.
            while (last + 1 < columns && grid.Text(0, last + 1) == grid.Text(0, c)) {
                ++last;
            }
            if (last > c) {
                grid.Spans().push_back({0, c, last});
                grid.ForRange(0, c, 0, last,
                              [](CellStyle& s) { s.align = CellAlign::CentreCentre; });
            }
            c = last + 1;
        }
    }
    return grid;
}

// Replaces the builder's look: first column left, the others right, bold in the top row only, no
// merged headings. Shading is left as it is.
void GridFormatHeader(ResultTable& grid) {
    const std::int32_t lastRow = grid.Rows() - 1;
    const std::int32_t lastColumn = grid.Columns() - 1;
    if (lastRow < 0 || lastColumn < 0) {
        return;
    }
    grid.ForRange(0, 0, lastRow, 0, [](CellStyle& s) { s.align = CellAlign::LeftCentre; });
    if (lastColumn >= 1) {
        grid.ForRange(0, 1, lastRow, lastColumn,
                      [](CellStyle& s) { s.align = CellAlign::RightCentre; });
    }
    // Bold is cleared everywhere first, then set again for row 0.
    grid.ForRange(0, 0, lastRow, lastColumn, [](CellStyle& s) { s.bold = false; });
    grid.ForRange(0, 0, 0, lastColumn, [](CellStyle& s) { s.bold = true; });
    grid.Spans().clear();
    grid.SetFirstRowHeight(0);
}

void GridShadeRows(ResultTable& grid, std::int32_t firstRow) {
    for (std::int32_t r = firstRow; r < grid.Rows(); r += 2) {
        // A negative start only fixes which rows alternate: from -1, rows 1, 3, 5 are shaded.
        if (r >= 0) {
            grid.ForRange(r, 0, r, grid.Columns() - 1, [](CellStyle& s) { s.shaded = true; });
        }
    }
}

namespace {

// Quotes a cell only if it holds a comma, quote or line break, doubling inner quotes: a"b becomes
// "a""b".
std::string CommaCell(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char ch : text) {
        if (ch == '"') {
            quoted += '"';
        }
        quoted += ch;
    }
    quoted += '"';
    return quoted;
}

}  // namespace

std::string GridCommaText(const ResultTable& grid) {
    std::string text;
    for (std::int32_t r = 0; r < grid.Rows(); ++r) {
        // Line breaks go between rows, so the text does not end with one, and a grid without rows
        // gives an empty string.
        if (r > 0) {
            text += "\r\n";
        }
        for (std::int32_t c = 0; c < grid.Columns(); ++c) {
            if (c > 0) {
                text += ',';
            }
            text += CommaCell(grid.Text(r, c));
        }
    }
    return text;
}

}  // namespace views
