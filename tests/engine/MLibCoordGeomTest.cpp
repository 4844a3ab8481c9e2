/*
 * Checks point, line, polygon and rotation geometry against values worked out by hand. The
 * routines treat degenerate input differently, and callers depend on which they get: a distance to
 * a line without direction is zero, a foot on such a line raises, and a crossing that does not
 * exist gives a marker coordinate. The polygon cases run the strict and the inclusive test on the
 * same points. The rotation cases build a matrix first and then pass a point through it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Error.h"
#include "MLibCoordGeom.h"

namespace {

// One hundred times the double epsilon, which leaves room for a few rounding steps on values near
// 1.
constexpr double kEdgeTolerance = 2.2204460492503102e-14;
// Expected coordinates are written with about four decimals, such as -70.7106 for -70.71068, so a
// tighter tolerance would fail on the table itself.
constexpr double kRotationTolerance = 0.001;

TEST(DistancePointToLineTest, WorkedValues) {
    // The line direction is (2, -1, 3) with squared length 14, and the point is offset (0, 1, 0)
    // from the first line point. Their cross product is (3, 0, -2) with squared length 13, hence
    // the root of 13 / 14.
    EXPECT_NEAR(engine::DistancePointToLine(1, 1, 1, 3, 0, 4, 1, 2, 1), std::sqrt(13.0 / 14.0),
                kEdgeTolerance);
    EXPECT_NEAR(engine::DistancePointToLine(1, 1, 0, 3, 1, 0, 2, 1, 0), 0.0, kEdgeTolerance);
    // Coincident line points give no direction and so no distance.
    EXPECT_EQ(engine::DistancePointToLine(1, 1, 1, 1, 1, 1, 5, 5, 5), 0.0);
}

TEST(NormalPointOnLineTest, FootAgreesWithAProjection) {
    // Foot of (1, 2, 1) on the line through (1, 1, 1) and (3, 0, 4), by projection.
    const double ux = 2.0;
    const double uy = -1.0;
    const double uz = 3.0;
    // The parameter along the line from its first point, here -1 / 14. It is negative, so the foot
    // lies just before the first point, near (0.857, 1.071, 0.786), and must not be clamped to the
    // segment.
    const double k = (0.0 * ux + 1.0 * uy + 0.0 * uz) / (ux * ux + uy * uy + uz * uz);
    double fx = 0.0;
    double fy = 0.0;
    double fz = 0.0;
    engine::NormalPointOnLine(1, 1, 1, 3, 0, 4, 1, 2, 1, fx, fy, fz);
    EXPECT_NEAR(fx, 1.0 + k * ux, 1e-12);
    EXPECT_NEAR(fy, 1.0 + k * uy, 1e-12);
    EXPECT_NEAR(fz, 1.0 + k * uz, 1e-12);
}

// Unlike DistancePointToLine, which returns zero for such a line, this function has no foot to
// give. Callers must keep the two points apart or handle the error.
TEST(NormalPointOnLineTest, CoincidentLinePointsRaise) {
    double fx = 0.0;
    double fy = 0.0;
    double fz = 0.0;
    EXPECT_THROW(engine::NormalPointOnLine(1, 1, 1, 1, 1, 1, 0, 0, 0, fx, fy, fz), halvo::Error);
}

TEST(IntersectLines2dTest, CrossingLinesMeet) {
    double xi = 0.0;
    double yi = 0.0;
    engine::IntersectLines2d(0, 0, 2, 2, 0, 2, 2, 0, xi, yi);
    EXPECT_EQ(xi, 1.0);
    EXPECT_EQ(yi, 1.0);
}

// Callers must compare with 1E+38 before using the result, since no error is raised. The first
// pair is y = x and y = x + 1, and in the second pair the first line has shrunk to a point.
TEST(IntersectLines2dTest, ParallelAndDegenerateLinesGiveTheMarkerWithoutRaising) {
    double xi = 0.0;
    double yi = 0.0;
    engine::IntersectLines2d(0, 0, 1, 1, 0, 1, 1, 2, xi, yi);
    EXPECT_EQ(xi, 1E+38);
    EXPECT_EQ(yi, 1E+38);
    engine::IntersectLines2d(0, 0, 0, 0, 3, 1, 4, 7, xi, yi);
    EXPECT_EQ(xi, 1E+38);
    EXPECT_EQ(yi, 1E+38);
}

// Corners in order, with xs and ys matched by index. The last corner joins back to the first, so
// the start is not repeated at the end.
struct Polygon {
    std::vector<double> xs;
    std::vector<double> ys;
};

const Polygon kUnitSquare{{0, 0, 1, 1}, {0, 1, 1, 0}};
const Polygon kNotched{{0, 0, 2, 4, 5, 3}, {0, 5, 3, 4, 2, 2}};
// The top edge drops to the corner (3, 3), and the spike at (2, 5) overhangs it. The point (1, 5)
// is level with three corners yet outside, which catches miscounted crossings at corners.
const Polygon kSpiked{{0, 0, 3, 2, 5, 5}, {0, 5, 3, 5, 5, 0}};
const Polygon kTriangle{{0, 3, 6}, {0, 3, 0}};

// On the boundary the strict answer depends on the side: the left edge of the square counts as
// inside and the right edge as outside. The inclusive answer is true on the boundary either way.
struct PolygonCase {
    const char* name;
    const Polygon* polygon;
    double x;
    double y;
    std::optional<bool> strict;  // not given where only the inclusive answer is fixed
    bool inclusive;
};

void PrintTo(const PolygonCase& c, std::ostream* os) { *os << c.name; }

class PolygonTest : public testing::TestWithParam<PolygonCase> {};

TEST_P(PolygonTest, InsideOutsideAndOnTheEdges) {
    const PolygonCase& c = GetParam();
    const int n = static_cast<int>(c.polygon->xs.size());
    if (c.strict) {
        EXPECT_EQ(engine::IsPointInPolygon(c.x, c.y, c.polygon->xs, c.polygon->ys, n), *c.strict);
    }
    // The inclusive test must stay narrow. In the triangle, (1.5, 1.5000001) is only 1e-7 above
    // the edge y = x and must still be outside.
    EXPECT_EQ(engine::IsPointInPolygonInclusive(c.x, c.y, c.polygon->xs, c.polygon->ys, n),
              c.inclusive);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, PolygonTest,
    testing::Values(PolygonCase{"SquareCentre", &kUnitSquare, 0.5, 0.5, true, true},
                    PolygonCase{"SquareLeftEdge", &kUnitSquare, 0.0, 0.5, true, true},
                    PolygonCase{"SquareRightEdge", &kUnitSquare, 1.0, 0.5, false, true},
                    PolygonCase{"NotchedInside1", &kNotched, 1, 2, true, true},
                    PolygonCase{"NotchedInside2", &kNotched, 2, 2.9, true, true},
                    PolygonCase{"NotchedInside3", &kNotched, 3, 2.1, true, true},
                    PolygonCase{"NotchedOutsideLeft", &kNotched, -1, 1, false, false},
                    PolygonCase{"NotchedOutsideNotch", &kNotched, 3, 1.9, false, false},
                    PolygonCase{"NotchedEdge0_2", &kNotched, 0, 2, std::nullopt, true},
                    PolygonCase{"NotchedEdge1_4", &kNotched, 1, 4, false, true},
                    PolygonCase{"NotchedEdge3_3p5", &kNotched, 3, 3.5, std::nullopt, true},
                    PolygonCase{"NotchedEdge4p5_3", &kNotched, 4.5, 3, false, true},
                    PolygonCase{"NotchedEdge4_2", &kNotched, 4, 2, std::nullopt, true},
                    PolygonCase{"NotchedEdge1p5_1", &kNotched, 1.5, 1, false, true},
                    PolygonCase{"SpikedInside", &kSpiked, 1, 2, true, true},
                    PolygonCase{"SpikedVertex", &kSpiked, 3, 3, true, true},
                    PolygonCase{"SpikedOutsideLeft", &kSpiked, -1, 1, false, false},
                    PolygonCase{"SpikedOutsideTop", &kSpiked, 1, 5, false, false},
                    PolygonCase{"TriangleOrigin", &kTriangle, 0, 0, true, true},
                    PolygonCase{"TriangleRightVertex", &kTriangle, 6, 0, false, true},
                    PolygonCase{"TriangleApex", &kTriangle, 3, 3, false, true},
                    PolygonCase{"TriangleRightEdge", &kTriangle, 4.5, 1.5, false, true},
                    PolygonCase{"TriangleBase", &kTriangle, 1, 0, std::nullopt, true},
                    PolygonCase{"TriangleJustOutside", &kTriangle, 1.5, 1.5000001, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PolygonTest, VertexCountIsCheckedAgainstTheArrays) {
    // A count of zero encloses nothing and is a plain false. A count beyond the four corners held
    // raises a subscript error.
    EXPECT_FALSE(engine::IsPointInPolygon(0.5, 0.5, kUnitSquare.xs, kUnitSquare.ys, 0));
    try {
        engine::IsPointInPolygon(0.5, 0.5, kUnitSquare.xs, kUnitSquare.ys, 5);
        // Without this line a call that returned normally would let the test pass.
        FAIL() << "nothing raised";
    } catch (const halvo::Error& e) {
        EXPECT_EQ(e.Number(), halvo::kErrSubscript);
    }
}

// Angles are in degrees and turn about X, then Y, then Z, with the axes fixed. With 90, 90, 90 the
// point (0, 100, 0) goes to (0, 0, 100), then (100, 0, 0), then back to (0, 100, 0), so another
// order would show up.
struct RotationCase {
    const char* name;
    double a1;
    double a2;
    double a3;
    double x;
    double y;
    double z;
    double ex;
    double ey;
    double ez;
};

void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

class RotationTest : public testing::TestWithParam<RotationCase> {};

TEST_P(RotationTest, MapsThePoint) {
    const RotationCase& c = GetParam();
    engine::TRotationMatrix matrix;
    engine::BuildRotationMatrix(c.a1, c.a2, c.a3, matrix);
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    engine::TransformPoint(c.x, c.y, c.z, matrix, x, y, z);
    EXPECT_NEAR(x, c.ex, kRotationTolerance);
    EXPECT_NEAR(y, c.ey, kRotationTolerance);
    EXPECT_NEAR(z, c.ez, kRotationTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, RotationTest,
    testing::Values(RotationCase{"RollOnlyLeavesX", 1, 0, 0, 100, 0, 0, 100, 0, 0},
                    RotationCase{"PitchAndYaw", 0, 45, 45, 100, 0, 0, 50, 50, -70.7106},
                    RotationCase{"QuarterTurnsX", 90, 90, 90, 100, 0, 0, 0, 0, -100},
                    RotationCase{"QuarterTurnsY", 90, 90, 90, 0, 100, 0, 0, 100, 0},
                    RotationCase{"QuarterTurnsZ", 90, 90, 90, 0, 0, 100, 100, 0, 0},
                    RotationCase{"RollAndPitch", 30, 30, 0, 100, 200, 0, 136.6025, 173.2051,
                                 36.6025},
                    RotationCase{"OneDegreeRoll", 1, 0, 0, 100, 200, 0, 100, 199.9695, 3.4905}),
    [](const auto& info) { return std::string(info.param.name); });

// Exact equality holds because the sine and cosine of zero are exact, so an unrotated point picks
// up no rounding.
TEST(RotationTest, ZeroAnglesAreExactlyTheIdentity) {
    engine::TRotationMatrix matrix;
    engine::BuildRotationMatrix(0, 0, 0, matrix);
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    engine::TransformPoint(100, 0, 0, matrix, x, y, z);
    EXPECT_EQ(x, 100.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(z, 0.0);
}

}  // namespace
