// Which keys take a grid's selection along with its current cell, and which stretch it.
#include <gtest/gtest.h>

#include "GridKeys.h"

namespace {

using app::KeySelection;

// An input pair and the expected answer; the name only goes into the failure message, since one
// loop runs the whole table.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    KeySelection selection;
};

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
const Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// Shift decides between Select and Extend, with one exception: Qt reports Shift+Tab as Key_Backtab
// with Shift still set, and that must give Select. Ctrl and the keypad flag change nothing, so the
// modifiers can't be compared for equality: Shift+Left on the keypad carries two flags and still
// extends. Space and Enter count as NoMove, with the digits and Ctrl+C.
const KeyCase kKeys[] = {
    {"Down", Qt::Key_Down, kNone, KeySelection::Select},
    {"Left", Qt::Key_Left, kNone, KeySelection::Select},
    {"Home", Qt::Key_Home, kNone, KeySelection::Select},
    {"Page Down", Qt::Key_PageDown, kNone, KeySelection::Select},
    {"Tab", Qt::Key_Tab, kNone, KeySelection::Select},
    {"Ctrl+Home", Qt::Key_Home, kCtrl, KeySelection::Select},
    {"Ctrl+End", Qt::Key_End, kCtrl, KeySelection::Select},
    {"Ctrl+Page Up", Qt::Key_PageUp, kCtrl, KeySelection::Select},
    {"Ctrl+Right", Qt::Key_Right, kCtrl, KeySelection::Select},
    {"Up on the keypad", Qt::Key_Up, Qt::KeypadModifier, KeySelection::Select},
    {"Shift+Tab", Qt::Key_Backtab, kShift, KeySelection::Select},
    {"Shift+Down", Qt::Key_Down, kShift, KeySelection::Extend},
    {"Shift+Page Up", Qt::Key_PageUp, kShift, KeySelection::Extend},
    {"Ctrl+Shift+End", Qt::Key_End, kCtrlShift, KeySelection::Extend},
    {"Shift+Left on the keypad", Qt::Key_Left, kShift | Qt::KeypadModifier, KeySelection::Extend},
    {"a digit typed", Qt::Key_7, kNone, KeySelection::NoMove},
    {"Space", Qt::Key_Space, kNone, KeySelection::NoMove},
    {"Ctrl+Space", Qt::Key_Space, kCtrl, KeySelection::NoMove},
    {"Ctrl+C", Qt::Key_C, kCtrl, KeySelection::NoMove},
    {"Enter", Qt::Key_Return, kNone, KeySelection::NoMove},
};

TEST(SelectionOnKey, MovesWithEveryKeyThatMovesTheCellAndStretchesWithShift) {
    for (const KeyCase& test : kKeys) {
        // EXPECT rather than ASSERT, so a wrong key doesn't hide the results of the keys after it.
        EXPECT_EQ(app::SelectionOnKey(test.key, test.modifiers), test.selection) << test.name;
    }
}

}  // namespace
