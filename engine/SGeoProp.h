// The measuring primitives of the geometric properties: line angles and offsets in side,
// front and plan view, the Ackermann ratio, the intersection of the two wishbone view
// lines and a clamped 2-D intersection. Angles in degrees, lengths in mm. Where a value
// is undefined a whole-number marker takes its place.
#pragma once

#include <cstdint>
#include <string>

#include "ChannelValue.h"
#include "SGlobals.h"

namespace engine {

// The angle 0 to 360 of the direction p1 to p2 in the X-Z plane (useZ) or the X-Y plane,
// with its quadrant 1 to 4; a vertical line gives 90 (quadrant 1) or 270 (quadrant 3).
double LineAngleAndQuadrant(bool useZ, const TPoint& p1, const TPoint& p2, std::int32_t& quadrant);

// The Ackermann ratio of the steer angles d1 and d2 (a fraction, 1 = full Ackermann),
// from the wheelbase and the static half track; 0 for d1 = 0.
double AckermannPercentage(double d1, double d2, double wheelbase, double halfTrack);

// What the side and front views of the two wishbone planes give: the front-view and
// side-view centres, the two planes' points above the contact patch, the side-view lengths
// from the patch and from the wheel centre, the front-view length from the patch, the
// side-view angles at the patch and at the wheel centre, the front-view angle and the
// height at the vehicle centre plane.
struct ViewLines {
    TPoint frontCentre;
    TPoint sideCentre;
    TPoint lowerAtA;
    TPoint upperAtA;
    ChannelValue sideLengthA;
    ChannelValue sideLengthB;
    ChannelValue frontLength;
    ChannelValue sideAngleA;
    ChannelValue sideAngleB;
    ChannelValue frontAngle;
    ChannelValue centrePlaneHeight;
};

// The view lines of the two wishbone planes, given by their gradients (m1, m3 the upper
// plane's dz/dx and dz/dy, m2, m4 the lower one's), at the contact patch a with the wheel
// centre b and one point of each plane (u0, l0); a front corner measures the side-view
// angles forward.
ViewLines IntersectViewLines(double m1, double m2, double m3, double m4, const TPoint& a,
                             const TPoint& b, const TPoint& u0, const TPoint& l0,
                             bool frontSuspension);

// (p2.Z - p3.Z) / |p0 - p1|; 0 when p0 and p1 are closer than 1e-6.
double DistanceRatio(const TPoint& p0, const TPoint& p1, const TPoint& p2, const TPoint& p3);

// The slope of p0-p1 against the horizontal.
double LineInclinationAngle(const TPoint& p0, const TPoint& p1);

// The arctangent of (p0.X - p1.X) / (p0.Z - p1.Z).
double LineAngleDegrees(const TPoint& p0, const TPoint& p1);

// The X of the line p1-p2 at the height of p0, minus p0.X (line minus point).
double LineOffsetXZ(const TPoint& p0, const TPoint& p1, const TPoint& p2);

// The arctangent of (p0.Y - p1.Y) / (p0.Z - p1.Z), negated.
double LineAngleDegreesNegated(const TPoint& p0, const TPoint& p1);

// p0.Y minus the Y of the line p1-p2 at the height of p0 (point minus line).
double LineOffsetYZ(const TPoint& p0, const TPoint& p1, const TPoint& p2);

struct ClampedPoint2d {
    double x = 0.0;
    double y = 0.0;
};

// The intersection of the line (-d1, d2)-(0, d5) with the line (d3, d4)-(0, d6), each
// coordinate clamped to -9999..9999.
ClampedPoint2d RollCentreClamped(double d1, double d2, double d3, double d4, double d5, double d6);

// The plan-view angle of p0-p1 against the Y axis, positive towards +X.
double LineDeclinationAngle(const TPoint& p0, const TPoint& p1);

// ---------------------------------------------------------------------------------------
// The properties of a solved sweep

// The properties of one solved state, in the order the later steps rely on: geometry,
// motion ratios from its delta blocks, rates and driveshaft. The row's reference gives
// the lateral centre spring's far end, the places of the sweep's static state the bar's
// quadrant. False at the first step that fails, with message set.
bool CalculateStateProperties(TSuspState& state, const DeltaBlocks& deltas,
                              const TSuspState& rowReference, const TPointArray& staticPoints,
                              std::string& message);

// What a rack row's states give together, once each has its own properties: the sign of
// the bar rotation, bump steer and rate changes against the row's zero-travel state, and
// the row's link loads. False at the first step that fails, with message set; the rest of
// the row keeps what it held.
bool CalculateRowProperties(TSusp& susp, int rack, std::string& message);

// Wishbone angles, side-view and front-view centres with their swing arms and angles,
// the roll-centre height, kingpin, camber, caster, half track and steer angle. Sets
// GeometryValid from the wishbone plane tests; false when a plane is not defined.
bool CalculateWishboneGeometry(TSuspState& state, std::string& message);

// chAntiDivePC, chAntiSquatPC and chAntiRollPC from the side-view and front-view centres; -999
// where the wheelbase or the track is below 1 or a lever is exactly 0.
bool CalculateAntiDiveSquatRollPercentages(TSuspState& state, std::string& message);

// chDriveshaftAngleXY to chDriveshaftLength when the corner has a driveshaft; false with
// GeometryValid cleared when the outer joint is not at least 1 mm outboard of the inner one or the
// angle has no value.
bool CalculateDriveshaftAngles(TSuspState& state, std::string& message);

}  // namespace engine
