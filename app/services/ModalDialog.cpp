#include "ModalDialog.h"

#include <QApplication>
#include <QDialog>
#include <QWindow>

#include "MLibHelp.h"

namespace app {
namespace {

// A window waits for the modal one when it, or a window it belongs to, is one that the
// modal window belongs to: the main window and its other windows, not the help window.
bool WaitsFor(const QWindow* window, const QWindow& modal) {
    for (const QWindow* w = window; w != nullptr; w = w->parent(QWindow::IncludeTransients)) {
        if (w->isAncestorOf(&modal, QWindow::IncludeTransients)) {
            return true;
        }
    }
    return false;
}

}  // namespace

int ExecModal(QDialog& dialog, QWidget* owner) {
    QWidget* window = dialog.parentWidget() != nullptr ? dialog.parentWidget()->window()
                      : owner != nullptr               ? owner->window()
                                                       : nullptr;
    // Before the dialog's native window is made, which takes the modality it has then.
    dialog.setWindowModality(window != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    dialog.winId();
    if (window != nullptr && dialog.parentWidget() == nullptr) {
        // Still a window of its own, but the window system learns which window it blocks.
        window->winId();
        dialog.windowHandle()->setTransientParent(window->windowHandle());
    }
    // A click on a waiting window can give it the keyboard, which would then go nowhere:
    // the dialog takes it back, as the window manager does for a program-wide modal one.
    const QMetaObject::Connection keyboard = QObject::connect(
        qApp, &QGuiApplication::focusWindowChanged, &dialog, [&dialog](QWindow* focus) {
            if (focus != nullptr && QApplication::activeModalWidget() == &dialog &&
                WaitsFor(focus, *dialog.windowHandle())) {
                dialog.activateWindow();
            }
        });
    const int result = dialog.exec();
    QObject::disconnect(keyboard);
    return result;
}

QWidget* MessageOwner() {
    QWidget* active = QApplication::activeWindow();
    return active != nullptr && active == HelpWindow() ? HelpOwner() : active;
}

}  // namespace app
