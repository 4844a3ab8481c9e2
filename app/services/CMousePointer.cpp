#include "CMousePointer.h"

#include <QCursor>
#include <QGuiApplication>

#include "MServices.h"

namespace app {
namespace {

QCursor CursorOf(int pointer) {
    return QCursor(pointer == kPointerHourglass ? Qt::WaitCursor : Qt::ArrowCursor);
}

}  // namespace

void CMousePointer::SetPointer(int newPointer) {
    if (NoGui()) {
        return;
    }
    // The first call keeps what the screen showed; later ones change the shape only.
    if (!saved_) {
        QGuiApplication::setOverrideCursor(CursorOf(newPointer));
        saved_ = true;
    } else {
        QGuiApplication::changeOverrideCursor(CursorOf(newPointer));
    }
}

CMousePointer::~CMousePointer() {
    if (saved_) {
        QGuiApplication::restoreOverrideCursor();
    }
}

}  // namespace app
