/*
 * Moves a grid's texts to and from the clipboard and builds a grid from a result table. FillGrid
 * runs GridReset, creates the items and ends with LayOutGrid, which records the fixed counts as
 * widget properties and sets spans and sizes. Copy and paste both start with TableOfGrid, which
 * reads those properties back, so headings and labels count as fixed only on a grid that has been
 * laid out. The text rules work on a plain ViewTable: GridClipText writes it out, PasteIntoGrid
 * changes it, and GridPaste then puts the new texts into the widget.
 */
#include "GridClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QRect>
#include <QTableWidget>
#include <QVariant>
#include <algorithm>
#include <exception>
#include <vector>

#include "FixedCellPanes.h"
#include "GridLayout.h"
#include "MLibGUI.h"
#include "Messages.h"
#include "TextParts.h"

namespace app {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The fixed counts live on the widget as properties, beside its cells.
const char* const kFixedRows = "fixedRows";
const char* const kFixedCols = "fixedCols";

// Room beside a cell's text for the grid lines and margins, pixels.
constexpr int kCellPadding = 12;

// Brings every row end to LF first, then splits into rows and cells. In "a\r\nb\rc" the CR before
// LF is skipped and the lone CR becomes LF, which leaves "a\nb\nc" and three rows. Rows keep their
// own lengths, so the result may be ragged.
Rows ParseClipText(const std::string& text) {
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;  // CR LF is one row end
        }
        lines += text[i] == '\r' ? '\n' : text[i];
    }
    Rows rows;
    for (const std::string& line : halvo::SplitText(lines, '\n')) {
        rows.push_back(halvo::SplitText(line, '\t'));
    }
    // A spreadsheet ends its last row with a line break as well.
    if (!rows.empty() && rows.back().size() == 1 && rows.back().front().empty()) {
        // Only one such row goes: further blank rows at the end stay and take up grid rows when
        // pasted.
        rows.pop_back();
    }
    return rows;
}

// A position outside the table, or past the end of a short row, reads as empty text, so callers
// may walk ragged rows without checks. The empty string is static because a reference to it is
// returned.
const std::string& CellOf(const ViewTable& grid, int row, int col) {
    static const std::string empty;
    if (row < 0 || row >= static_cast<int>(grid.cells.size())) {
        return empty;
    }
    const auto& cells = grid.cells[static_cast<std::size_t>(row)];
    return col >= 0 && col < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(col)]
                                                            : empty;
}

// The widest row sets the width, fixed rows included; a table without rows has width 0.
int ColumnCount(const ViewTable& grid) {
    std::size_t cols = 0;
    for (const auto& row : grid.cells) {
        cols = std::max(cols, row.size());
    }
    return static_cast<int>(cols);
}

// Whether the pasted row repeats fixed row r of the grid, with or without its fixed
// columns in front.
bool RepeatsFixedRow(const ViewTable& grid, int r, const std::vector<std::string>& pasted) {
    const int cols = ColumnCount(grid);
    // With 3 columns and 1 fixed, a pasted row of 3 texts is compared from column 0 and one of 2
    // texts from column 1. Any other length is no repeat, so a partial heading is pasted as data.
    for (int skip : {0, grid.fixedCols}) {
        const int width = cols - skip;
        if (width <= 0 || static_cast<int>(pasted.size()) != width) {
            continue;
        }
        bool same = true;
        for (int c = 0; c < width && same; ++c) {
            same = pasted[static_cast<std::size_t>(c)] == CellOf(grid, r, c + skip);
        }
        if (same) {
            return true;
        }
    }
    return false;
}

// The grid and the panes that hold its fixed cells in view, when it has them.
std::vector<QTableView*> ViewsOf(QTableView& grid) {
    const FixedCellPanes* panes = FixedCellPanes::Of(grid);
    return panes != nullptr ? panes->Views() : std::vector<QTableView*>{&grid};
}

}  // namespace

