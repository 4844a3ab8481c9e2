#include "FixedCellPanes.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QRect>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

namespace app {

namespace {

const char* const kPanesName = "fixedCellPanes";

// A header strip of the grid that only keeps the room the panes lie in: sized from the
// fixed cells, never from its sections' numbers, and never painted.
class FixedStrip final : public QHeaderView {
public:
    FixedStrip(Qt::Orientation orientation, const QHeaderView& old, QWidget* parent)
        : QHeaderView(orientation, parent) {
        setDefaultSectionSize(old.defaultSectionSize());
        setMinimumSectionSize(old.minimumSectionSize());
        setHidden(old.isHidden());
    }
    QSize sizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent*) override {}
    // The strip's room changes only when the panes are placed, which lays the grid out
    // itself; the grid hidden and shown again with each redisplay changes none of it, so
    // that is no cause to lay the grid out once more for every strip.
    bool viewportEvent(QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            return QAbstractItemView::viewportEvent(event);
        }
        return QHeaderView::viewportEvent(event);
    }
};

// Names the views' protected slot that moves open editors onto their cells, as a member
// the compiler checks; no view is ever made of this class.
class EditorPlacing : public QAbstractItemView {
public:
    using QAbstractItemView::updateEditorGeometries;
};

}  // namespace

void FixedCellPanes::Attach(QTableView& grid) {
    if (Of(grid) == nullptr) {
        new FixedCellPanes(grid);
    }
}

FixedCellPanes* FixedCellPanes::Of(const QTableView& grid) {
    return grid.findChild<FixedCellPanes*>(kPanesName, Qt::FindDirectChildrenOnly);
}

FixedCellPanes::FixedCellPanes(QTableView& grid) : QObject(&grid), grid_(grid) {
    setObjectName(kPanesName);
    grid_.setHorizontalHeader(new FixedStrip(Qt::Horizontal, *grid_.horizontalHeader(), &grid_));
    grid_.setVerticalHeader(new FixedStrip(Qt::Vertical, *grid_.verticalHeader(), &grid_));
    across_ = grid_.horizontalHeader();
    down_ = grid_.verticalHeader();
    top_ = NewPane("fixedRowsPane");
    left_ = NewPane("fixedColumnsPane");
    corner_ = NewPane("fixedCornerPane");
    ShareModel();

    connect(grid_.horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                CopySize(Qt::Horizontal, section, size);
                AlignColumns();
            });
    connect(grid_.verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { CopySize(Qt::Vertical, section, size); });
    // The heading rows scroll sideways with the grid, the label columns up and down.
    connect(grid_.horizontalScrollBar(), &QScrollBar::valueChanged, top_->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(grid_.verticalScrollBar(), &QScrollBar::valueChanged, left_->verticalScrollBar(),
            &QScrollBar::setValue);
    // A pane lays itself out after the grid: a position its old range cut short is taken
    // up again once it knows the new one.
    connect(top_->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        top_->horizontalScrollBar()->setValue(grid_.horizontalScrollBar()->value());
        AlignColumns();
    });
    // The grid and the heading rows have scrolled, or their room changed: after them, the
    // columns are put back on a whole column.
    grid_.setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    connect(grid_.horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { AlignColumns(); });
    connect(grid_.horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { AlignColumns(); });
    connect(left_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { left_->verticalScrollBar()->setValue(grid_.verticalScrollBar()->value()); });
    // The panes lie over the grid's own header strips, which only keep their room free.
    grid_.horizontalHeader()->installEventFilter(this);
    grid_.verticalHeader()->installEventFilter(this);

    grid_.setCornerButtonEnabled(false);
}

