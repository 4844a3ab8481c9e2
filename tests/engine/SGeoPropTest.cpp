/*
 * Checks the geometry functions behind the suspension properties against angles, lengths and
 * ratios worked out by hand or by a second formula. The first half calls free functions on points
 * built in place; the second half fills a TSuspState, runs one calculation and reads the results
 * back from its channels. Several functions also depend on the global Vehicle, Setup and Susp
 * records, so a test resets or loads these before it sets its own values. Where a result cannot be
 * computed, the tests expect a marker such as 999999, -9999 or -999, and they often check whether
 * the cell is whole or floating as well as its number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include "AngleFactors.h"
#include "EngineTestSupport.h"
#include "Error.h"
#include "SGeoProp.h"
#include "SolverFixtures.h"

namespace {

using engine::ChannelValue;
using engine::TPoint;
using engine_test::Point;
using engine_test::Xyz;

constexpr double kTight = 1e-9;

// One direction, given as an offset from a common start point, with its expected angle in degrees
// from 0 to 360 and its quadrant from 1 to 4. With useZ the angle is taken in X and Z, otherwise
// in X and Y.
struct QuadrantCase {
    const char* name;
    bool useZ;
    Xyz offset;
    double angle;
    std::int32_t quadrant;
};

// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const QuadrantCase& c, std::ostream* os) { *os << c.name; }

class LineAngleAndQuadrantTest : public testing::TestWithParam<QuadrantCase> {};

TEST_P(LineAngleAndQuadrantTest, AngleAndQuadrant) {
    const QuadrantCase& c = GetParam();
    // The start point is off the origin, so a function that took the second point itself as the
    // direction would fail.
    const Xyz p1{10, 20, 30};
    // No case expects quadrant 0, so a quadrant that is never written shows up.
    std::int32_t quadrant = 0;
    const double angle = engine::LineAngleAndQuadrant(
        c.useZ, Point(p1), Point({p1.x + c.offset.x, p1.y + c.offset.y, p1.z + c.offset.z}),
        quadrant);
    EXPECT_NEAR(angle, c.angle, 1e-6);
    EXPECT_EQ(quadrant, c.quadrant);
}

// The axis directions settle which quadrant owns a border: 180 degrees belongs to 2 and 270 to 3.
// NearlyVertical leans by 9e-6 / 5 = 1.8e-6 radians, about 0.0001 degrees. That is far more than
// the tolerance of 1e-6, so the function has to treat it as exactly vertical. Two equal points
// also count as vertical, 90 degrees in quadrant 1.
INSTANTIATE_TEST_SUITE_P(Directions, LineAngleAndQuadrantTest,
                         testing::Values(QuadrantCase{"StraightDown", true, {0, 0, -5}, 270, 3},
                                         QuadrantCase{"NoLength", true, {0, 0, 0}, 90, 1},
                                         QuadrantCase{"NearlyVertical", true, {9e-6, 0, 5}, 90, 1},
                                         QuadrantCase{"First", true, {1, 0, 1}, 45, 1},
                                         QuadrantCase{"Second", true, {-1, 0, 1}, 135, 2},
                                         QuadrantCase{"Third", true, {-1, 0, -1}, 225, 3},
                                         QuadrantCase{"Fourth", true, {1, 0, -1}, 315, 4},
                                         QuadrantCase{"PlanUsesY", false, {-1, 1, -7}, 135, 2},
                                         QuadrantCase{
                                             "HorizontalBackwards", true, {-3, 0, 0}, 180, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AckermannPercentageTest, NoSteerIsZero) {
    engine_test::ResetSolverRecords();
    EXPECT_EQ(engine::AckermannPercentage(0.0, 3.0, engine::Vehicle.Wheelbase,
                                          engine::Susp.Lengths.StaticHalfTrack),
              0.0);
}

TEST(AckermannPercentageTest, IdealOuterAngleIsFullAckermannAndParallelSteerIsNone) {
    engine_test::ResetSolverRecords();
    engine::Vehicle.Wheelbase = 2920.0;
    engine::Susp.Lengths.StaticHalfTrack = 700.0;
    const double d1 = 10.0;
    // The ideal angle of the other wheel, worked out on the turn centre.
    const double radius = 2920.0 / std::tan(d1 * halvo::kPropertyDegToRad) - 700.0;
    // The wheel at 10 degrees runs on the larger radius, 2920 / tan(10°) or about 16560. The turn
    // centre is then 15860 from the centre plane and 15160 from the other wheel, whose ideal angle
    // comes to about 10.9 degrees.
    const double ideal = std::atan(2920.0 / (radius - 700.0)) / halvo::kPropertyDegToRad;
    // The result is a fraction despite the function's name: full Ackermann is 1.0, not 100. Equal
    // angles give exactly 0.
    EXPECT_NEAR(engine::AckermannPercentage(d1, ideal, 2920.0, 700.0), 1.0, kTight);
    EXPECT_EQ(engine::AckermannPercentage(d1, d1, 2920.0, 700.0), 0.0);
}

using engine::ViewLines;

// The patch is at height 0 and Y 700. The upper point is 400 inboard of it and the lower point
// 450, and these are the levers over which the front-view slopes act.
const TPoint kPatch = Point({0, 700, 0});
const TPoint kWheelCentre = Point({0, 700, 300});
const TPoint kUpperPoint = Point({0, 300, 445});
const TPoint kLowerPoint = Point({0, 250, 135});

// m1 and m2 are the side-view slopes of the upper and lower plane, m3 and m4 their front-view
// slopes. Front or rear is read from the global records at the moment of the call, so a test must
// change CGX before it calls this.
ViewLines Intersect(double m1, double m2, double m3, double m4) {
    return engine::IntersectViewLines(m1, m2, m3, m4, kPatch, kWheelCentre, kUpperPoint,
                                      kLowerPoint, engine::IsFrontSuspension());
}

TEST(IntersectViewLinesTest, CentresLieOnBothViewLines) {
    engine_test::ResetSolverRecords();  // the patch at X 0 lies ahead of the CG: a front corner
    const double m1 = 0.05;
    const double m2 = -0.08;
    const double m3 = 0.2;
    const double m4 = -0.1;
    // The planes stand at 445 + 0.2 * 400 = 525 and 135 - 0.1 * 450 = 90 above the patch. In the
    // side view 525 + 0.05 X = 90 - 0.08 X gives X of about -3346. In the front view the traces
    // meet 435 / 0.3 = 1450 inboard of the patch, at Y = -750 and Z = 235.
    const ViewLines v = Intersect(m1, m2, m3, m4);

    // Each plane above the contact patch, from its own point.
    EXPECT_NEAR(v.upperAtA.Z, 445 + m3 * (700 - 300), kTight);
    EXPECT_NEAR(v.lowerAtA.Z, 135 + m4 * (700 - 250), kTight);

    // Side view: the centre is on both traces.
    EXPECT_NEAR(v.sideCentre.Z, v.upperAtA.Z + m1 * v.sideCentre.X, kTight);
    EXPECT_NEAR(v.sideCentre.Z, v.lowerAtA.Z + m2 * v.sideCentre.X, kTight);
    // Length and angle A are measured from the contact patch, B from the wheel centre 300 above
    // it.
    EXPECT_NEAR(v.sideLengthA.ToDouble(), std::hypot(v.sideCentre.X, v.sideCentre.Z), kTight);
    EXPECT_NEAR(v.sideLengthB.ToDouble(), std::hypot(v.sideCentre.X, v.sideCentre.Z - 300), kTight);
    EXPECT_NEAR(v.sideAngleA.ToDouble(),
                std::atan(v.sideCentre.Z / v.sideCentre.X) * halvo::kPropertyRadToDeg, kTight);
    EXPECT_NEAR(v.sideAngleB.ToDouble(),
                std::atan((v.sideCentre.Z - 300) / v.sideCentre.X) * halvo::kPropertyRadToDeg,
                kTight);

    // Front view: on both traces, and the line from the patch through it meets Y = 0 at
    // the centre-plane height.
    EXPECT_NEAR(v.frontCentre.Z, v.upperAtA.Z + m3 * (v.frontCentre.Y - 700), kTight);
    EXPECT_NEAR(v.frontCentre.Z, v.lowerAtA.Z + m4 * (v.frontCentre.Y - 700), kTight);
    EXPECT_EQ(v.frontCentre.X, 0.0);
    // Rise over the distance inboard from the patch: 235 / 1450 is about 0.162, so the line
    // reaches a height of about 113.4 at the centre plane.
    const double slope = v.frontCentre.Z / (700 - v.frontCentre.Y);
    EXPECT_NEAR(v.centrePlaneHeight.ToDouble(), slope * 700, kTight);
    EXPECT_NEAR(v.frontAngle.ToDouble(), std::atan(slope) * halvo::kPropertyRadToDeg, kTight);
    EXPECT_NEAR(v.frontLength.ToDouble(), std::hypot(700 - v.frontCentre.Y, v.frontCentre.Z),
                kTight);
    // Computed results are floating cells. Markers are whole numbers, so the kind of the cell
    // separates a real length from a marker.
    EXPECT_TRUE(v.sideLengthA.IsDouble());
    EXPECT_TRUE(v.centrePlaneHeight.IsDouble());
}

TEST(IntersectViewLinesTest, RearCornerMeasuresSideAnglesTheOtherWay) {
    engine_test::ResetSolverRecords();
    // The patch at X 0 now lies behind the centre of gravity, which makes this a rear corner. The
    // view centres stay where they were; the X distance changes sign in the angle.
    engine::Vehicle.CGX = -1.0;
    const ViewLines v = Intersect(0.05, -0.08, 0.2, -0.1);
    EXPECT_NEAR(v.sideAngleA.ToDouble(),
                std::atan(v.sideCentre.Z / -v.sideCentre.X) * halvo::kPropertyRadToDeg, kTight);
}

TEST(IntersectViewLinesTest, ParallelSideLinesGiveMarkersAndTheSlopeAsAngle) {
    engine_test::ResetSolverRecords();
    const ViewLines v = Intersect(0.1, 0.1, 0.2, -0.1);
    EXPECT_EQ(v.sideLengthA, ChannelValue(std::int32_t{999999}));
    EXPECT_EQ(v.sideLengthB, ChannelValue(std::int32_t{999999}));
    EXPECT_EQ(v.sideCentre.X, -999999.0);
    // The slope itself is taken as an angle in radians: 0.1 becomes about 5.7296 degrees, where
    // the arctangent would give about 5.7106. The tolerance of 1e-12 is tight enough to tell the
    // two apart and also pins the digits of the conversion constant.
    EXPECT_NEAR(v.sideAngleA.ToDouble(), 5.729577952, 1e-12);
    EXPECT_NEAR(v.sideAngleB.ToDouble(), 5.729577952, 1e-12);
    EXPECT_TRUE(v.sideAngleA.IsDouble());
}

TEST(IntersectViewLinesTest, ConvergingSideLinesBarelyParallelPointForward) {
    engine_test::ResetSolverRecords();
    // The planes are 435 apart at the patch and the slopes differ by 0.0000005, so the true
    // crossing lies near X = 870 million. The marker keeps that positive sign, while equal slopes
    // give -999999.
    const ViewLines v = Intersect(0.1, 0.1000005, 0.2, -0.1);
    EXPECT_EQ(v.sideCentre.X, 999999.0);
}

TEST(IntersectViewLinesTest, ParallelFrontLinesPutTheCentreFarLeft) {
    engine_test::ResetSolverRecords();
    const ViewLines v = Intersect(0.05, -0.08, 0.1, 0.1);
    EXPECT_EQ(v.frontCentre.Y, 999999.0);
    // Unlike the side lengths, the front length stays a floating value here, computed from the far
    // centre.
    EXPECT_TRUE(v.frontLength.IsDouble());
}

TEST(IntersectViewLinesTest, FrontCentreAtThePatchLeavesAnglesUndefined) {
    engine_test::ResetSolverRecords();
    // Both planes pass through one point straight above the patch.
    const TPoint upper = Point({0, 300, 500 - 0.2 * 400});
    // At Y 700 the upper plane reaches 420 + 0.2 * 400 = 500 and the lower 540 - 0.1 * 400 = 500.
    // The front centre is then 0 away from the patch sideways, and the slope from patch to centre
    // would divide by zero.
    const TPoint lower = Point({0, 300, 500 + 0.1 * 400});
    const ViewLines v = engine::IntersectViewLines(0.05, -0.08, 0.2, -0.1, kPatch, kWheelCentre,
                                                   upper, lower, engine::IsFrontSuspension());
    EXPECT_EQ(v.frontAngle, ChannelValue(std::int32_t{-9999}));
    EXPECT_EQ(v.centrePlaneHeight, ChannelValue(std::int32_t{-9999}));
}

// The first two points give the distance, the other two the height change: (11 - 1) / 5 = 2. With
// no distance the result is 0 rather than a division by zero, even though the heights differ by 8.
TEST(DistanceRatioTest, HeightChangeOverDistance) {
    EXPECT_EQ(engine::DistanceRatio(Point({1, 1, 1}), Point({1, 1, 1}), Point({0, 0, 9}),
                                    Point({0, 0, 1})),
              0.0);
    EXPECT_EQ(engine::DistanceRatio(Point({0, 0, 0}), Point({3, 4, 0}), Point({0, 0, 11}),
                                    Point({0, 0, 1})),
              2.0);
}

// The XZ version returns line minus point at the point's height, the YZ version point minus line.
// In the leaning case the line is at X = 50 + 0.25 * 20 = 55, so the offset is 55 - 40 = 15.
TEST(LineOffsetTest, SignsDifferBetweenTheViews) {
    EXPECT_EQ(engine::LineOffsetXZ(Point({10, 0, 0}), Point({0, 0, 100}), Point({0, 0, -100})),
              -10.0);
    EXPECT_EQ(engine::LineOffsetYZ(Point({0, 10, 0}), Point({0, 0, 100}), Point({0, 0, -100})),
              10.0);
    // A leaning line: X = 50 + 0.25 Z.
    EXPECT_EQ(engine::LineOffsetXZ(Point({40, 0, 20}), Point({75, 0, 100}), Point({25, 0, -100})),
              15.0);
}

TEST(LineAnglesTest, WorkedAngles) {
    EXPECT_NEAR(engine::LineAngleDegrees(Point({10, 0, 10}), Point({0, 0, 0})), 45.0, 1e-6);
    EXPECT_NEAR(engine::LineAngleDegreesNegated(Point({0, 10, 10}), Point({0, 0, 0})), -45.0, 1e-6);
    // The Y and Z differences -3 and 4 give a length of 5 and a ratio of 0.8. The declination
    // below uses X and Y, 3 / 5 = 0.6, and ignores the height of 99. Both tolerances leave room
    // for a ratio rounded to single precision.
    EXPECT_NEAR(engine::LineInclinationAngle(Point({0, 0, 0}), Point({0, -3, 4})),
                std::asin(0.8) * 180.0 / 3.14159265358979, 1e-5);
    EXPECT_NEAR(engine::LineDeclinationAngle(Point({0, 0, 0}), Point({3, -4, 99})),
                std::asin(0.6) * 180.0 / 3.14159265358979, 1e-5);
}

TEST(LineAnglesTest, RatiosAreRoundedToSinglePrecision) {
    // 1/3 to 32 bits differs from 1/3 in the eighth digit: the angle follows the
    // rounded ratio.
    const double single = static_cast<float>(1.0 / 3.0);
    // This is the arcsine written with an arctangent. The points are 3 apart with a height
    // difference of 1, so the ratio is 1/3. Rounding it to single precision moves the angle by
    // about 6e-7 degrees, which a tolerance of 1e-13 shows clearly.
    const double expected =
        std::atan(single / std::sqrt(1.0 - single * single)) * halvo::kPropertyRadToDeg;
    const TPoint w = Point({0, 0, 0});
    const TPoint s = Point({0, -std::sqrt(8.0), 1.0});
    EXPECT_NEAR(engine::LineInclinationAngle(w, s), expected, 1e-13);
}

// Each call makes its own divisor zero. For the declination the points differ in height but
// coincide in plan; for the last two they differ sideways but share one height, because those
// angles are measured from the vertical.
TEST(LineAnglesTest, ZeroLengthsRaise) {
    const TPoint p = Point({1, 2, 3});
    EXPECT_THROW(engine::LineInclinationAngle(p, p), halvo::Error);
    EXPECT_THROW(engine::LineDeclinationAngle(p, Point({1, 2, 9})), halvo::Error);
    EXPECT_THROW(engine::LineAngleDegrees(p, Point({5, 2, 3})), halvo::Error);
    EXPECT_THROW(engine::LineAngleDegreesNegated(p, Point({1, 5, 3})), halvo::Error);
}

TEST(RollCentreClampedTest, MirrorLinesMeetOnTheCentrePlane) {
    // The lines run from (-700, 0) and (700, 0) to a height of 100 at x = 0, so they cross there.
    const engine::ClampedPoint2d centre = engine::RollCentreClamped(700, 0, 700, 0, 100, 100);
    EXPECT_EQ(centre.y, 100.0);
    EXPECT_EQ(centre.x, 0.0);
}

TEST(RollCentreClampedTest, ParallelLinesClampToThePositiveMarker) {
    // One line is level at 0 and the other at 100. They never meet, and both coordinates take the
    // marker.
    const engine::ClampedPoint2d centre = engine::RollCentreClamped(700, 0, 700, 100, 0, 100);
    EXPECT_EQ(centre.y, 9999.0);
    EXPECT_EQ(centre.x, 9999.0);
}

TEST(RollCentreClampedTest, FarIntersectionClampsXAndKeepsY) {
    // Line 1 through (-100, 0) and (0, 1), line 2 the horizontal y = 119: they meet at
    // x = 11800; the second pair meets at x = -11900.
    const engine::ClampedPoint2d far = engine::RollCentreClamped(100, 0, 700, 119, 1, 119);
    EXPECT_EQ(far.x, 9999.0);
    EXPECT_NEAR(far.y, 119.0, 1e-9);
    // A distance of -100 puts the first line through (100, 0) and (0, -1). It rises 1 in 100 and
    // reaches -120 at x = -11900.
    const engine::ClampedPoint2d farLeft = engine::RollCentreClamped(-100, 0, 700, -120, -1, -120);
    EXPECT_EQ(farLeft.x, -9999.0);
    EXPECT_NEAR(farLeft.y, -120.0, 1e-9);
}

// ---------------------------------------------------------------------------------------
// The property pass

using engine::TSuspState;

// A state with the contact patch, the wheel centre and the two view centres placed by
// hand: h / L = 300 / 3000 and a track of 1400.
class PercentagesTest : public testing::Test {
protected:
    void SetUp() override {
        engine_test::ResetRecords();
        engine::Vehicle.CGZ = 300.0;
        engine::Vehicle.Wheelbase = 3000.0;
        engine::Vehicle.FrontBrakeBalanceSplitPC = 40.0;
        engine::Vehicle.CGX = 1750.0;
        state_.ChannelValues.Clear();
        Place(engine::ptWTCP, {0, 700, 0});
        Place(engine::ptWC, {10, 700, 300});
        Place(engine::ptLongFocus, {1000, 700, 100});
        Place(engine::ptLatFocus, {0, -300, 50});
        // Set by hand because these tests do not run the wishbone calculation, which otherwise
        // writes this channel before the percentages read it.
        state_.ChannelValues(engine::chHalfTrack) = 700.0;
    }

    void Place(engine::EPoint point, Xyz at) { engine_test::SetPoint(state_.Points, point, at); }

    // The error text is in the message even after success, so a caller has to go by the return
    // value. A failed ASSERT_TRUE leaves this helper but not the test that called it.
    void Run() {
        std::string message;
        ASSERT_TRUE(engine::CalculateAntiDiveSquatRollPercentages(state_, message));
        EXPECT_EQ(message, "There was an error in CalculateAntiDiveSquatRollPercentages");
    }

    const ChannelValue& Ch(int channel) const { return state_.ChannelValues(channel); }

    TSuspState state_;
};

TEST_F(PercentagesTest, FrontCornerTakesTheFrontBrakeShare) {
    Run();
    // Dive uses the slope from the patch to the side centre, 100 / 1000 = 0.1, over h / L = 0.1,
    // times the brake share of 0.4. Squat starts at the wheel centre, so its lever is 1000 - 10 =
    // 990. Roll uses 50 / 1000 against height over track and comes to about 0.117. Like the
    // Ackermann value, these are fractions.
    EXPECT_NEAR(Ch(engine::chAntiDivePC).ToDouble(), (0.1 / 0.1) * 0.4, kTight);
    EXPECT_NEAR(Ch(engine::chAntiSquatPC).ToDouble(), -((100.0 - 300.0) / 990.0) / 0.1, kTight);
    EXPECT_NEAR(Ch(engine::chAntiRollPC).ToDouble(), 0.5 * (50.0 / 1000.0) / (300.0 / 1400.0),
                kTight);
}

TEST_F(PercentagesTest, RearCornerTakesTheRearShareNegated) {
    engine::Vehicle.CGX = -100.0;
    Run();
    // The rear share is 1 - 0.4 = 0.6, and the sign turns because the wheelbase lies on the other
    // side of the corner.
    EXPECT_NEAR(Ch(engine::chAntiDivePC).ToDouble(), -0.6, kTight);
}

// Dive and squat divide by height over wheelbase and get the whole-number marker. Roll divides by
// height over track, so it is still computed.
TEST_F(PercentagesTest, ShortWheelbaseMarksDiveAndSquatButNotRoll) {
    engine::Vehicle.Wheelbase = 0.5;
    Run();
    EXPECT_TRUE(Ch(engine::chAntiDivePC).IsWhole());
    EXPECT_EQ(Ch(engine::chAntiDivePC).ToDouble(), -999.0);
    EXPECT_EQ(Ch(engine::chAntiSquatPC).ToDouble(), -999.0);
    EXPECT_TRUE(Ch(engine::chAntiRollPC).IsDouble());
}

// Legal geometry whose lever is exactly 0 is marked like a short base instead of ending
// the calculation with a division by zero.
TEST_F(PercentagesTest, ZeroLeverIsMarkedInsteadOfDividing) {
    Place(engine::ptLongFocus, {0, 700, 100});
    Place(engine::ptLatFocus, {0, 700, 50});
    Run();
    EXPECT_TRUE(Ch(engine::chAntiDivePC).IsWhole());
    EXPECT_EQ(Ch(engine::chAntiDivePC).ToDouble(), -999.0);
    // Squat measures from the wheel centre at X 10, so its lever is -10 instead of 0 and the value
    // is a real one: -(-200 / -10) / 0.1 = -200.
    EXPECT_NEAR(Ch(engine::chAntiSquatPC).ToDouble(), -((100.0 - 300.0) / -10.0) / 0.1, kTight);
    EXPECT_EQ(Ch(engine::chAntiRollPC).ToDouble(), -999.0);
}

TEST_F(PercentagesTest, CentreOfGravityAtPatchHeightIsMarked) {
    // All three percentages divide by a ratio with this height on top, so at 0 none of them can be
    // computed.
    engine::Vehicle.CGZ = 0.0;
    Run();
    for (int channel : {engine::chAntiDivePC, engine::chAntiSquatPC, engine::chAntiRollPC}) {
        EXPECT_EQ(Ch(channel).ToDouble(), -999.0) << channel;
    }
}

class DriveshaftAnglesTest : public PercentagesTest {};

TEST_F(DriveshaftAnglesTest, OuterJointInboardOfTheInnerStopsWithItsMessage) {
    engine::Setup.DriveShaftExists = true;
    // Set to true first, so the check below proves that the failing calculation clears it.
    engine::Setup.GeometryValid = true;
    Place(engine::ptDSO, {0, 200, 300});
    Place(engine::ptDSI, {0, 650, 280});
    std::string message;
    EXPECT_FALSE(engine::CalculateDriveshaftAngles(state_, message));
    EXPECT_EQ(message, "Driveshaft outboard point too close to inboard point for angle calcs");
    EXPECT_FALSE(engine::Setup.GeometryValid);
    // The length is written before the position check, so it is there even though the call fails:
    // the points are 450 apart in Y and 20 in Z.
    EXPECT_NEAR(Ch(engine::chDriveshaftLength).ToDouble(), std::sqrt(450.0 * 450.0 + 400.0),
                kTight);
}

TEST_F(DriveshaftAnglesTest, AnglesAgainstTheLateralAxis) {
    engine::Setup.DriveShaftExists = true;
    Place(engine::ptDSO, {30, 650, 340});
    Place(engine::ptDSI, {0, 250, 300});
    std::string message;
    ASSERT_TRUE(engine::CalculateDriveshaftAngles(state_, message));
    EXPECT_NEAR(Ch(engine::chDriveshaftAngleYZ).ToDouble(),
                std::atan(40.0 / 400.0) * halvo::kPropertyRadToDeg, kTight);
    EXPECT_NEAR(Ch(engine::chDriveshaftAngleXY).ToDouble(),
                std::atan(30.0 / 400.0) * halvo::kPropertyRadToDeg, kTight);
    // The total angle combines both offsets, √(30² + 40²) = 50, over the lateral distance of 400:
    // about 7.13 degrees, against 5.71 and 4.29 in the single views.
    EXPECT_NEAR(Ch(engine::chDriveshaftTotalAngle).ToDouble(),
                std::atan(50.0 / 400.0) * halvo::kPropertyRadToDeg, kTight);

    engine::Setup.DriveShaftExists = false;
    // The call above has filled these channels. Without clearing them the empty length below would
    // prove nothing.
    state_.ChannelValues.Clear();
    ASSERT_TRUE(engine::CalculateDriveshaftAngles(state_, message));
    EXPECT_TRUE(Ch(engine::chDriveshaftLength).IsEmpty());
}

// Works on a copy of the loaded static points, so a test can bend the wishbones in state_ without
// changing the static geometry.
class WishboneGeometryTest : public testing::Test {
protected:
    void SetUp() override {
        engine_test::LoadDoubleWishbone();
        engine::CopyPointArray(engine::StaticPoints(), state_.Points);
        engine_test::SetPoint(state_.Points, engine::ptWSA, {0, 100, 300});
        state_.ChannelValues.Clear();
    }

    TSuspState state_;
};

TEST_F(WishboneGeometryTest, FlatWishbonesHaveWholeZeroAngles) {
    // Three points at one height make a level plane. Its angles are stored as a whole 0, not as
    // 0.0, and since two level planes never cross, the swing axle length takes its marker.
    for (engine::EPoint point : {engine::ptUWIR, engine::ptUWIF, engine::ptUWO}) {
        state_.Points(point).Z = 480.0;
    }
    for (engine::EPoint point : {engine::ptLWIR, engine::ptLWIF, engine::ptLWO}) {
        state_.Points(point).Z = 150.0;
    }
    std::string message;
    ASSERT_TRUE(engine::CalculateWishboneGeometry(state_, message));
    EXPECT_TRUE(engine::Setup.GeometryValid);
    for (int channel : {engine::chWBoneLongAngleUpper, engine::chWBoneLatAngleUpper,
                        engine::chWBoneLongAngleLower, engine::chWBoneLatAngleLower}) {
        EXPECT_TRUE(state_.ChannelValues(channel).IsWhole()) << channel;
        EXPECT_EQ(state_.ChannelValues(channel).ToDouble(), 0.0) << channel;
    }
    EXPECT_EQ(state_.ChannelValues(engine::chAntiDiveSwingAxleLength).ToDouble(), 999999.0);
    EXPECT_EQ(state_.ChannelValues(engine::chHalfTrack).ToDouble(), 700.0);
}

TEST_F(WishboneGeometryTest, WishboneInALineInPlanIsRejected) {
    // Moves the outer point onto the plan line of the two inner ones. The plane then has no
    // defined gradients, and the calculation has to fail and clear GeometryValid.
    engine_test::SetPoint(state_.Points, engine::ptUWO, {0, 300, 480});
    std::string message;
    EXPECT_FALSE(engine::CalculateWishboneGeometry(state_, message));
    EXPECT_EQ(message, "Plane of upper wishbone not defined, points lie on a straight line");
    EXPECT_FALSE(engine::Setup.GeometryValid);
}

}  // namespace
