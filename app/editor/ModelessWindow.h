// The unload of a modeless window that is loaded once: its position saved, the program's
// pointer to it cleared, hidden at once and deleted when the events have run.
#pragma once

#include <QWidget>

#include "MLibGUI.h"

namespace app {

template <typename Window>
void UnloadModeless(Window& window, Window*& instance, bool& unloaded) {
    if (unloaded) {
        return;
    }
    unloaded = true;
    SaveFormPosition(window, false);
    if (instance == &window) {
        instance = nullptr;
    }
    window.hide();
    window.deleteLater();
}

}  // namespace app
