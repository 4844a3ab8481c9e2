/*
 * Serves a result table to a Qt table view and decides whether the view keeps its scroll position
 * when the table is replaced. ShowResultGrid drives it: it compares the old and new tables, hands
 * the new one to the model and lays the grid out. The model converts the texts once in SetTable
 * and looks up the styles when the view asks for them, so table_ and texts_ must change together.
 */
#include "ResultGridModel.h"

#include <QBrush>
#include <QColor>
#include <QScrollBar>
#include <QTableView>
#include <utility>

#include "GridClipboard.h"

namespace app {

void ResultGridModel::SetTable(views::ResultTable table) {
    beginResetModel();
    table_ = std::move(table);
    texts_.clear();
    // A negative count would become a huge size once cast to size_t, hence the lower bound of 0 on
    // both factors.
    texts_.reserve(static_cast<std::size_t>(std::max(table_.Rows(), 0)) *
                   static_cast<std::size_t>(std::max(table_.Columns(), 0)));
    for (int r = 0; r < table_.Rows(); ++r) {
        for (int c = 0; c < table_.Columns(); ++c) {
            texts_.push_back(QString::fromStdString(table_.Text(r, c)));
        }
    }
    endResetModel();
}

// A flat table has no children, so a valid parent gets 0 rows; columnCount follows the same rule.
int ResultGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.Rows();
}

int ResultGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.Columns();
}

QVariant ResultGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= table_.Rows() || index.column() >= table_.Columns()) {
        return {};
    }
    const views::CellStyle& style = table_.Style(index.row(), index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // The texts lie row after row, as SetTable stored them: with 5 columns, row 2 and
            // column 3 is entry 2 * 5 + 3 = 13.
            return texts_[static_cast<std::size_t>(index.row()) *
                              static_cast<std::size_t>(table_.Columns()) +
                          static_cast<std::size_t>(index.column())];
        case Qt::FontRole:
            if (style.bold) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::BackgroundRole:
            return QBrush(QColor(QRgb(style.shaded ? views::kShadeColour : views::kWhite)));
        case Qt::TextAlignmentRole:
            switch (style.align) {
                case views::CellAlign::LeftCentre:
                    return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
                case views::CellAlign::CentreCentre:
                    return static_cast<int>(Qt::AlignCenter);
                case views::CellAlign::RightCentre:
                    return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
            }
            return {};
        default:
            return {};
    }
}

Qt::ItemFlags ResultGridModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool ShowsSameView(const views::ResultTable& shown, const views::ResultTable& next) {
    // The row tests also protect the loop below, which reads every heading row from both tables.
    if (shown.Columns() != next.Columns() || shown.FixedRows() != next.FixedRows() ||
        shown.FixedColumns() != next.FixedColumns() || shown.Rows() < shown.FixedRows() ||
        next.Rows() < next.FixedRows()) {
        return false;
    }
    for (int r = 0; r < next.FixedRows(); ++r) {
        for (int c = 0; c < next.Columns(); ++c) {
            if (shown.Text(r, c) != next.Text(r, c)) {
                return false;
            }
        }
    }
    return true;
}

void ShowResultGrid(QTableView& grid, ResultGridModel& model, const views::ResultTable& table) {
    if (grid.model() != &model) {
        grid.setModel(&model);
    }
    // Must be asked before SetTable, which overwrites the table being compared against.
    const bool sameView = ShowsSameView(model.Table(), table);
    GridReset(grid);
    model.SetTable(table);
    LayOutGrid(grid, table);
    if (!sameView) {
        grid.horizontalScrollBar()->setValue(0);
        grid.verticalScrollBar()->setValue(0);
    }
}

}  // namespace app
