// The 3-D view of the corner: the lines of one solved state, component by component in
// a fixed order, on a drawing target (the screen wireframe or the DXF writer), and the
// legend of the components drawn, in their colours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CWireframe.h"
#include "DrawTarget.h"
#include "Picture.h"
#include "SGlobals.h"

namespace views {

struct ComponentColours {
    Colour stubAxleAndWheel = 0;
    Colour lowerWishbone = 0;
    Colour trackrod = 0;
    Colour upperWishbone = 0;
    Colour upright = 0;
    Colour rocker = 0;
    Colour pushrod = 0;
    Colour spring = 0;
    Colour antiRollBar = 0;
    Colour tBar = 0;
    Colour tBarDropLink = 0;
    Colour driveshaft = 0;
    Colour axes = 0;
};

// The colours of the components; the T-bar takes the anti-roll bar's colour when it is
// the anti-roll bar.
ComponentColours SetupColours(std::int32_t arbMechanism);

// Every line of the corner in drawing order, and with drawAxes the vehicle axes first
// with their labels. The lateral centre spring ends at the mirror of the static pickup
// in single-wheel motion. Errors of the target reach the caller.
void DrawCorner(const engine::TSuspState& state, const engine::TSuspState& staticState,
                const engine::TSetup& setup, bool drawAxes, DrawTarget& target);

struct LegendEntry {
    std::string text;
    Colour colour = 0;
};

// The legend of the components of the layout, in order.
std::vector<LegendEntry> ComponentLegend(const engine::TSetup& setup);

// The legend of the layout printed on the picture, entry by entry.
void DrawComponentLegend(const engine::TSetup& setup, CWireframe& wireframe, Picture& picture);

// The screen drawing with a given wireframe: Init, the corner, the four-view layout and
// the legend.
void DrawView3d(const engine::TSuspState& state, const engine::TSuspState& staticState,
                const engine::TSetup& setup, const engine::TViewState& viewState,
                CWireframe& wireframe, Picture& picture);

// View 15 on the picture: the state of the view state's rack and wheel index, drawn with
// the one wireframe that the program keeps, so that its layout memory lasts from one
// redraw to the next.
void DrawView3d(Picture& picture);

}  // namespace views
