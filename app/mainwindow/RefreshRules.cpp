/*
 * Settles the view state against the setup's flags, then works out panes and positions from plain
 * numbers. RefreshViewState has to come before PanesForView in a refresh, because it may change
 * the view type that decides the panes. Nothing is kept between calls; calculating and beeping are
 * left to the functions the caller passes in.
 */
#include "RefreshRules.h"

namespace app {

using namespace engine;

void RefreshViewState(const TSetup& setup, TViewState& view, bool showStaticIndices,
                      const std::function<void()>& calculate, const std::function<void()>& beep) {
    // The setup is const here, but calculate may change the object it refers to, so the tests
    // below read its flags again after the call.
    if (!setup.Calculated && setup.DataValid) {
        calculate();
        // Set whether or not the calculation succeeded; taken back below when it failed.
        if (view.ViewType == vtNone) {
            view.ViewType = vtBumpDroopCoordinates;
        }
    }
    // Invalid data alone gives no beep; only the next test looks at DataValid as well.
    if ((!setup.GeometryValid || !setup.Calculated) && view.ViewType != vtNone) {
        beep();
    }
    if (!(setup.DataValid && setup.GeometryValid && setup.Calculated)) {
        view.ViewType = vtNone;
    }

    if (showStaticIndices) {
        view.ViewWheelIdx = setup.StaticWheelIdx;
        view.ViewRackIdx = setup.StaticRackIdx;
        return;
    }
    // With 5 wheel points the indices 1 to 6 are kept, while 7 and 0 become the static index.
    if (view.ViewWheelIdx > setup.NumWheelPoints + 1 || view.ViewWheelIdx == 0) {
        view.ViewWheelIdx = setup.StaticWheelIdx;
    }
    if (view.ViewRackIdx > setup.NumRackPoints + 1 || view.ViewRackIdx == 0) {
        view.ViewRackIdx = setup.StaticRackIdx;
    }
}

PaneVisibility PanesForView(std::int32_t viewType) {
    PaneVisibility panes;
    if (IsChannelTableView(viewType)) {
        panes.strip = true;
        panes.grid = true;
        return panes;
    }
    switch (viewType) {
        case vtBumpDroopCoordinates:
        case vtLinkLoads:
        case vtQuadraticCoefficients:
            panes.strip = true;
            panes.grid = true;
            break;
        case vtLinkLengths:
            panes.grid = true;
            break;
        case vtDynamicsReport:
            panes.picture = true;
            panes.colours = PictureColours::BlackOnWhite;
            break;
        case vtPlot:
            panes.strip = true;
            panes.chart = true;
            break;
        case vt3dView:
            panes.strip = true;
            panes.picture = true;
            panes.colours = PictureColours::WhiteOnBlack;
            break;
        default:
            break;
    }
    return panes;
}

// An inner size of 8000 by 6000, a toolbar of 400 and a strip of 500 put the strip at 500 and the
// panes at 1000, 7800 wide and 4900 high.
PaneLayout LayOutPanes(int innerWidth, int innerHeight, int toolbarHeight, int stripHeight) {
    PaneLayout layout;
    const int top = toolbarHeight + 100;
    layout.strip.left = 100;
    layout.strip.top = top;
    const int paneTop = top + stripHeight;
    const int width = innerWidth - 200;
    const int height = innerHeight - paneTop - 100;
    layout.panes = {100, paneTop, width > 0 ? width : 10, height > 0 ? height : 10};
    return layout;
}

}  // namespace app
