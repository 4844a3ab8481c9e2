/*
 * Turns the solved points of one suspension corner into coloured lines, a wheel circle and a
 * legend. DrawCorner picks the parts from the setup and sends them through a CornerPen to a
 * DrawTarget, so the choice of parts does not depend on what draws them. Lines and legend both
 * take their colours from SetupColours, which keeps them in step. The longer DrawView3d runs the
 * whole sequence on a wireframe and picture; the shorter one feeds it the current settings and
 * results and one wireframe kept between calls.
 */
#include "MDisplay3d.h"

#include "MLibMaths.h"
#include "SGetLocn.h"

namespace views {

using namespace engine;

namespace {

// In the same units as the suspension points, since the axes are added to the target beside them
// without scaling.
constexpr double kAxisLength = 1000.0;

// Adds the line between two points of the state.
class CornerPen {
public:
    // Keeps references and copies nothing, so the points and the target must outlive the pen.
    CornerPen(const TPointArray& points, DrawTarget& target) : points_(points), target_(target) {}

    void Line(std::int32_t from, std::int32_t to, Colour colour) const {
        Line(points_(from), points_(to), colour);
    }

    // Takes points that need not belong to the state, such as the mirrored pickup in
    // DrawLateralSpring.
    void Line(const TPoint& from, const TPoint& to, Colour colour) const {
        target_.AddLine(from.X, from.Y, from.Z, to.X, to.Y, to.Z, colour);
    }