// Short rows are padded to the full width, and CR stands between rows but not after the last: the
// rows {a, b} and {c} give "a\tb\rc\t".
std::string GridClipText(const ViewTable& grid) {
    std::string text;
    const int cols = ColumnCount(grid);
    for (std::size_t r = 0; r < grid.cells.size(); ++r) {
        if (r > 0) {
            text += '\r';
        }
        for (int c = 0; c < cols; ++c) {
            if (c > 0) {
                text += '\t';
            }
            text += CellOf(grid, static_cast<int>(r), c);
        }
    }
    return text;
}

void PasteIntoGrid(ViewTable& grid, const std::string& text) {
    const int rows = static_cast<int>(grid.cells.size());
    const int cols = ColumnCount(grid);
    // Clearing comes before the text is looked at, so free cells the text does not reach end up
    // empty, and an empty text empties them all. The fixed cells are left alone because the
    // comparisons below need them. Resizing gives each free row the full width, which the writes
    // at the end rely on.
    for (int r = grid.fixedRows; r < rows; ++r) {
        auto& row = grid.cells[static_cast<std::size_t>(r)];
        row.resize(static_cast<std::size_t>(cols));
        for (int c = grid.fixedCols; c < cols; ++c) {
            row[static_cast<std::size_t>(c)].clear();
        }
    }

    Rows pasted = ParseClipText(text);
    std::size_t firstRow = 0;
    // Heading rows are matched from the top and in order; the first pasted row that differs ends
    // the search, and everything from there on is data.
    while (static_cast<int>(firstRow) < grid.fixedRows && firstRow < pasted.size() &&
           RepeatsFixedRow(grid, static_cast<int>(firstRow), pasted[firstRow])) {
        ++firstRow;
    }
    pasted.erase(pasted.begin(), pasted.begin() + static_cast<std::ptrdiff_t>(firstRow));

    // The label column is skipped only when every pasted row starts with its label.
    bool labels = grid.fixedCols > 0 && !pasted.empty();
    for (std::size_t i = 0; i < pasted.size() && labels; ++i) {
        const int r = grid.fixedRows + static_cast<int>(i);
        for (int c = 0; c < grid.fixedCols && labels; ++c) {
            // A pasted row below the grid's last row has no label to match, so it turns label
            // skipping off for the whole text. The same holds for a row too short to contain all
            // the labels.
            labels = r<rows&& static_cast<int>(pasted[i].size())> c &&
                     pasted[i][static_cast<std::size_t>(c)] == CellOf(grid, r, c);
        }
    }
    const std::size_t firstCol = labels ? static_cast<std::size_t>(grid.fixedCols) : 0;

    for (std::size_t i = 0; i < pasted.size(); ++i) {
        const int r = grid.fixedRows + static_cast<int>(i);
        if (r >= rows) {
            break;
        }
        for (std::size_t j = firstCol; j < pasted[i].size(); ++j) {
            // With one fixed column, a row "label, 5, 6" whose labels matched starts at j = 1 and
            // puts 5 in column 1. When they did not match, j starts at 0 and the first text itself
            // goes to column 1.
            const int c = grid.fixedCols + static_cast<int>(j - firstCol);
            if (c >= cols) {
                break;
            }
            grid.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = pasted[i][j];
        }
    }
}

ViewTable TableOfGrid(const QTableView& grid) {
    ViewTable table;
    // A property that was never set reads as 0, so a grid that was not laid out has no fixed
    // cells.
    table.fixedRows = grid.property(kFixedRows).toInt();
    table.fixedCols = grid.property(kFixedCols).toInt();
    const QAbstractItemModel* model = grid.model();
    if (model == nullptr) {
        return table;
    }
    for (int r = 0; r < model->rowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < model->columnCount(); ++c) {
            row.push_back(model->index(r, c).data(Qt::DisplayRole).toString().toStdString());
        }
        table.cells.push_back(std::move(row));
    }
    return table;
}

