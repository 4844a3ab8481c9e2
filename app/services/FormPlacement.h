// Window positions in the settings store, one section per window named after it, in
// twips (a pixel is 15 twips), apart from any widget: what a window restores from the
// store, what it stores back, and what its pixel geometry keeps of a place in between.
#pragma once

#include <string>

namespace app {

inline constexpr int kTwipsPerPixel = 15;

// The main window: its section, its size as it is built (pixels), and its size on a
// first run (twips).
inline constexpr const char* kMainWindowSection = "frmMain";
inline constexpr int kMainWindowBuiltWidth = 640;
inline constexpr int kMainWindowBuiltHeight = 480;
inline constexpr int kMainWindowDefaultWidth = 8000;
inline constexpr int kMainWindowDefaultHeight = 6000;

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

// A window's geometry is whole pixels: twips go to the nearest pixel (halves to even)
// and come back as whole multiples of 15.
int TwipsToPixels(float twips);
float PixelsToTwips(int pixels);

// What a window placed at `placement` holds when asked for its place again.
FormPlacement PixelRoundTrip(const FormPlacement& placement);

}  // namespace app
