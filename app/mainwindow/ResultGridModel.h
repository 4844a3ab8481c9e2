// The main window's result grid: a table model over a result table, shown in a table
// view. The cells' texts, bold, shading and alignment are read from the table as the
// view paints them; nothing is built per cell when a table is shown.
#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QString>
#include <vector>

#include "ResultTable.h"

class QTableView;

namespace app {

class ResultGridModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces the shown table.
    void SetTable(views::ResultTable table);
    const views::ResultTable& Table() const { return table_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    views::ResultTable table_;
    std::vector<QString> texts_;  // by row, then column
};

// Whether the next table is the shown view again, stepped to another state or position:
// the same columns under the same heading rows. Another view opens at its first data row
// and column; the same view keeps the place it was scrolled to.
bool ShowsSameView(const views::ResultTable& shown, const views::ResultTable& next);

// Shows a result table in the view through its model after GridReset: texts, fixed cells,
// bold and shaded cells, alignment, merged headings, column widths and the first row's
// height, as FillGrid shows them in a table widget. The result grid is never editable.
// Another view than the one shown is scrolled to its first data row and column.
void ShowResultGrid(QTableView& grid, ResultGridModel& model, const views::ResultTable& table);

}  // namespace app