// Widths and heights are put back one by one because sections that survive a change of row or
// column count keep their old size. Clearing a table widget removes its items but not its
// dimensions.
void GridReset(QTableView& grid) {
    if (FixedCellPanes* panes = FixedCellPanes::Of(grid)) {
        panes->Release();
    }
    if (auto* widget = qobject_cast<QTableWidget*>(&grid)) {
        widget->clear();
    }
    for (QTableView* view : ViewsOf(grid)) {
        view->clearSpans();
    }
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int width = grid.horizontalHeader()->defaultSectionSize();
    for (int c = 0; c < grid.horizontalHeader()->count(); ++c) {
        grid.setColumnWidth(c, width);
    }
    const int height = grid.verticalHeader()->defaultSectionSize();
    for (int r = 0; r < grid.verticalHeader()->count(); ++r) {
        grid.setRowHeight(r, height);
    }
}

// Needs the row and column counts in place, since spans and sizes apply to existing sections. The
// fixed counts stored here are the ones TableOfGrid later reads.
void LayOutGrid(QTableView& grid, const views::ResultTable& table) {
    grid.setProperty(kFixedRows, table.FixedRows());
    grid.setProperty(kFixedCols, table.FixedColumns());
    grid.setWordWrap(table.WordWrap());
    const std::vector<QTableView*> shown = ViewsOf(grid);
    for (const views::CellSpan& span : table.Spans()) {
        // lastColumn is inclusive: columns 1 to 3 merge as 3 columns. A span of a single column
        // merges nothing and is skipped.
        if (span.lastColumn > span.firstColumn) {
            for (QTableView* view : shown) {
                view->setSpan(span.row, span.firstColumn, 1,
                              span.lastColumn - span.firstColumn + 1);
            }
        }
    }
    // The widths were chosen for another font: a column widens where its text needs it.
    const QFont plain = grid.font();
    QFont bold = plain;
    bold.setBold(true);
    const QFontMetrics plainMetrics(plain);
    const QFontMetrics boldMetrics(bold);
    const std::vector<std::int32_t> widths =
        views::ShownColumnWidths(table, [&](const std::string& text, bool isBold) {
            const QFontMetrics& metrics = isBold ? boldMetrics : plainMetrics;
            // Measured in pixels, returned in twips: a 40 pixel text needs (40 + 12) * 15 = 780
            // twips, which is 52 pixels again below.
            return (metrics.horizontalAdvance(QString::fromStdString(text)) + kCellPadding) *
                   kTwipsPerPixel;
        });
    const int defaultWidth = grid.horizontalHeader()->defaultSectionSize();
    for (int c = 0; c < table.Columns(); ++c) {
        const std::int32_t twips = widths[static_cast<std::size_t>(c)];
        // Rounds up so that no text loses part of a pixel: 1000 twips become 1014 / 15 = 67
        // pixels. A width of zero or less means none was chosen, and the default applies.
        grid.setColumnWidth(
            c, twips > 0 ? (twips + kTwipsPerPixel - 1) / kTwipsPerPixel : defaultWidth);
    }
    // Only the first row is ever given a height.
    if (table.Rows() > 0) {
        // Uses the widened columns, not the table's own widths, because the width decides where
        // the text wraps. A width of 1500 twips leaves 100 - 12 = 88 pixels for text; the room's
        // height is merely large enough not to limit the result.
        const std::int32_t firstRow = views::ShownFirstRowHeight(
            table, widths, [&](const std::string& text, bool isBold, std::int32_t width) {
                const QFontMetrics& metrics = isBold ? boldMetrics : plainMetrics;
                const QRect room(0, 0, width / kTwipsPerPixel - kCellPadding, 100000);
                const QRect used = metrics.boundingRect(room, Qt::AlignLeft | Qt::TextWordWrap,
                                                        QString::fromStdString(text));
                return (used.height() + kCellPadding) * kTwipsPerPixel;
            });
        if (firstRow > 0) {
            grid.setRowHeight(0, (firstRow + kTwipsPerPixel - 1) / kTwipsPerPixel);
        }
    }
    if (FixedCellPanes* panes = FixedCellPanes::Of(grid)) {
        // GridReset released the panes, so they are pinned again with this table's counts.
        panes->Pin(table.FixedRows(), table.FixedColumns());
    }
}