    const TPoint& operator()(std::int32_t point) const { return points_(point); }
    DrawTarget& Target() const { return target_; }

private:
    const TPointArray& points_;
    DrawTarget& target_;
};

void DrawVehicleAxes(const CornerPen& pen, const ComponentColours& colours) {
    DrawTarget& target = pen.Target();
    target.AddLine(0, 0, 0, kAxisLength, 0, 0, colours.axes);
    target.AddLabel(kAxisLength, 0, 0, "X");
    target.AddLine(0, 0, 0, 0, kAxisLength, 0, colours.axes);
    target.AddLabel(0, kAxisLength, 0, "Y");
    target.AddLine(0, 0, 0, 0, 0, kAxisLength, colours.axes);
    target.AddLabel(0, 0, kAxisLength, "Z");
}

// Draws the upper wishbone too, as a triangle like the lower one, except for a Macpherson strut,
// where DrawUpright likewise avoids ptUWO.
void DrawLowerWishboneAndTrackrod(const CornerPen& pen, const TSetup& setup,
                                  const ComponentColours& colours) {
    pen.Line(ptLWIF, ptLWO, colours.lowerWishbone);
    pen.Line(ptLWIR, ptLWO, colours.lowerWishbone);
    pen.Line(ptLWIR, ptLWIF, colours.lowerWishbone);
    pen.Line(ptTRI, ptTRO, colours.trackrod);
    if (setup.SpringMechanism != smMacphersonStrut) {
        pen.Line(ptUWIF, ptUWO, colours.upperWishbone);
        pen.Line(ptUWIR, ptUWO, colours.upperWishbone);
        pen.Line(ptUWIR, ptUWIF, colours.upperWishbone);
    }
}

void DrawUpright(const CornerPen& pen, const TSetup& setup, const ComponentColours& colours) {
    // A strut's upright ends at the strut's top mount.
    const std::int32_t top = setup.SpringMechanism == smMacphersonStrut ? ptSAI : ptUWO;
    // The three lines close a triangle between the lower wishbone's outer point, the trackrod's
    // outer point and the top.
    pen.Line(ptLWO, ptTRO, colours.upright);
    pen.Line(top, ptTRO, colours.upright);
    pen.Line(ptLWO, top, colours.upright);
}

void DrawWheel(const CornerPen& pen, const ComponentColours& colours) {
    const TPoint& centre = pen(ptWC);
    const TPoint& axis = pen(ptWSA);
    const TPoint& patch = pen(ptWTCP);
    // The radius is the distance from the wheel centre to ptWTCP, so the circle passes at that
    // distance whatever the wheel's attitude. A centre at (0, 700, 300) and a patch at (0, 700, 0)
    // give 300.
    const double radius = VectorLength(centre.X - patch.X, centre.Y - patch.Y, centre.Z - patch.Z);
    // The axis is handed over as the point ptWSA itself, not as its difference from the centre.
    pen.Target().AddCircle(centre.X, centre.Y, centre.Z, axis.X, axis.Y, axis.Z, radius,
                           colours.stubAxleAndWheel);
    pen.Line(ptWC, ptWTCP, colours.stubAxleAndWheel);
    pen.Line(ptWSA, ptWC, colours.stubAxleAndWheel);
}

void DrawStrutOrSpring(const CornerPen& pen, const TSetup& setup, const ComponentColours& colours) {
    const bool toChassis =
        setup.SpringMechanism == smInboardDirect || setup.SpringMechanism == smMacphersonStrut;
    // The inboard direct spring and the strut end at ptSAI; the two outboard springs end at ptPRI.
    pen.Line(ptPRO, toChassis ? ptSAI : ptPRI, colours.spring);
}

// Joins the wishbone's three corners to ptPRO, on top of the triangle already drawn. It is called
// for the two inboard mechanisms, where the spring or the rod starts at ptPRO and would otherwise
// hang free of the wishbone.
void DrawUpperWishbone(const CornerPen& pen, const ComponentColours& colours) {
    pen.Line(ptUWIF, ptPRO, colours.upperWishbone);
    pen.Line(ptUWIR, ptPRO, colours.upperWishbone);
    pen.Line(ptUWO, ptPRO, colours.upperWishbone);
}

// The rod that drives a rocker, the rocker's triangle of output, input and first pivot
// point, and its pivot axis.
void DrawRodAndRocker(const CornerPen& pen, std::int32_t rodStart, std::int32_t input,
                      std::int32_t output, std::int32_t pivot1, std::int32_t pivot2,
                      const ComponentColours& colours) {
    pen.Line(rodStart, input, colours.pushrod);
    pen.Line(output, input, colours.rocker);
    pen.Line(output, pivot1, colours.rocker);
    pen.Line(pivot1, input, colours.rocker);
    pen.Line(pivot1, pivot2, colours.rocker);
}

void DrawRocker(const CornerPen& pen, const TSetup& setup, const ComponentColours& colours) {
    DrawRodAndRocker(pen, ptPRO, ptPRI, ptR1O, ptR1P1, ptR1P2, colours);
    // The rocker's arm to the lateral centre spring.
    if (HasCentreSpring(setup.ThirdSpringMechanism) &&
        setup.CentreSpringSystem == cssLateralViaRocker) {
        // With the output to input line already drawn, these two close a second triangle. Its tip,
        // ptLCSI, is where DrawLateralSpring starts the spring under the same two conditions.
        pen.Line(ptLCSI, ptR1O, colours.rocker);
        pen.Line(ptLCSI, ptPRI, colours.rocker);
    }
}

void DrawSecondRocker(const CornerPen& pen, const ComponentColours& colours) {
    // The first rocker's output drives the second rocker, so the rod starts at ptR1O. The spring
    // then hangs on the second rocker's output, which is why this mechanism does not call
    // DrawCornerSpring.
    DrawRodAndRocker(pen, ptR1O, ptR2I, ptR2O, ptR2P1, ptR2P2, colours);
    pen.Line(ptR2O, ptSAI, colours.spring);
}

void DrawCornerSpring(const CornerPen& pen, const ComponentColours& colours) {
    pen.Line(ptR1O, ptSAI, colours.spring);
}

void DrawCentreSpring(const CornerPen& pen, const ComponentColours& colours) {
    pen.Line(ptTSI, ptTSO, colours.spring);
}

// The lines from ptTBDLO and ptTBDLO2 meet at ptTSI, the point where DrawCentreSpring also starts,
// so bar and spring join there. A drop link is drawn for ptTBDLO alone, as this picture shows one
// corner.
void DrawTBar(const CornerPen& pen, const ComponentColours& colours) {
    pen.Line(ptTBDLI, ptTBDLO, colours.tBarDropLink);
    pen.Line(ptTBDLO, ptTSI, colours.tBar);
    pen.Line(ptTBDLO2, ptTSI, colours.tBar);
    pen.Line(ptTSI, ptTBP1, colours.tBar);
    pen.Line(ptTBP2, ptTBP1, colours.tBar);
}

// The spring runs across the car to the opposite corner's pickup, this one's mirrored in
// Y = 0: it moves with this corner in axle motion and stays static in single-wheel motion.
void DrawLateralSpring(const CornerPen& pen, const TSuspState& staticState, const TSetup& setup,
                       const ComponentColours& colours) {
    // A copy is mirrored because the pen gives a const reference into the state. In axle motion a
    // pickup at (100, 260, 400) puts the far end at (100, -260, 400); in single-wheel motion with
    // a static Y of 250 the far end stays at -250 while this end moves to 260.
    TPoint mirrored;
    CopyPoint(setup.ChassisMotion == cmAxle ? pen(ptLCSI) : staticState.Points(ptLCSI), mirrored);
    mirrored.Y = -mirrored.Y;
    pen.Line(pen(ptLCSI), mirrored, colours.spring);
}

void DrawARB(const CornerPen& pen, const ComponentColours& colours) {
    pen.Line(ptARP1, ptARP2, colours.antiRollBar);
    // The lever starts at the end of the bar nearer its pivot; the second end on a tie.
    const bool firstNearer =
        PointDistance(pen(ptARP1), pen(ptARI)) < PointDistance(pen(ptARP2), pen(ptARI));
    pen.Line(firstNearer ? ptARP1 : ptARP2, ptARI, colours.antiRollBar);
    pen.Line(ptARI, ptARDL, colours.antiRollBar);
}

void DrawDriveshaft(const CornerPen& pen, const ComponentColours& colours) {
    pen.Line(ptDSI, ptDSO, colours.driveshaft);
}

// Adds what differs between the mechanisms, after the wishbones, upright and wheel. An unlisted
// mechanism adds nothing, and a new one needs its case here to show its spring.
void DrawSpringMechanism(const CornerPen& pen, const TSetup& setup,
                         const ComponentColours& colours) {
    switch (setup.SpringMechanism) {
        case smOutboardToUpright:
        case smOutboardToLowerWishbone:
        case smMacphersonStrut:
            DrawStrutOrSpring(pen, setup, colours);
            break;
        case smInboardDirect:
            DrawStrutOrSpring(pen, setup, colours);
            DrawUpperWishbone(pen, colours);
            break;
        case smInboardViaRocker:
            DrawUpperWishbone(pen, colours);
            DrawRocker(pen, setup, colours);
            DrawCornerSpring(pen, colours);
            break;
        case smPullrodToUpright:
        case smPushrodToUpright:
        case smPullrodToUpperWishbone:
        case smPushrodToLowerWishbone:
            DrawRocker(pen, setup, colours);
            // The test is for tsmCentreSpring itself, not HasCentreSpring, so another third spring
            // mechanism keeps its corner spring even when a centre spring is drawn as well.
            if (setup.ThirdSpringMechanism != tsmCentreSpring) {
                DrawCornerSpring(pen, colours);
            }
            break;
        case smTwoRockersToUpright:
        case smTwoRockersToLowerWishbone:
            DrawRocker(pen, setup, colours);
            DrawSecondRocker(pen, colours);
            break;
        default:
            break;
    }
}

CWireframe& ScreenWireframe() {
    // Built on first use and kept until the program ends, so what it holds carries over from one
    // screen drawing to the next.
    static CWireframe wireframe;
    return wireframe;
}

}  // namespace

ComponentColours SetupColours(std::int32_t arbMechanism) {
    ComponentColours c;
    c.stubAxleAndWheel = Rgb(255, 128, 0);
    c.lowerWishbone = Rgb(0, 0, 255);
    c.trackrod = Rgb(0, 255, 0);
    c.upperWishbone = Rgb(255, 0, 0);
    c.upright = Rgb(255, 255, 255);
    c.rocker = Rgb(255, 0, 255);
    c.pushrod = Rgb(255, 255, 0);
    c.spring = Rgb(0, 255, 255);
    c.antiRollBar = Rgb(175, 128, 255);
    // A T-bar that serves as the anti-roll bar takes that bar's colour, so it matches the "ARB"
    // legend entry; otherwise it shares the yellow of its drop link.
    c.tBar = arbMechanism == arbTBarToRocker ? c.antiRollBar : Rgb(255, 255, 0);
    c.tBarDropLink = Rgb(255, 255, 0);
    c.driveshaft = Rgb(255, 0, 255);
    c.axes = Rgb(150, 150, 150);
    return c;
}

// The static state is used for the far end of the lateral centre spring alone; the other parts
// follow the state being shown.
void DrawCorner(const TSuspState& state, const TSuspState& staticState, const TSetup& setup,
                bool drawAxes, DrawTarget& target) {
    const ComponentColours colours = SetupColours(setup.ARBMechanism);
    const CornerPen pen(state.Points, target);
    if (drawAxes) {
        DrawVehicleAxes(pen, colours);
    }
    DrawLowerWishboneAndTrackrod(pen, setup, colours);
    DrawUpright(pen, setup, colours);
    DrawWheel(pen, colours);
    DrawSpringMechanism(pen, setup, colours);

    if (HasCentreSpring(setup.ThirdSpringMechanism)) {
        if (setup.CentreSpringSystem == cssLongitudinalViaTBar) {
            DrawCentreSpring(pen, colours);
            DrawTBar(pen, colours);
        } else if (setup.CentreSpringSystem == cssLateralViaRocker) {
            DrawLateralSpring(pen, staticState, setup, colours);
        }
    }

    // A T-bar anti-roll bar beside a centre spring through a T-bar draws the T-bar twice.
    if (HasARBDropLink(setup.ARBMechanism)) {
        // This bar and the T-bar exclude each other here, and an ARB mechanism that is neither
        // draws nothing.
        DrawARB(pen, colours);
    } else if (setup.ARBMechanism == arbTBarToRocker) {
        DrawTBar(pen, colours);
    }

    if (setup.DriveShaftExists) {
        DrawDriveshaft(pen, colours);
    }
}

// The entries follow the setup, not the lines drawn, so a condition changed in DrawCorner has to
// be changed here too. Pushrod, drop link and axes have colours but no entry. The order of the
// list is the order in which DrawComponentLegend passes the entries on.
std::vector<LegendEntry> ComponentLegend(const TSetup& setup) {
    const ComponentColours c = SetupColours(setup.ARBMechanism);
    std::vector<LegendEntry> legend{{"Stub Axle & Wheel", c.stubAxleAndWheel},
                                    {"Lower wishbone", c.lowerWishbone},
                                    {"Trackrod", c.trackrod}};
    if (setup.SpringMechanism != smMacphersonStrut) {
        legend.push_back({"Upper wishbone", c.upperWishbone});
    }
    legend.push_back({"Upright", c.upright});
    if (HasRocker(setup.SpringMechanism)) {
        legend.push_back({"Rocker", c.rocker});
    }
    if (setup.ARBMechanism != arbNone) {
        legend.push_back({"ARB", c.antiRollBar});
    }
    legend.push_back({"Spring", c.spring});
    if (HasTBar(setup)) {
        legend.push_back({"TBar", c.tBar});
    }
    if (setup.DriveShaftExists) {
        legend.push_back({"Driveshaft", c.driveshaft});
    }
    return legend;
}

void DrawComponentLegend(const TSetup& setup, CWireframe& wireframe, Picture& picture) {
    // True for the first entry only, which lets DrawLegend tell the start of a new legend from a
    // further line of it.
    bool first = true;
    for (const LegendEntry& entry : ComponentLegend(setup)) {
        wireframe.DrawLegend(picture, entry.text, entry.colour, first);
        first = false;
    }
}

void DrawView3d(const TSuspState& state, const TSuspState& staticState, const TSetup& setup,
                const TViewState& viewState, CWireframe& wireframe, Picture& picture) {
    // The wireframe is set up for this picture before any line is added, and the layout comes
    // after DrawCorner so that it can take in all the lines. The legend follows last.
    wireframe.Init(picture);
    DrawCorner(state, staticState, setup, viewState.DrawAxes, wireframe);
    wireframe.DrawAutoLayout(picture, true, viewState.ThreeDAutoScale);
    DrawComponentLegend(setup, wireframe, picture);
}

void DrawView3d(Picture& picture) {
    const TViewState& view = Settings.ViewState;
    // Rack 1, wheel 1 is passed as the static state whatever position is viewed. When the view is
    // at that position too, both arguments are the same state, and the lateral spring looks alike
    // in either chassis motion.
    DrawView3d(Susp.Rack(view.ViewRackIdx).Wheel(view.ViewWheelIdx), Susp.Rack(1).Wheel(1), Setup,
               view, ScreenWireframe(), picture);
}

}  // namespace views
