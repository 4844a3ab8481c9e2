// Window positions on real windows: the rules of FormPlacement applied to a window's
// geometry on its screen. The window's inner geometry is both saved and restored, so a
// window keeps its size from run to run.
#pragma once

#include "FormPlacement.h"

class QWidget;

namespace app {

// The window's object name is its section. Dialogs pass -1 for both sizes so that
// their design size stays.
void RestoreFormPosition(QWidget& window, int defaultWidth, int defaultHeight);
void SaveFormPosition(const QWidget& window, bool saveSize);

}  // namespace app
