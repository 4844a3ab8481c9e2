// Modal dialogs block the window they belong to and that window's family, the main window
// with its other windows, and leave the help window, a window of no family, usable beside
// them.
#pragma once

class QDialog;
class QWidget;

namespace app {

// Runs the dialog modally to its parent window or, for a dialog shown without a parent, to
// `owner`'s window, and returns its result. Only a dialog that belongs to no window at all
// is modal to the whole program.
int ExecModal(QDialog& dialog, QWidget* owner = nullptr);

// The window a message box belongs to: the active window, but for the help window the
// window that owns it, so that a message always blocks the program's own windows.
QWidget* MessageOwner();

}  // namespace app
