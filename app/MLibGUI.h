// Window positions in the settings store, one section per window named after it, in
// twips (a pixel is 15 twips). The window's inner geometry is both saved and restored,
// so a window keeps its size from run to run.
#pragma once

#include <string>

class QWidget;

namespace app {

inline constexpr int kTwipsPerPixel = 15;

struct FormPlacement {
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// The stored place of a window whose design placement is given: centred on the screen
// by default, never above or left of the screen's corner; the stored size (or the
// default size) applies only when it is above 0. A stored value that is no number, not
// finite or far beyond any screen is taken as absent.
FormPlacement RestoredPlacement(const std::string& section, const FormPlacement& design,
                                float screenWidth, float screenHeight, int defaultWidth,
                                int defaultHeight);

// Stores the place, and the size when asked ("0" otherwise). A maximised or minimised
// window stores nothing.
void SavePlacement(const std::string& section, const FormPlacement& placement, bool saveSize,
                   bool maximisedOrMinimised);

// The same on a window, whose object name is its section. Dialogs pass -1 for both
// sizes so that their design size stays.
void RestoreFormPosition(QWidget& window, int defaultWidth, int defaultHeight);
void SaveFormPosition(const QWidget& window, bool saveSize);

}  // namespace app
