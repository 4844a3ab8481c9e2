// The grids hold their heading rows and label columns in view: scrolled by keys, scroll
// bars or wheel to the far corner, what the user sees at a fixed cell's place is still
// that cell, and beside the label column stands a whole column; copy, paste and a switch to another
// view behave as on an unscrolled grid. Every key that moves the current cell takes the highlight
// along.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPoint>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FixedCellPanes.h"
#include "GridClipboard.h"
#include "KeySelectingGrid.h"
#include "MessageCapture.h"
#include "ResultGridModel.h"
#include "ResultTable.h"
#include "TextTable.h"

namespace {

// A channel table as the builders make it: name and unit rows, the travel column, the
// values banded, headings wrapped in a tall first row.
views::ResultTable ChannelTable(int dataRows, int dataCols, const std::string& name) {
    views::TextTable cells(dataRows + 1, dataCols);
    cells(0, 0) = "Wheel Travel";
    cells(1, 0) = "mm";
    for (int c = 1; c <= dataCols; ++c) {
        cells(0, c) = name + " " + std::to_string(c);
        cells(1, c) = "deg";
    }
    for (int r = 2; r <= dataRows + 1; ++r) {
        cells(r, 0) = "travel " + std::to_string(r - 2);
        for (int c = 1; c <= dataCols; ++c) {
            cells(r, c) = std::to_string(r) + "." + std::to_string(c);
        }
    }
    views::ResultTable table = views::GridFromTable(2, dataRows, 1, dataCols, cells,
                                                    std::vector<std::int32_t>(dataCols + 1, 1000));
    views::GridShadeRows(table, 2);
    return table;
}

// The editor's points grid: one heading row, the unit row, the point column, editable.
views::ResultTable PointsTable(int points) {
    views::ResultTable table(2 + points, 4, 2, 1);
    table.ColumnWidths() = {3500, 750, 750, 750};
    views::GridFormatHeader(table);
    table.SetEditable(true);
    table.Text(0, 0) = "Point";
    table.Text(0, 1) = "X";
    table.Text(0, 2) = "Y";
    table.Text(0, 3) = "Z";
    for (int c = 1; c <= 3; ++c) {
        table.Text(1, c) = "mm";
    }
    for (int r = 2; r < table.Rows(); ++r) {
        table.Text(r, 0) = "Point number " + std::to_string(r - 1);
        for (int c = 1; c <= 3; ++c) {
            table.Text(r, c) = std::to_string(100 * r + c);
        }
    }
    views::GridShadeRows(table, 2);
    return table;
}

// A grid as a window shows it: panes attached, shown at a size smaller than its table.
struct ShownGrid {
    std::unique_ptr<QTableView> view;
    std::unique_ptr<app::ResultGridModel> model;
    views::ResultTable table;
};

ShownGrid ResultGrid(views::ResultTable table, QSize size) {
    ShownGrid grid{std::make_unique<app::KeySelectingGrid<QTableView>>(),
                   std::make_unique<app::ResultGridModel>(), std::move(table)};
    grid.view->horizontalHeader()->hide();
    grid.view->verticalHeader()->hide();
    grid.view->setModel(grid.model.get());
    app::FixedCellPanes::Attach(*grid.view);
    grid.view->resize(size);
    grid.view->show();
    app::ShowResultGrid(*grid.view, *grid.model, grid.table);
    return grid;
}

ShownGrid EditorGrid(views::ResultTable table) {
    auto widget = std::make_unique<app::KeySelectingGrid<QTableWidget>>();
    widget->horizontalHeader()->hide();
    widget->verticalHeader()->hide();
    app::FixedCellPanes::Attach(*widget);
    widget->resize(420, 360);
    app::FillGrid(*widget, table);
    // The labels take the room the coordinate columns leave, as in the editor, which is
    // filled before it shows.
    widget->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    widget->show();
    return ShownGrid{std::move(widget), nullptr, std::move(table)};
}

void Settle(QTableView& view) {
    view.doItemsLayout();
    QApplication::processEvents();
}

// The cell the user sees at a point of the grid, whatever part of the grid paints it.
QModelIndex CellAt(QTableView& grid, QPoint point) {
    QWidget* under = grid.childAt(point);
    for (QWidget* w = under; w != nullptr && w != &grid; w = w->parentWidget()) {
        if (auto* view = qobject_cast<QTableView*>(w)) {
            return view->indexAt(view->viewport()->mapFrom(&grid, point));
        }
    }
    return grid.indexAt(grid.viewport()->mapFrom(&grid, point));
}

// Where the grid shows a free cell, in the grid's coordinates.
QRect FreeCellRect(QTableView& grid, int row, int col) {
    const QRect cell = grid.visualRect(grid.model()->index(row, col));
    return cell.translated(grid.viewport()->mapTo(&grid, QPoint(0, 0)));
}

// Where a fixed cell sits: the centre of its rectangle in the pane that shows it.
QPoint FixedCellCentre(QTableView& grid, int row, int col, int fixedRows, int fixedCols) {
    const app::FixedCellPanes& panes = *app::FixedCellPanes::Of(grid);
    QTableView& pane =
        row < fixedRows ? (col < fixedCols ? panes.Corner() : panes.Top()) : panes.Left();
    const QRect cell = pane.visualRect(pane.model()->index(row, col));
    return pane.viewport()->mapTo(&grid, cell.center());
}

struct Scroll {
    const char* name;
    std::function<void(QTableView&)> toFarCorner;
};

const Scroll kScrolls[] = {
    {"Ctrl+End",
     [](QTableView& grid) {
         grid.setFocus();
         QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
     }},
    {"scroll bars",
     [](QTableView& grid) {
         grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
         grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
     }},
    {"wheel",
     [](QTableView& grid) {
         // Over the heading rows: the grid scrolls, not the pane under the pointer.
         const QPoint over = FixedCellCentre(grid, 0, 1, 2, 1);
         for (int turn = 0; turn < 200; ++turn) {
             for (const QPoint angle : {QPoint(0, -120), QPoint(-120, 0)}) {
                 QWheelEvent wheel(over, grid.mapToGlobal(over), QPoint(), angle, Qt::NoButton,
                                   Qt::NoModifier, Qt::NoScrollPhase, false);
                 QWidget* target = grid.childAt(over);
                 QApplication::sendEvent(target != nullptr ? target : grid.viewport(), &wheel);
             }
         }
     }},
};

struct GridKind {
    const char* name;
    std::function<ShownGrid()> make;
};

const GridKind kGrids[] = {
    {"channel table, two heading rows and a label column",
     [] { return ResultGrid(ChannelTable(49, 12, "Camber Angle"), QSize(700, 400)); }},
    {"custom table wider than the window",
     [] { return ResultGrid(ChannelTable(49, 25, "Custom Channel"), QSize(900, 500)); }},
    {"editor's points grid", [] { return EditorGrid(PointsTable(30)); }},
};

TEST(FixedCells, StayInPlaceWithTheirTextWhenScrolledToTheFarCorner) {
    for (const GridKind& kind : kGrids) {
        for (const Scroll& scroll : kScrolls) {
            SCOPED_TRACE(testing::Message() << kind.name << ", " << scroll.name);
            ShownGrid shown = kind.make();
            QTableView& grid = *shown.view;
            Settle(grid);
            const QAbstractItemModel& model = *grid.model();
            const int lastRow = model.rowCount() - 1;
            const int lastCol = model.columnCount() - 1;
            const QPoint corner = FixedCellCentre(grid, 0, 0, 2, 1);
            const QPoint units = FixedCellCentre(grid, 1, 0, 2, 1);
            const QRect firstFree = FreeCellRect(grid, 2, 1);
            // Unscrolled, the first free cell lies just below and right of the fixed ones.
            EXPECT_EQ(CellAt(grid, firstFree.center()), model.index(2, 1));
            EXPECT_EQ(CellAt(grid, QPoint(firstFree.center().x(), units.y())), model.index(1, 1));

            scroll.toFarCorner(grid);
            Settle(grid);
            const QRect last = FreeCellRect(grid, lastRow, lastCol);
            ASSERT_TRUE(grid.viewport()->geometry().contains(last.center()))
                << "not scrolled to the last cell";
            ASSERT_GT(grid.verticalScrollBar()->value(), 0);

            EXPECT_EQ(FixedCellCentre(grid, 0, 0, 2, 1), corner);
            EXPECT_EQ(FixedCellCentre(grid, 1, 0, 2, 1), units);
            const QModelIndex cornerCell = CellAt(grid, corner);
            EXPECT_EQ(cornerCell, model.index(0, 0));
            EXPECT_EQ(cornerCell.data().toString(), model.index(0, 0).data().toString());
            EXPECT_EQ(CellAt(grid, units), model.index(1, 0));
            // Above the last column its name and unit; left of the last row its label.
            EXPECT_EQ(CellAt(grid, QPoint(last.center().x(), corner.y())), model.index(0, lastCol));
            EXPECT_EQ(CellAt(grid, QPoint(last.center().x(), units.y())), model.index(1, lastCol));
            EXPECT_EQ(CellAt(grid, QPoint(corner.x(), last.center().y())), model.index(lastRow, 0));
            // No free cell shows under the fixed ones.
            EXPECT_EQ(CellAt(grid, last.center()), model.index(lastRow, lastCol));
            EXPECT_GE(last.top(), firstFree.top() - 1);
            // Beside the label column a whole column, its heading above it; never a sliver.
            const int firstShown = grid.columnAt(0);
            EXPECT_EQ(grid.columnViewportPosition(firstShown), 0);
            EXPECT_EQ(CellAt(grid, QPoint(firstFree.left() + 1, corner.y())),
                      model.index(0, firstShown));
            EXPECT_LE(last.right(), grid.viewport()->geometry().right());
        }
    }
}

TEST(FixedCells, KeepTheLookOfTheUnscrolledGrid) {
    for (const GridKind& kind : kGrids) {
        SCOPED_TRACE(kind.name);
        ShownGrid shown = kind.make();
        QTableView& grid = *shown.view;
        Settle(grid);
        // The same table in a plain grid, as it was shown before the cells were pinned.
        QTableWidget plain;
        plain.horizontalHeader()->hide();
        plain.verticalHeader()->hide();
        app::FillGrid(plain, shown.table);
        const app::FixedCellPanes& panes = *app::FixedCellPanes::Of(grid);
        for (int c = 0; c < plain.columnCount(); ++c) {
            if (c == 0 && shown.model == nullptr) {
                continue;  // the editor stretches its labels
            }
            EXPECT_EQ(panes.Corner().columnWidth(c), plain.columnWidth(c)) << "column " << c;
            if (c > 0) {  // the top pane leaves the label column to the corner
                EXPECT_EQ(panes.Top().columnWidth(c), plain.columnWidth(c)) << "column " << c;
            }
        }
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(panes.Corner().rowHeight(r), plain.rowHeight(r)) << "row " << r;
        }
        EXPECT_EQ(panes.Top().wordWrap(), plain.wordWrap());
        EXPECT_EQ(panes.Corner().geometry().topLeft(), plain.viewport()->geometry().topLeft());
    }
}

