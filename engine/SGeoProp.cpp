/*
 * Turns the solved points of a suspension state into angles, offsets, swing arms, anti-effect
 * ratios and driveshaft angles. CalculateStateProperties works on one state: the wishbone step
 * writes the view centres into the state's Points and the half track into its channels, and the
 * percentage step reads both back, so their order is fixed. CalculateRowProperties comes after
 * that for a whole rack row, because it compares states with each other. The small line functions
 * at the top hold no state, while the later steps read the globals Setup and Vehicle and report
 * through GeometryValid, a message and a false return.
 */
#include "SGeoProp.h"

#include <cmath>

#include "AngleFactors.h"
#include "CheckedMath.h"
#include "MLibCoordGeom.h"
#include "MLibMaths.h"
#include "MotionRatios.h"
#include "RowWorkers.h"
#include "SGetLocn.h"
#include "SLinkLds.h"
#include "WheelRates.h"

namespace engine {

namespace {

constexpr double kVertical = 1e-5;
constexpr double kParallel = 1e-6;
// Serves as a length limit in three places: the run of the side angle, the run of the front angle
// and the divisor of DistanceRatio.
constexpr double kCoincident = 1e-6;

// The markers are whole numbers so that a ChannelValue holding one answers false to IsDouble and
// is not scaled like a measured value. This one also stands in as a coordinate of a view centre at
// infinity.
constexpr std::int32_t kParallelMarker = 999999;
constexpr std::int32_t kSideAngleUndefined = -99;
constexpr std::int32_t kFrontUndefined = -9999;
constexpr double kClamp = 9999.0;

// The arcsine of a ratio that is first rounded to single precision, in degrees.
double SingleRatioAngle(double ratio) {
    // A ratio that rounding has pushed just above 1, such as 1.00000001, becomes exactly 1 here
    // and stays within the arcsine's range.
    const float single = static_cast<float>(ratio);
    return halvo::Checked(ArcSin(single) * halvo::kPropertyRadToDeg);
}

// The side-view angle of the line from a point to the side-view centre.
ChannelValue SideAngle(double dx, double dz, bool parallel, double m2) {
    if (std::fabs(dx) < kCoincident) {
        return ChannelValue(kSideAngleUndefined);
    }
    // With parallel traces the centre sits at a marker coordinate, so the angle is taken from the
    // lower trace's slope and not from that point.
    if (parallel) {
        return ChannelValue(halvo::Checked(m2 * halvo::kPropertyRadToDeg));
    }
    return ChannelValue(halvo::Checked(std::atan(halvo::Div(dz, dx)) * halvo::kPropertyRadToDeg));
}

}  // namespace

double LineAngleAndQuadrant(bool useZ, const TPoint& p1, const TPoint& p2, std::int32_t& quadrant) {
    const double dx = p2.X - p1.X;
    const double d2 = useZ ? p2.Z - p1.Z : p2.Y - p1.Y;
    if (std::fabs(dx) < kVertical) {
        // Two coincident points also arrive here; with d2 = 0 they give 90 and quadrant 1.
        if (d2 < 0.0) {
            quadrant = 3;
            return 270.0;
        }
        quadrant = 1;
        return 90.0;
    }
    // The absolute slope gives an angle from 0 to 90, which the branches below mirror into the
    // right quadrant: dx = -1, d2 = 1 gives a = 45 and returns 135.
    const double a = std::atan(std::fabs(halvo::Div(d2, dx))) * halvo::kPropertyRadToDeg;
    if (dx > 0.0 && d2 >= 0.0) {
        quadrant = 1;
        return a;
    }
    if (dx < 0.0 && d2 >= 0.0) {
        quadrant = 2;
        return 180.0 - a;
    }
    if (dx < 0.0) {
        quadrant = 3;
        return 180.0 + a;
    }
    // Only dx > 0 with d2 < 0 is left: dx = 1, d2 = -1 returns 315.
    quadrant = 4;
    return 360.0 - a;
}

double AckermannPercentage(double d1, double d2, double wheelbase, double halfTrack) {
    // The tangent of a zero steer angle would be the divisor below.
    if (halvo::ExactlyEqual(d1, 0.0)) {
        return 0.0;
    }
    const double w = wheelbase;
    const double t = halfTrack;
    // r runs from the turn centre to the vehicle's centre plane, and r - t on to the other wheel.
    // With w = 3000, t = 750 and d1 = 10, r is about 16264 and the ideal angle about 10.94, so d2
    // = 10.5 gives 0.5 / 0.94, about 0.53.
    const double r = halvo::Div(w, std::tan(halvo::Checked(d1 * halvo::kPropertyDegToRad))) - t;
    const double ideal = halvo::Div(std::atan(halvo::Div(w, r - t)), halvo::kPropertyDegToRad);
    return halvo::Div(d2 - d1, ideal - d1);
}

// Each plane is reduced to its height at the contact patch. Through that height runs one trace per
// view, with slope m1 or m2 from the side and m3 or m4 from the front, and each centre is where
// the two traces of a view cross.
ViewLines IntersectViewLines(double m1, double m2, double m3, double m4, const TPoint& a,
                             const TPoint& b, const TPoint& u0, const TPoint& l0,
                             bool frontSuspension) {
    ViewLines v;
    TPoint& frontCentre = v.frontCentre;
    TPoint& sideCentre = v.sideCentre;
    TPoint& lowerAtA = v.lowerAtA;
    TPoint& upperAtA = v.upperAtA;
    ChannelValue& sideLengthA = v.sideLengthA;
    ChannelValue& sideLengthB = v.sideLengthB;
    ChannelValue& frontLength = v.frontLength;
    ChannelValue& sideAngleA = v.sideAngleA;
    ChannelValue& sideAngleB = v.sideAngleB;
    ChannelValue& frontAngle = v.frontAngle;
    ChannelValue& centrePlaneHeight = v.centrePlaneHeight;
    const double ax = a.X;
    const double ay = a.Y;
    const double az = a.Z;
    const double by = b.Y;
    const double bz = b.Z;
    const double u0y = u0.Y;
    const double u0z = u0.Z;
    const double l0y = l0.Y;
    const double l0z = l0.Z;

    // The heights of the two planes above the contact patch.
    upperAtA.X = ax;
    upperAtA.Y = ay;
    // Only the Y offset from u0 enters, and likewise from l0 below, so both points need to lie at
    // the X of the patch.
    upperAtA.Z = u0z + m3 * (ay - u0y);
    lowerAtA.X = ax;
    lowerAtA.Y = ay;
    lowerAtA.Z = l0z + m4 * (ay - l0y);

    // Side view: the two plane traces in the X-Z plane through the contact patch.
    const double c1 = upperAtA.Z - m1 * upperAtA.X;
    const double c2 = lowerAtA.Z - m2 * lowerAtA.X;
    const bool sideParallel = std::fabs(m1 - m2) < kParallel;
    if (sideParallel) {
        // Intended asymmetry: equal slopes take the negative marker.
        sideCentre.X = m1 < m2 ? kParallelMarker : -kParallelMarker;
    } else {
        // Solves m1 x + c1 = m2 x + c2. Slopes 0.1 and -0.05 with c1 = 400 and c2 = 150 give x =
        // -250 / 0.15, about -1667, and a height of about 233 on both traces.
        sideCentre.X = halvo::Div(c2 - c1, m1 - m2);
    }
    sideCentre.Z = m1 * sideCentre.X + c1;

    // The centre borrows the Y of the point it is measured from, so each length lies purely in the
    // side view. It keeps the wheel centre's Y afterwards, and that is what the caller stores.
    sideCentre.Y = ay;
    if (sideParallel) {
        sideLengthA = kParallelMarker;
    } else {
        sideLengthA = PointDistance(a, sideCentre);
    }
    sideCentre.Y = by;
    if (sideParallel) {
        sideLengthB = kParallelMarker;
    } else {
        sideLengthB = PointDistance(b, sideCentre);
    }

    // Side-view angles, both measured horizontally from the contact patch.
    const double dx = frontSuspension ? sideCentre.X - ax : ax - sideCentre.X;
    sideAngleA = SideAngle(dx, sideCentre.Z - az, sideParallel, m2);
    sideAngleB = SideAngle(dx, sideCentre.Z - bz, sideParallel, m2);

    // Front view: the traces in the Y-Z plane.
    const double e1 = upperAtA.Z - m3 * upperAtA.Y;
    const double e2 = lowerAtA.Z - m4 * lowerAtA.Y;
    if (std::fabs(m3 - m4) < kParallel) {
        // Equal slopes take the positive marker here, the opposite of the side view.
        frontCentre.Y = m3 <= m4 ? kParallelMarker : -kParallelMarker;
    } else {
        frontCentre.Y = halvo::Div(e2 - e1, m3 - m4);
    }
    frontCentre.Z = m3 * frontCentre.Y + e1;
    frontCentre.X = ax;
    // For parallel traces this is the measured distance to the marker point, not the whole-number
    // marker that the side lengths receive.
    frontLength = PointDistance(a, frontCentre);

    const double dy = ay - frontCentre.Y;
    const double dz = frontCentre.Z - az;
    // A centre straight above or below the patch has no slope to it. The two values that need the
    // slope get markers, and the rest of v is already filled in.
    if (std::fabs(dy) < kCoincident) {
        frontAngle = kFrontUndefined;
        centrePlaneHeight = kFrontUndefined;
        return v;
    }
    frontAngle = halvo::Checked(std::atan(halvo::Div(dz, dy)) * halvo::kPropertyRadToDeg);
    // Follows the line from the front-view centre through the patch to Y = 0. A patch at Y = 750,
    // Z = 0 and a centre at Y = -2250, Z = 200 give 200 / 3000 * 750 = 50.
    centrePlaneHeight = halvo::Checked(halvo::Div(dz, dy) * ay + az);
    return v;
}

double DistanceRatio(const TPoint& p0, const TPoint& p1, const TPoint& p2, const TPoint& p3) {
    const double distance = PointDistance(p0, p1);
    if (distance < kCoincident) {
        return 0.0;
    }
    return halvo::Div(p2.Z - p3.Z, distance);
}

// The ratio is a sine, rise over true length, so the result is positive when p1 is the higher
// point: a rise of 10 over 100 gives about 5.74. The points must not coincide, as their distance
// is the divisor.
double LineInclinationAngle(const TPoint& p0, const TPoint& p1) {
    return SingleRatioAngle(halvo::Div(p1.Z - p0.Z, PointDistance(p0, p1)));
}

// Measured from the vertical and unchanged when the points are swapped. The two heights must
// differ.
double LineAngleDegrees(const TPoint& p0, const TPoint& p1) {
    return halvo::Checked(std::atan(halvo::Div(p0.X - p1.X, p0.Z - p1.Z)) *
                          halvo::kPropertyRadToDeg);
}

// Writes the line as X = k Z + c, which suits steep lines but needs p1 and p2 at different
// heights. Through X = 10, Z = 400 and X = -10, Z = 200, k is 0.1 and c is -30, so a point at the
// origin gives -30.
double LineOffsetXZ(const TPoint& p0, const TPoint& p1, const TPoint& p2) {
    const double k = halvo::Div(p1.X - p2.X, p1.Z - p2.Z);
    const double c = p1.X - k * p1.Z;
    return halvo::Checked(k * p0.Z + c - p0.X);
}

// The minus sign makes the angle positive when the upper point has the smaller Y: Y = 700 at Z =
// 400 over Y = 740 at Z = 200 gives about 11.3.
double LineAngleDegreesNegated(const TPoint& p0, const TPoint& p1) {
    return halvo::Checked(std::atan(halvo::Div(p0.Y - p1.Y, p0.Z - p1.Z)) *
                          -halvo::kPropertyRadToDeg);
}

double LineOffsetYZ(const TPoint& p0, const TPoint& p1, const TPoint& p2) {
    const double k = halvo::Div(p1.Y - p2.Y, p1.Z - p2.Z);
    const double c = p1.Y - k * p1.Z;
    return halvo::Checked(p0.Y - (k * p0.Z + c));
}

ClampedPoint2d RollCentreClamped(double d1, double d2, double d3, double d4, double d5, double d6) {
    double xi = 0.0;
    double yi = 0.0;
    // d1 is passed as a distance on the negative side, and both lines end on x = 0. Mirrored input
    // (d1 = d3, d2 = d4, d5 = d6) therefore crosses at x = 0, y = d5.
    IntersectLines2d(-d1, d2, 0.0, d5, d3, d4, 0.0, d6, xi, yi);
    // Nearly parallel lines can cross very far out; a crossing at 25000 is returned as 9999.
    auto clamp = [](double value) {
        if (value >= kClamp) {
            return kClamp;
        }
        if (value < -kClamp) {
            return -kClamp;
        }
        return value;
    };
    ClampedPoint2d point;
    point.y = clamp(yi);
    point.x = clamp(xi);
    return point;
}

double LineDeclinationAngle(const TPoint& p0, const TPoint& p1) {
    const double dx = p1.X - p0.X;
    const double dy = p1.Y - p0.Y;
    // Height is left out, so a tilt of the line does not alter its plan angle. With dx = 5 and dy
    // = 100 the result is about 2.86. Points that differ only in Z have no plan length to divide
    // by.
    const double planLength = halvo::Pow(halvo::Checked(dy * dy + dx * dx), 0.5);
    return SingleRatioAngle(halvo::Div(dx, planLength));
}

// ---------------------------------------------------------------------------------------
// The property pass

namespace {

constexpr double kFlatAngle = 1e-12;
constexpr double kShortBase = 1.0;
constexpr std::int32_t kPercentUndefined = -999;
constexpr double kDriveshaftMinOutboard = 1.0;
// Compared with a squared length, not with an angle.
constexpr double kDriveshaftAngleMin = 1e-6;

// A wishbone angle in degrees; a flat wishbone is the whole number 0.
ChannelValue WishboneAngle(double gradient) {
    const double angle = std::atan(gradient) * halvo::kPropertyRadToDeg;
    // Rounding noise around a level plane becomes a clean 0. A whole number in these channels is
    // thus a real angle, not a marker.
    if (std::fabs(angle) < kFlatAngle) {
        return ChannelValue(std::int32_t{0});
    }
    return ChannelValue(angle);
}

// The slope of a line from the patch or the wheel centre to a view centre, against the
// slope of the line to the centre of gravity; the marker when either is undefined.
ChannelValue SlopeRatio(double rise, double run, double cgSlope) {
    // Only an exact zero yields the marker; a tiny run still gives a very large ratio. Callers
    // test IsDouble before scaling, so that -999 stays intact.
    if (halvo::ExactlyEqual(run, 0.0) || halvo::ExactlyEqual(cgSlope, 0.0)) {
        return ChannelValue(kPercentUndefined);
    }
    return ChannelValue(halvo::Div(halvo::Div(rise, run), cgSlope));
}

// The gradients of a wishbone's plane; false when its three points lie on a line.
bool WishbonePlane(const TPointArray& p, EPoint rear, EPoint front, EPoint outer, double& dzdx,
                   double& dzdy) {
    // The underlying test is on the area of the triangle in plan view, so a vertical plane is
    // reported as undefined too.
    return PlaneGradientsThroughPoints(p(rear).X, p(rear).Y, p(rear).Z, p(front).X, p(front).Y,
                                       p(front).Z, p(outer).X, p(outer).Y, p(outer).Z, dzdx, dzdy);
}

}  // namespace

// A failing step ends the pass at once, and the channels written by earlier steps keep their new
// values.
bool CalculateStateProperties(TSuspState& state, const DeltaBlocks& deltas,
                              const TSuspState& rowReference, const TPointArray& staticPoints,
                              std::string& message) {
    if (!CalculateWishboneGeometry(state, message)) {
        return false;
    }
    // Needs the view centres and the half track that the wishbone step has just stored.
    if (!CalculateAntiDiveSquatRollPercentages(state, message)) {
        return false;
    }
    if (Setup.ThirdSpringMechanism != tsmCentreSpring &&
        !CalculateMotionSpring(state, deltas, message)) {
        return false;
    }
    if (!CalculateMotionThirdSpring(state, deltas, rowReference, message)) {
        return false;
    }
    if (!CalculateMotionPRod(state, deltas, message)) {
        return false;
    }
    if (!CalculateMotionARB(state, deltas, staticPoints, message)) {
        return false;
    }
    if (!CalculateWheelRates(state, message)) {
        return false;
    }
    if (!CalculateWheelRateTotal(state, message)) {
        return false;
    }
    return CalculateDriveshaftAngles(state, message);
}

bool CalculateRowProperties(TSusp& susp, int rack, std::string& message) {
    // The wheel states of a row start at index 2, so five wheel points occupy 2 to 6.
    const int lastWheel = Setup.NumWheelPoints + 1;
    TRackRow& row = susp.Rack(rack);

    // The bar's rotation falls from bump to droop in every row.
    if (row.Wheel(lastWheel).ChannelValues(chARBRotation).ToDouble() >
        row.Wheel(2).ChannelValues(chARBRotation).ToDouble()) {
        // Only the two end states decide, but the whole row changes sign together, which keeps its
        // shape: -2, 0, 3 becomes 2, 0, -3.
        for (int j = 2; j <= lastWheel; ++j) {
            ChannelValue& rotation = row.Wheel(j).ChannelValues(chARBRotation);
            // Negating within the same kind keeps a whole value whole, so later IsWhole and
            // IsDouble tests answer as before.
            if (rotation.IsWhole()) {
                rotation = -static_cast<std::int32_t>(rotation.ToDouble());
            } else {
                rotation = -rotation.ToDouble();
            }
        }
    }

    // This is a reference into the row, not a copy: the loop also compares the static state with
    // itself, and a change made to it there is seen by the states that follow.
    const TSuspState& rowStatic = row.Wheel(Setup.StaticWheelIdx);
    for (int j = 2; j <= lastWheel; ++j) {
        if (!CalculateSteerAngleBump(row.Wheel(j), rowStatic, message)) {
            return false;
        }
        if (!CalculateWheelRateChanges(row.Wheel(j), rowStatic, message)) {
            return false;
        }
    }

    // Runs once per row, after the loop has finished with its states, and has no failure to
    // report.
    if (HasLinkLoads(Setup.SpringMechanism)) {
        CalculateLinkLoads(susp, static_cast<std::int16_t>(rack));
    }
    return true;
}

bool CalculateWishboneGeometry(TSuspState& state, std::string& message) {
    TPointArray& p = state.Points;
    TChannelValues& ch = state.ChannelValues;

    double upperX = 0.0;
    double upperY = 0.0;
    const bool upperDefined = WishbonePlane(p, ptUWIR, ptUWIF, ptUWO, upperX, upperY);
    // The flag is set again by the lower plane's test, but a failed upper plane returns first, so
    // it ends up true only when both planes are defined. Neither failure has touched a point or
    // channel yet.
    SetGeometryValid(upperDefined);
    if (!upperDefined) {
        message = "Plane of upper wishbone not defined, points lie on a straight line";
        return false;
    }
    double lowerX = 0.0;
    double lowerY = 0.0;
    const bool lowerDefined = WishbonePlane(p, ptLWIR, ptLWIF, ptLWO, lowerX, lowerY);
    SetGeometryValid(lowerDefined);
    if (!lowerDefined) {
        message = "Plane of lower wishbone not defined, points lie on a straight line";
        return false;
    }

    ch(chWBoneLongAngleUpper) = WishboneAngle(upperX);
    ch(chWBoneLatAngleUpper) = WishboneAngle(upperY);
    ch(chWBoneLongAngleLower) = WishboneAngle(lowerX);
    ch(chWBoneLatAngleLower) = WishboneAngle(lowerY);

    const ViewLines v = IntersectViewLines(upperX, lowerX, upperY, lowerY, p(ptWTCP), p(ptWC),
                                           p(ptSNextA), p(ptTNextA), IsFrontSuspension());
    // The centres are kept as points of the state because the percentage step takes its levers
    // from them.
    CopyPoint(v.frontCentre, p(ptLatFocus));
    CopyPoint(v.sideCentre, p(ptLongFocus));
    CopyPoint(v.lowerAtA, p(ptLWTCP));
    CopyPoint(v.upperAtA, p(ptuWTCP));
    ch(chAntiDiveSwingAxleLength) = v.sideLengthA;
    ch(chAntiSquatSwingAxleLength) = v.sideLengthB;
    ch(chAntiRollSwingAxleLength) = v.frontLength;
    ch(chAntiDiveAngle) = v.sideAngleA;
    ch(chAntiSquatAngle) = v.sideAngleB;
    ch(chAntiRollSwingAxleAngle) = v.frontAngle;
    ch(chRollCentreToOrigin) = v.centrePlaneHeight;

    ch(chKingpinInclination) = LineAngleDegreesNegated(p(ptUWO), p(ptLWO));
    ch(chKingpinOffset) = LineOffsetYZ(p(ptWTCP), p(ptUWO), p(ptLWO));
    // Camber and steer angle come from the same line, wheel centre to ptWSA: its rise gives the
    // camber, its plan direction the steer angle.
    ch(chCamberAngle) = LineInclinationAngle(p(ptWC), p(ptWSA));
    ch(chHalfTrack) = static_cast<double>(p(ptWTCP).Y);
    ch(chSteerAngle) = LineDeclinationAngle(p(ptWC), p(ptWSA));
    ch(chCasterAngle) = LineAngleDegrees(p(ptUWO), p(ptLWO));
    ch(chCasterOffset) = LineOffsetXZ(p(ptWTCP), p(ptUWO), p(ptLWO));
    return true;
}

bool CalculateAntiDiveSquatRollPercentages(TSuspState& state, std::string& message) {
    // The text is set in advance and remains after success, so the return value alone tells
    // whether the step failed.
    message = "There was an error in CalculateAntiDiveSquatRollPercentages";
    const TPointArray& p = state.Points;
    TChannelValues& ch = state.ChannelValues;
    const TPoint& patch = p(ptWTCP);
    const TPoint& centre = p(ptWC);
    const TPoint& side = p(ptLongFocus);
    const TPoint& front = p(ptLatFocus);
    const double h = Vehicle.CGZ - patch.Z;
    const double wheelbase = Vehicle.Wheelbase;

    if (std::fabs(wheelbase) < kShortBase) {
        ch(chAntiDivePC) = kPercentUndefined;
        ch(chAntiSquatPC) = kPercentUndefined;
    } else {
        const double cgSlope = halvo::Div(h, wheelbase);
        // The result is a fraction, not a percentage. With h = 300 and a wheelbase of 3000 the
        // reference slope is 0.1; a centre 200 up and 4000 along gives 0.05 / 0.1 = 0.5, and a
        // front brake share of 60 scales that to 0.3.
        ChannelValue dive = SlopeRatio(side.Z - patch.Z, side.X - patch.X, cgSlope);
        ChannelValue squat = SlopeRatio(side.Z - centre.Z, side.X - centre.X, cgSlope);
        if (squat.IsDouble()) {
            squat = -squat.ToDouble();
        }
        // Only the braking figure depends on where the brakes act.
        const double brakeFactor = IsFrontSuspension()
                                       ? Vehicle.FrontBrakeBalanceSplitPC * 0.01
                                       : (100.0 - Vehicle.FrontBrakeBalanceSplitPC) * -0.01;
        // An undefined lever must stay -999 and not be multiplied by the brake share.
        if (dive.IsDouble()) {
            dive = dive.ToDouble() * brakeFactor;
        }
        ch(chAntiDivePC) = dive;
        ch(chAntiSquatPC) = squat;
    }

    const double track = 2.0 * ch(chHalfTrack).ToDouble();
    if (std::fabs(track) < kShortBase) {
        ch(chAntiRollPC) = kPercentUndefined;
    } else {
        const double cgSlope = halvo::Div(h, track);
        ChannelValue roll = SlopeRatio(front.Z - patch.Z, patch.Y - front.Y, cgSlope);
        // The reference slope uses the full track while the roll centre lies half a track away,
        // hence the half. A lever of 200 / 3000, a track of 1500 and h = 300 give 0.5 * 0.0667 /
        // 0.2, about 0.167, which is a 50 high roll centre over 300.
        if (roll.IsDouble()) {
            roll = 0.5 * roll.ToDouble();
        }
        ch(chAntiRollPC) = roll;
    }
    return true;
}

bool CalculateDriveshaftAngles(TSuspState& state, std::string& message) {
    if (!Setup.DriveShaftExists) {
        return true;
    }
    const TPoint& o = state.Points(ptDSO);
    const TPoint& i = state.Points(ptDSI);
    TChannelValues& ch = state.ChannelValues;

    // Stored before the checks, so the length is present even when the angles fail.
    ch(chDriveshaftLength) = PointDistance(o, i);
    const double dy = o.Y - i.Y;
    // The difference is signed: an outer joint inboard of the inner one fails as well, and past
    // this point dy is a usable divisor.
    if (dy < kDriveshaftMinOutboard) {
        SetGeometryValid(false);
        message = "Driveshaft outboard point too close to inboard point for angle calcs";
        return false;
    }
    const double inverse = halvo::Div(1.0, dy);
    ch(chDriveshaftAngleYZ) = std::atan((o.Z - i.Z) * inverse) * halvo::kPropertyRadToDeg;
    ch(chDriveshaftAngleXY) = std::atan((o.X - i.X) * inverse) * halvo::kPropertyRadToDeg;

    const double dx = o.X - i.X;
    const double dz = o.Z - i.Z;
    const double a = dx * dx + dz * dz;
    // Apart from rounding r is dy squared, so the total angle is that between the shaft and the Y
    // axis: dx = 30, dz = 40, dy = 500 gives atan(50 / 500), about 5.7. If a is so large that
    // adding dy squared does not change it, r is 0 and the failure branch is taken.
    const double r = (dy * dy + a) - a;
    if (a >= 0.0 && r >= kDriveshaftAngleMin) {
        ch(chDriveshaftTotalAngle) =
            std::atan(halvo::Div(std::sqrt(a), std::sqrt(r))) * halvo::kPropertyRadToDeg;
        return true;
    }
    message = "Driveshaft angle calculation failure";
    SetGeometryValid(false);
    return false;
}

}  // namespace engine
