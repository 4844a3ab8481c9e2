// A grid's fixed rows and columns held in view: three panes over the grid's own model
// and selection, one along the top for the heading rows, one down the left for the label
// columns and one in the corner where they meet, each the size of those cells. The grid
// itself shows only the free cells, in the room beside the panes; the panes follow its
// scrolling, its column widths and row heights, and paint through the same model and
// delegate, so a fixed cell looks as it did when it was an ordinary cell of the grid.
// Scrolled sideways, the free cells start at a whole column beside the label columns.
#pragma once

#include <QObject>
#include <vector>

class QEvent;
class QRect;
class QTableView;

namespace app {

// How many of a grid's fixed rows, or columns, its panes hold: none when no free one
// stands beside them, for then nothing scrolls past them and the keys need their cells.
int HeldFixedCount(int fixedCount, int count);

class FixedCellPanes final : public QObject {
    Q_OBJECT

public:
    // Gives the grid its panes (once; a second call changes nothing).
    static void Attach(QTableView& grid);
    // The grid's panes, or none when it has none.
    static FixedCellPanes* Of(const QTableView& grid);

    // The grid and its panes: what every fill sets on the grid, such as merged cells,
    // holds for the panes too.
    std::vector<QTableView*> Views() const;

    // Shows the fixed cells in the grid again, before a fill sizes them.
    void Release();
    // Takes the fixed cells into the panes, after a fill.
    void Pin(int fixedRows, int fixedCols);

    QTableView& Top() const { return *top_; }
    QTableView& Left() const { return *left_; }
    QTableView& Corner() const { return *corner_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FixedCellPanes(QTableView& grid);
    QTableView* NewPane(const char* name);
    void ShareModel();
    void CopySize(Qt::Orientation orientation, int section, int size);
    void Place();
    void AlignColumns();

    QTableView& grid_;
    const QObject* across_ = nullptr;  // the grid's header strips
    const QObject* down_ = nullptr;
    QTableView* top_ = nullptr;
    QTableView* left_ = nullptr;
    QTableView* corner_ = nullptr;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    bool pinning_ = false;  // the grid's fixed cells are being hidden: no size to copy
    bool placing_ = false;
};

}  // namespace app