void FillGrid(QTableWidget& grid, const views::ResultTable& table) {
    // Resetting first keeps spans, sizes and edit triggers of the previous table from carrying
    // over to this one.
    GridReset(grid);
    grid.setRowCount(table.Rows());
    grid.setColumnCount(table.Columns());
    const QColor shade(QRgb(views::kShadeColour));
    const QColor white(QRgb(views::kWhite));
    for (int r = 0; r < table.Rows(); ++r) {
        for (int c = 0; c < table.Columns(); ++c) {
            const views::CellStyle& style = table.Style(r, c);
            auto* item = new QTableWidgetItem(QString::fromStdString(table.Text(r, c)));
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // Editing needs both this flag on the cell and the triggers set after the loop; fixed
            // cells never get the flag, so they stay read-only in an editable table.
            if (table.Editable() && r >= table.FixedRows() && c >= table.FixedColumns()) {
                flags |= Qt::ItemIsEditable;
            }
            item->setFlags(flags);
            if (style.bold) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            item->setBackground(style.shaded ? shade : white);
            switch (style.align) {
                case views::CellAlign::LeftCentre:
                    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                    break;
                case views::CellAlign::CentreCentre:
                    item->setTextAlignment(Qt::AlignCenter);
                    break;
                case views::CellAlign::RightCentre:
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    break;
            }
            // The grid takes ownership of the item.
            grid.setItem(r, c, item);
        }
    }
    if (table.Editable()) {
        grid.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    }
    LayOutGrid(grid, table);
}

void GridCopy(QTableView& grid) {
    try {
        if (grid.model() != nullptr) {
            // Comes before selectAll, since moving the current cell would replace the selection.
            // The selection is only what the user sees: the copied text is read from the whole
            // model.
            grid.setCurrentIndex(grid.model()->index(0, 0));
        }
        grid.selectAll();
        QClipboard* clipboard = QApplication::clipboard();
        clipboard->clear();
        clipboard->setText(QString::fromStdString(GridClipText(TableOfGrid(grid))));
    } catch (const std::exception& error) {
        halvo::ShowMessageBox(
            std::string("There was an error copying data.\r\rError was: ") + error.what(),
            halvo::kMsgExclamation, "");
    }
}

void GridPaste(QTableWidget& grid) {
    const int answer = halvo::ShowMessageBox(
        "This operation pastes data from the Windows Clipboard into the grid.\r"
        "Any existing data will be cleared.\r\rProceed?",
        halvo::kMsgYesNo | halvo::kMsgExclamation, "");
    if (answer != halvo::kAnswerYes) {
        return;
    }
    try {
        // The paste is worked out on a copy of the texts, so an exception up to this point leaves
        // the widget unchanged.
        ViewTable table = TableOfGrid(grid);
        PasteIntoGrid(table, QApplication::clipboard()->text().toStdString());
        // Only the texts change: every cell keeps its look and stays editable where it was.
        for (int r = table.fixedRows; r < grid.rowCount(); ++r) {
            for (int c = table.fixedCols; c < grid.columnCount(); ++c) {
                // The indexes are in range because the table was read from this grid, and
                // PasteIntoGrid keeps its row count and gives each free row the full width.
                const QString text = QString::fromStdString(
                    table.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
                if (QTableWidgetItem* item = grid.item(r, c)) {
                    item->setText(text);
                } else {
                    // A cell without an item has no look to keep and gets a default one.
                    grid.setItem(r, c, new QTableWidgetItem(text));
                }
            }
        }
        grid.setCurrentCell(table.fixedRows, table.fixedCols);
        grid.setFocus();
    } catch (const std::exception& error) {
        halvo::ShowMessageBox(
            std::string("There was an error pasting data.\r\rError was: ") + error.what(),
            halvo::kMsgExclamation, "");
    }
}

}  // namespace app
