/*
 * Carries a window's geometry between Qt's pixels and the twip placements stored under its object
 * name. Restoring takes the window's current geometry as its design, so the name and the built
 * size must be set before it runs.
 */
#include "MLibGUI.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace app {
namespace {

FormPlacement PlacementOf(const QRect& inner) {
    return {PixelsToTwips(inner.x()), PixelsToTwips(inner.y()), PixelsToTwips(inner.width()),
            PixelsToTwips(inner.height())};
}

}  // namespace

void RestoreFormPosition(QWidget& window, int defaultWidth, int defaultHeight) {
    const FormPlacement design = PlacementOf(window.geometry());
    // Used when Qt reports no screen, so that centring still has a size to work from.
    QRect screen(0, 0, 1024, 768);
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        screen = primary->geometry();
    }
    const FormPlacement placement =
        RestoredPlacement(window.objectName().toStdString(), design, PixelsToTwips(screen.width()),
                          PixelsToTwips(screen.height()), defaultWidth, defaultHeight);
    window.setGeometry(TwipsToPixels(placement.left), TwipsToPixels(placement.top),
                       TwipsToPixels(placement.width), TwipsToPixels(placement.height));
}

void SaveFormPosition(const QWidget& window, bool saveSize) {
    SavePlacement(window.objectName().toStdString(), PlacementOf(window.geometry()), saveSize,
                  window.isMaximized() || window.isMinimized());
}

}  // namespace app