TEST(FixedCells, TheEditorsStretchedLabelsFillTheRoomTheCoordinatesLeave) {
    ShownGrid shown = EditorGrid(PointsTable(30));
    QTableView& grid = *shown.view;
    Settle(grid);
    const app::FixedCellPanes& panes = *app::FixedCellPanes::Of(grid);
    const int lastCol = grid.model()->columnCount() - 1;
    EXPECT_EQ(grid.columnViewportPosition(lastCol) + grid.columnWidth(lastCol),
              grid.viewport()->width());
    EXPECT_GT(panes.Left().columnWidth(0), 3500 / 15);
}

TEST(FixedCells, CopyTakesTheWholeTableAndPasteFillsFromTheFirstFreeCell) {
    testing_support::MessageCapture messages;
    messages.SetAnswer(6);
    ShownGrid shown = EditorGrid(PointsTable(30));
    auto& grid = static_cast<QTableWidget&>(*shown.view);
    Settle(grid);
    kScrolls[1].toFarCorner(grid);
    Settle(grid);

    app::GridCopy(grid);
    const std::string copied = QApplication::clipboard()->text().toStdString();
    app::ViewTable whole;
    for (int r = 0; r < shown.table.Rows(); ++r) {
        whole.cells.emplace_back();
        for (int c = 0; c < shown.table.Columns(); ++c) {
            whole.cells.back().push_back(shown.table.Text(r, c));
        }
    }
    EXPECT_EQ(copied, app::GridClipText(whole));

    QApplication::clipboard()->setText("1\t2\t3\r\n4\t5\t6\r\n");
    app::GridPaste(grid);
    Settle(grid);
    EXPECT_EQ(grid.item(2, 1)->text().toStdString(), "1");
    EXPECT_EQ(grid.item(3, 3)->text().toStdString(), "6");
    EXPECT_EQ(grid.item(4, 1)->text().toStdString(), "");
    EXPECT_EQ(grid.item(0, 1)->text().toStdString(), "X");
    EXPECT_EQ(grid.currentRow(), 2);
    EXPECT_EQ(grid.currentColumn(), 1);
    // The current cell is in sight, not under the heading rows.
    const QRect current = FreeCellRect(grid, 2, 1);
    EXPECT_EQ(CellAt(grid, current.center()), grid.model()->index(2, 1));
}

