#include "GridKeys.h"

namespace app {

KeySelection SelectionOnKey(int key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
        case Qt::Key_Backtab:
            // Shift+Tab arrives as this key with Shift held: a step back, not a stretch.
            return KeySelection::Select;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Tab:
            return modifiers.testFlag(Qt::ShiftModifier) ? KeySelection::Extend
                                                         : KeySelection::Select;
        default:
            return KeySelection::NoMove;
    }
}

}  // namespace app
