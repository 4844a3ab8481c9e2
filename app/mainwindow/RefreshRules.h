// The decisions of the main window's refresh, apart from any widget: whether to
// calculate, which view and position to show when the results are or are not valid,
// which result panes a view needs, and where the panes go in the window (twips).
#pragma once

#include <cstdint>
#include <functional>

#include "SGlobals.h"

namespace app {

// Runs the calculation when the data is valid and not yet calculated, then brings the
// view state in step with the results: a first view after a calculation, one beep and
// no view when the results are not valid, and the shown position inside the sweep
// (the static position when asked for, or in place of an index that is 0 or beyond).
void RefreshViewState(const engine::TSetup& setup, engine::TViewState& view, bool showStaticIndices,
                      const std::function<void()>& calculate, const std::function<void()>& beep);

enum class PictureColours { Unchanged, BlackOnWhite, WhiteOnBlack };

struct PaneVisibility {
    bool strip = false;
    bool grid = false;
    bool chart = false;
    bool picture = false;
    PictureColours colours = PictureColours::Unchanged;
};

PaneVisibility PanesForView(std::int32_t viewType);

struct PaneRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct PaneLayout {
    PaneRect strip;  // only left and top are placed; the strip keeps its size
    PaneRect panes;  // grid, chart and picture share it
};

// The panes below the toolbar and the selector strip, 100 twips from the edges; a
// size that would be 0 or less becomes 10.
PaneLayout LayOutPanes(int innerWidth, int innerHeight, int toolbarHeight, int stripHeight);

}  // namespace app