TEST(FixedCells, AnotherViewOpensAtItsFirstDataCellTheSameViewStaysWhereItWas) {
    ShownGrid shown = ResultGrid(ChannelTable(49, 12, "Camber Angle"), QSize(700, 400));
    QTableView& grid = *shown.view;
    Settle(grid);
    kScrolls[1].toFarCorner(grid);
    Settle(grid);
    const int down = grid.verticalScrollBar()->value();
    const int across = grid.horizontalScrollBar()->value();
    ASSERT_GT(down, 0);
    ASSERT_GT(across, 0);

    views::ResultTable stepped = ChannelTable(49, 12, "Camber Angle");
    stepped.Text(10, 3) = "another state";
    app::ShowResultGrid(grid, *shown.model, stepped);
    Settle(grid);
    EXPECT_EQ(grid.verticalScrollBar()->value(), down);
    EXPECT_EQ(grid.horizontalScrollBar()->value(), across);

    app::ShowResultGrid(grid, *shown.model, ChannelTable(49, 12, "Toe Angle"));
    Settle(grid);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
    EXPECT_EQ(grid.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(CellAt(grid, FreeCellRect(grid, 2, 1).center()), grid.model()->index(2, 1));
}

// A Custom Table with no channel chosen is its label column alone: nothing scrolls past
// it, so it stays a column of the grid, and the keys still reach its last row.
TEST(FixedCells, ALabelColumnWithNoOtherStaysInTheGridForTheKeys) {
    ShownGrid grid = ResultGrid(ChannelTable(49, 0, "none"), QSize(300, 300));
    QTableView& view = *grid.view;
    Settle(view);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    Settle(view);
    EXPECT_EQ(view.currentIndex().row(), grid.table.Rows() - 1);
    EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
    EXPECT_EQ(CellAt(view, FreeCellRect(view, grid.table.Rows() - 1, 0).center()),
              view.model()->index(grid.table.Rows() - 1, 0));
}

using Cells = std::set<std::pair<int, int>>;

// The user's click on a free cell.
void Click(QTableView& grid, int row, int col) {
    const QModelIndex cell = grid.model()->index(row, col);
    grid.scrollTo(cell);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid.visualRect(cell).center());
}