QTableView* FixedCellPanes::NewPane(const char* name) {
    auto* pane = new QTableView(&grid_);
    pane->setObjectName(name);
    pane->horizontalHeader()->hide();
    pane->verticalHeader()->hide();
    pane->horizontalHeader()->setDefaultSectionSize(grid_.horizontalHeader()->defaultSectionSize());
    pane->verticalHeader()->setDefaultSectionSize(grid_.verticalHeader()->defaultSectionSize());
    pane->horizontalHeader()->setMinimumSectionSize(grid_.horizontalHeader()->minimumSectionSize());
    pane->verticalHeader()->setMinimumSectionSize(grid_.verticalHeader()->minimumSectionSize());
    pane->setFrameShape(QFrame::NoFrame);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The keys stay with the grid; a pane moves only as the grid scrolls.
    pane->setFocusPolicy(Qt::NoFocus);
    pane->setAutoScroll(false);
    // Without frame, scroll bars or headers the pane's cells cover it whole: what lies
    // under it, the grid's strip or corner button, need not be painted first.
    pane->setAttribute(Qt::WA_OpaquePaintEvent);
    pane->viewport()->installEventFilter(this);
    pane->hide();
    return pane;
}

std::vector<QTableView*> FixedCellPanes::Views() const { return {&grid_, top_, left_, corner_}; }

void FixedCellPanes::ShareModel() {
    for (QTableView* pane : {top_, left_, corner_}) {
        if (pane->model() != grid_.model()) {
            pane->setModel(grid_.model());
        }
        if (grid_.selectionModel() != nullptr && pane->selectionModel() != grid_.selectionModel()) {
            QItemSelectionModel* own = pane->selectionModel();
            pane->setSelectionModel(grid_.selectionModel());
            if (own != nullptr && own->parent() == pane) {
                delete own;
            }
        }
    }
}

void FixedCellPanes::CopySize(Qt::Orientation orientation, int section, int size) {
    if (pinning_) {
        return;
    }
    for (QTableView* pane : {top_, left_, corner_}) {
        if (orientation == Qt::Horizontal) {
            pane->setColumnWidth(section, size);
        } else {
            pane->setRowHeight(section, size);
        }
    }
}

void FixedCellPanes::Release() {
    for (int r = 0; r < fixedRows_; ++r) {
        grid_.setRowHidden(r, false);
    }
    for (int c = 0; c < fixedCols_; ++c) {
        grid_.setColumnHidden(c, false);
    }
}

int HeldFixedCount(int fixedCount, int count) { return fixedCount < count ? fixedCount : 0; }

void FixedCellPanes::Pin(int fixedRows, int fixedCols) {
    ShareModel();
    if (const QAbstractItemModel* model = grid_.model()) {
        fixedRows = HeldFixedCount(fixedRows, model->rowCount());
        fixedCols = HeldFixedCount(fixedCols, model->columnCount());
    }
    // The grid keeps only the free cells; the top pane only the columns that scroll, the
    // left pane only the rows that scroll, so that each counts its positions as the grid.
    pinning_ = true;
    for (int r = 0; r < std::max(fixedRows, fixedRows_); ++r) {
        grid_.setRowHidden(r, r < fixedRows);
        left_->setRowHidden(r, r < fixedRows);
    }
    for (int c = 0; c < std::max(fixedCols, fixedCols_); ++c) {
        grid_.setColumnHidden(c, c < fixedCols);
        top_->setColumnHidden(c, c < fixedCols);
    }
    pinning_ = false;
    fixedRows_ = fixedRows;
    fixedCols_ = fixedCols;
    for (QTableView* pane : {top_, left_, corner_}) {
        pane->setWordWrap(grid_.wordWrap());
        pane->setShowGrid(grid_.showGrid());
        pane->setGridStyle(grid_.gridStyle());
        pane->setSelectionMode(grid_.selectionMode());
        pane->setSelectionBehavior(grid_.selectionBehavior());
        pane->setHorizontalScrollMode(grid_.horizontalScrollMode());
        pane->setVerticalScrollMode(grid_.verticalScrollMode());
    }
    Place();
    top_->horizontalScrollBar()->setValue(grid_.horizontalScrollBar()->value());
    left_->verticalScrollBar()->setValue(grid_.verticalScrollBar()->value());
}

