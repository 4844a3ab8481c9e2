// Where a grid's selection goes when a key moves its current cell: along with it, so that
// the highlighted cell is always the one that typing edits, whether Ctrl makes the key go
// further or not; with Shift it stretches from where it began to the new current cell.
#pragma once

#include <Qt>

namespace app {

enum class KeySelection {
    NoMove,  // the key moves no cell: the grid's own handling stands
    Select,  // the new current cell alone
    Extend,  // from where the selection began to the new current cell
};

KeySelection SelectionOnKey(int key, Qt::KeyboardModifiers modifiers);

}  // namespace app