Cells Highlighted(const QTableView& grid) {
    Cells cells;
    for (const QModelIndex& cell : grid.selectionModel()->selectedIndexes()) {
        cells.insert({cell.row(), cell.column()});
    }
    return cells;
}

Cells Block(int top, int left, int bottom, int right) {
    Cells cells;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            cells.insert({r, c});
        }
    }
    return cells;
}

using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;

// Keys pressed after a click on cell (10, 2), and the cells they leave highlighted, from
// the current cell and the last row and column.
struct KeyRun {
    const char* name;
    Keys keys;
    std::function<Cells(const QModelIndex& current, int lastRow, int lastCol)> highlighted;
};

// A key that moves the current cell: the highlight goes along.
KeyRun Move(const char* name, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return {name, {{key, modifiers}}, [](const QModelIndex& current, int, int) {
                return Cells{{current.row(), current.column()}};
            }};
}

TEST(GridKeys, TakeTheHighlightAlongWithTheCurrentCellAndStretchItWithShift) {
    const KeyRun runs[] = {
        Move("Down", Qt::Key_Down, Qt::NoModifier),
        Move("Left", Qt::Key_Left, Qt::NoModifier),
        Move("End", Qt::Key_End, Qt::NoModifier),
        Move("Page Up", Qt::Key_PageUp, Qt::NoModifier),
        Move("Page Down", Qt::Key_PageDown, Qt::NoModifier),
        Move("Tab", Qt::Key_Tab, Qt::NoModifier),
        Move("Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier),
        Move("Ctrl+Home", Qt::Key_Home, Qt::ControlModifier),
        Move("Ctrl+End", Qt::Key_End, Qt::ControlModifier),
        Move("Ctrl+Up", Qt::Key_Up, Qt::ControlModifier),
        Move("Ctrl+Page Down", Qt::Key_PageDown, Qt::ControlModifier),
        {"Shift+Down, Shift+Right",
         {{Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}},
         [](const QModelIndex&, int, int) { return Block(10, 2, 11, 3); }},
        {"Ctrl+Shift+End",
         {{Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier}},
         [](const QModelIndex&, int lastRow, int lastCol) {
             return Block(10, 2, lastRow, lastCol);
         }},
        // The stretch starts where Ctrl+Home took the highlight, not at the click.
        {"Ctrl+Home, then Shift+Down",
         {{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Down, Qt::ShiftModifier}},
         [](const QModelIndex&, int, int) { return Block(2, 1, 3, 1); }},
    };
    for (const GridKind& kind : kGrids) {
        for (const KeyRun& run : runs) {
            SCOPED_TRACE(testing::Message() << kind.name << ", " << run.name);
            ShownGrid shown = kind.make();
            QTableView& grid = *shown.view;
            Settle(grid);
            Click(grid, 10, 2);
            ASSERT_EQ(Highlighted(grid), (Cells{{10, 2}}));
            for (const auto& [key, modifiers] : run.keys) {
                QTest::keyClick(&grid, key, modifiers);
            }
            const QModelIndex current = grid.currentIndex();
            EXPECT_NE(current, grid.model()->index(10, 2)) << "the keys moved no cell";
            EXPECT_EQ(Highlighted(grid), run.highlighted(current, grid.model()->rowCount() - 1,
                                                         grid.model()->columnCount() - 1));
        }
    }
}

TEST(HeldFixedCount, NoneWhenNothingStandsBesideThem) {
    EXPECT_EQ(app::HeldFixedCount(2, 51), 2);
    EXPECT_EQ(app::HeldFixedCount(1, 2), 1);
    EXPECT_EQ(app::HeldFixedCount(1, 1), 0);
    EXPECT_EQ(app::HeldFixedCount(2, 2), 0);
    EXPECT_EQ(app::HeldFixedCount(0, 0), 0);
}

TEST(ShowsSameView, OnlyTheSameHeadingsOverTheSameColumns) {
    const views::ResultTable shown = ChannelTable(5, 3, "Camber Angle");
    views::ResultTable otherNumbers = shown;
    otherNumbers.Text(4, 2) = "9.99";
    otherNumbers.Text(3, 0) = "other travel";
    views::ResultTable otherUnit = shown;
    otherUnit.Text(1, 2) = "rad";
    struct Case {
        const char* name;
        views::ResultTable next;
        bool same;
    };
    const Case cases[] = {
        {"other numbers and travels", otherNumbers, true},
        {"more rows", ChannelTable(9, 3, "Camber Angle"), true},
        {"another unit", otherUnit, false},
        {"another channel", ChannelTable(5, 3, "Toe Angle"), false},
        {"another column", ChannelTable(5, 4, "Camber Angle"), false},
        {"nothing", views::ResultTable(), false},
        {"a points grid", PointsTable(3), false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(app::ShowsSameView(shown, test.next), test.same) << test.name;
    }
    EXPECT_FALSE(app::ShowsSameView(views::ResultTable(), shown)) << "first table";
}

}  // namespace
