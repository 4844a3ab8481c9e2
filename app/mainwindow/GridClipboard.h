// A grid's cells to and from the clipboard as tab-separated text (cells by TAB, rows by
// CR). The rules work on a text table, so they hold without a widget; the grid
// functions copy the table in and out of a QTableWidget.
#pragma once

#include <string>
#include <vector>

#include "ResultTable.h"

class QTableView;
class QTableWidget;

namespace app {

// A grid's display text by row and column, the heading rows and the label columns fixed.
struct ViewTable {
    std::vector<std::vector<std::string>> cells;
    int fixedRows = 0;
    int fixedCols = 0;
};

// The whole table, fixed rows and columns included.
std::string GridClipText(const ViewTable& grid);

// Clears the non-fixed cells and fills them from the text, row by row from the first
// non-fixed cell; text beyond the grid is dropped. Rows may end in CR, LF or CR LF.
// Leading rows and a leading column that repeat the grid's own fixed cells (the text
// of a copy of this grid) are skipped, so a copy pasted back lands where it came from.
void PasteIntoGrid(ViewTable& grid, const std::string& text);

// The grid's cells as a table (fixed counts as recorded on the grid).
ViewTable TableOfGrid(const QTableView& grid);

// The plain grid every fill starts from: a table widget's cells cleared, no merged cells,
// default column widths and row heights, editing off.
void GridReset(QTableView& grid);

// Shows a result table after GridReset: its texts, fixed cells, bold and shaded cells,
// alignment, merged headings, column widths (twips, 15 to the pixel), and the free cells
// open to editing when the table is editable.
void FillGrid(QTableWidget& grid, const views::ResultTable& table);

// Sizes a reset grid that already holds the table's cells: fixed counts, word wrap,
// merged headings, column widths and the first row's height.
void LayOutGrid(QTableView& grid, const views::ResultTable& table);

// Copies the whole grid to the clipboard.
void GridCopy(QTableView& grid);

// Asks first; on Yes replaces the non-fixed cells with the clipboard's text.
void GridPaste(QTableWidget& grid);

}  // namespace app