void FixedCellPanes::Place() {
    // Laying the grid out again resizes its header strips, which comes back here.
    if (placing_) {
        return;
    }
    placing_ = true;
    QHeaderView& across = *grid_.horizontalHeader();
    QHeaderView& down = *grid_.verticalHeader();
    int width = 0;
    int height = 0;
    // Laid out again, the grid may gain or lose a scroll bar and so change the room a
    // stretched column takes: a few rounds settle it.
    for (int round = 0; round < 3; ++round) {
        // A fixed column the grid stretches takes the room the other columns leave.
        const int room = grid_.viewport()->width() + (down.isHidden() ? 0 : down.width());
        int others = 0;
        for (int c = 0; c < across.count(); ++c) {
            if (c >= fixedCols_ || across.sectionResizeMode(c) != QHeaderView::Stretch) {
                others += c < fixedCols_ ? corner_->columnWidth(c) : grid_.columnWidth(c);
            }
        }
        width = 0;
        for (int c = 0; c < fixedCols_; ++c) {
            if (across.sectionResizeMode(c) == QHeaderView::Stretch) {
                const int stretched = std::max(across.minimumSectionSize(), room - others);
                corner_->setColumnWidth(c, stretched);
                left_->setColumnWidth(c, stretched);
            }
            width += corner_->columnWidth(c);
        }
        height = 0;
        for (int r = 0; r < fixedRows_; ++r) {
            height += corner_->rowHeight(r);
        }
        // The grid lays its cells out beside its header strips, sized to the fixed cells.
        if (across.isHidden() == (height == 0) && across.height() == height &&
            down.isHidden() == (width == 0) && down.width() == width) {
            break;
        }
        across.setFixedHeight(height);
        down.setFixedWidth(width);
        across.setVisible(height > 0);
        down.setVisible(width > 0);
        grid_.doItemsLayout();
    }
    const QRect strip = across.geometry();
    const QRect column = down.geometry();
    top_->setGeometry(strip);
    left_->setGeometry(column);
    corner_->setGeometry(column.x(), strip.y(), width, height);
    top_->setVisible(height > 0);
    left_->setVisible(width > 0);
    corner_->setVisible(height > 0 && width > 0);
    placing_ = false;
    AlignColumns();
}

void FixedCellPanes::AlignColumns() {
    // The scroll bar counts whole columns, but at its end the view lines the last column up
    // with its right edge, which leaves a sliver of a column beside the label columns, and
    // a width changed in place leaves the offset where it was: the first column in view
    // starts at the left edge, and the room that leaves at the end stays empty.
    const int column = grid_.horizontalScrollBar()->value();
    for (QTableView* view : {&grid_, top_}) {
        if (view->horizontalScrollMode() != QAbstractItemView::ScrollPerItem) {
            continue;
        }
        QHeaderView& across = *view->horizontalHeader();
        const int before = across.offset();
        across.setOffsetToSectionPosition(column);
        if (across.offset() != before) {
            view->viewport()->update();
            QMetaObject::invokeMethod(view, &EditorPlacing::updateEditorGeometries);
        }
    }
}

bool FixedCellPanes::eventFilter(QObject* watched, QEvent* event) {
    // Told apart by the strips kept at hand: the grid may be part way through its own
    // destruction when its windows' last events arrive here.
    const bool header = watched == across_ || watched == down_;
    if (header) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
            Place();
        }
        return false;
    }
    // Over a pane the wheel scrolls the grid, and a click leaves the keys with the grid.
    if (event->type() == QEvent::Wheel) {
        QCoreApplication::sendEvent(grid_.viewport(), event);
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        grid_.setFocus(Qt::MouseFocusReason);
    }
    return false;
}

}  // namespace app
