// A grid, a plain table view or one that holds its own items, whose selection follows the
// keys that move its current cell (GridKeys.h). Left to itself, a table view moves the
// current cell for Ctrl+Home, Ctrl+End and the other Ctrl keys but leaves the highlight
// behind, and typing then edits a cell the user cannot see is chosen.
#pragma once

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>

#include "GridKeys.h"

namespace app {

template <class View>
class KeySelectingGrid final : public View {
public:
    using View::View;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        // Only the grids' mode, where a click takes one cell and Shift or Ctrl add to it.
        if (event == nullptr || event->type() != QEvent::KeyPress ||
            this->selectionMode() != QAbstractItemView::ExtendedSelection) {
            return View::selectionCommand(index, event);
        }
        const auto& key = static_cast<const QKeyEvent&>(*event);
        switch (SelectionOnKey(key.key(), key.modifiers())) {
            case KeySelection::Select:
                return QItemSelectionModel::ClearAndSelect | Behaviour();
            case KeySelection::Extend:
                return QItemSelectionModel::SelectCurrent | Behaviour();
            case KeySelection::NoMove:
                break;
        }
        return View::selectionCommand(index, event);
    }

private:
    QItemSelectionModel::SelectionFlags Behaviour() const {
        switch (this->selectionBehavior()) {
            case QAbstractItemView::SelectRows:
                return QItemSelectionModel::Rows;
            case QAbstractItemView::SelectColumns:
                return QItemSelectionModel::Columns;
            case QAbstractItemView::SelectItems:
                break;
        }
        return QItemSelectionModel::NoUpdate;
    }
};

}  // namespace app
