// A grid's cells to and from the clipboard as tab-separated text (cells by TAB, rows by
// CR). The rules work on a text table, so they hold without a widget; the grid
// functions copy the table in and out of a QTableWidget.
#pragma once

#include <string>

#include "ShellServices.h"

class QTableWidget;

namespace app {

// The whole table, fixed rows and columns included.
std::string GridClipText(const ViewTable& grid);

// Clears the non-fixed cells and fills them from the text, row by row from the first
// non-fixed cell; text beyond the grid is dropped. Rows may end in CR, LF or CR LF.
// Leading rows and a leading column that repeat the grid's own fixed cells (the text
// of a copy of this grid) are skipped, so a copy pasted back lands where it came from.
void PasteIntoGrid(ViewTable& grid, const std::string& text);

// The grid's cells as a table (fixed counts as recorded on the grid), and back.
ViewTable TableOfGrid(const QTableWidget& grid);
void FillGrid(QTableWidget& grid, const ViewTable& table);

// Copies the whole grid to the clipboard.
void GridCopy(QTableWidget& grid);

// Asks first; on Yes replaces the non-fixed cells with the clipboard's text.
void GridPaste(QTableWidget& grid);

}  // namespace app
