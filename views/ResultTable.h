// What the result grid shows, without the grid: cell texts, fixed heading rows and
// columns, bold, alignment, shaded bands, merged headings, column widths and the first
// row's height (twips). The grid widget paints it; the export writes its comma text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TextTable.h"

namespace views {

enum class CellAlign { LeftCentre, CentreCentre, RightCentre };

struct CellStyle {
    bool bold = false;
    CellAlign align = CellAlign::LeftCentre;
    bool shaded = false;  // light grey band instead of white
};

// A heading shown as one cell over columns first..last of a row.
struct CellSpan {
    std::int32_t row = 0;
    std::int32_t firstColumn = 0;
    std::int32_t lastColumn = 0;
};

inline constexpr std::uint32_t kShadeColour = 0xE0E0E0;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::int32_t kFirstRowHeight = 750;  // twips

class ResultTable {
public:
    ResultTable() = default;
    // Every cell empty, plain style, default widths (0) and heights.
    ResultTable(std::int32_t rows, std::int32_t columns, std::int32_t fixedRows,
                std::int32_t fixedColumns);

    std::int32_t Rows() const { return rows_; }
    std::int32_t Columns() const { return columns_; }
    std::int32_t FixedRows() const { return fixedRows_; }
    std::int32_t FixedColumns() const { return fixedColumns_; }
    // Changing the count keeps the cells of the rows that stay.
    void SetRows(std::int32_t rows);

    // Cells outside the table raise 9.
    std::string& Text(std::int32_t row, std::int32_t column);
    const std::string& Text(std::int32_t row, std::int32_t column) const;
    CellStyle& Style(std::int32_t row, std::int32_t column);
    const CellStyle& Style(std::int32_t row, std::int32_t column) const;

    // 0 stands for the grid's default width.
    std::vector<std::int32_t>& ColumnWidths() { return columnWidths_; }
    const std::vector<std::int32_t>& ColumnWidths() const { return columnWidths_; }
    // 0 stands for the grid's default height.
    std::int32_t FirstRowHeight() const { return firstRowHeight_; }
    void SetFirstRowHeight(std::int32_t twips) { firstRowHeight_ = twips; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on) { wordWrap_ = on; }
    const std::vector<CellSpan>& Spans() const { return spans_; }
    std::vector<CellSpan>& Spans() { return spans_; }
    // Whether the user may type over the cells outside the fixed rows and columns.
    bool Editable() const { return editable_; }
    void SetEditable(bool on) { editable_ = on; }

    // The style over rows r1..r2 and columns c1..c2.
    template <typename Change>
    void ForRange(std::int32_t r1, std::int32_t c1, std::int32_t r2, std::int32_t c2,
                  Change change) {
        for (std::int32_t r = r1; r <= r2; ++r) {
            for (std::int32_t c = c1; c <= c2; ++c) {
                change(Style(r, c));
            }
        }
    }

private:
    std::size_t Offset(std::int32_t row, std::int32_t column) const;

    std::int32_t rows_ = 0;
    std::int32_t columns_ = 0;
    std::int32_t fixedRows_ = 0;
    std::int32_t fixedColumns_ = 0;
    std::vector<std::string> texts_;
    std::vector<CellStyle> styles_;
    std::vector<std::int32_t> columnWidths_;
    std::int32_t firstRowHeight_ = 0;
    bool wordWrap_ = false;
    std::vector<CellSpan> spans_;
    bool editable_ = false;
};

// The grid from a text table: fixed rows and columns bold (a second fixed row, the unit
// row, back to normal weight), numbers right-aligned, the first row 750 twips high and
// wrapped, and equal neighbouring texts of the first row merged into one centred
// heading. The table must have at least the grid's rows and columns (9 otherwise).
ResultTable GridFromTable(std::int32_t fixedRows, std::int32_t dataRows, std::int32_t fixedColumns,
                          std::int32_t dataColumns, const TextTable& table,
                          const std::vector<std::int32_t>& widths);

// The look of the report tables and the points grid: labels left, numbers right, only
// the first row bold, no merged headings, default row height.
void GridFormatHeader(ResultTable& grid);

// Light-grey bands on rows first, first + 2, ... to the last row.
void GridShadeRows(ResultTable& grid, std::int32_t firstRow);

// The grid's whole content as comma-delimited text, fixed cells included: cells joined
// by commas, rows by CR LF, nothing after the last row. A cell holding a comma, a
// quote or a line break is quoted, its quotes doubled.
std::string GridCommaText(const ResultTable& grid);

}  // namespace views
