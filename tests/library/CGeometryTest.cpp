/*
 * Checks the geometry library by comparing its results with values worked out by hand. The matrix
 * tests fill ValueArray operands through Matrix and read the product back element by element. The
 * rotation tests go through Rotate, which first has CGeometry build a matrix from three angles and
 * then applies it to a point, so they check both steps together. Angles, vector arithmetic and
 * distances are called directly, with results coming back as return values or through output
 * arguments. Inputs that cannot be computed are expected either to give zero or to raise a
 * numbered halvo::Error, depending on the method.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "CGeometry.h"
#include "Error.h"

namespace {

using halvo::CGeometry;
using halvo::ValueArray;

// Builds a matcher for a callable, not for a value: the call under test has to be wrapped in a
// lambda so that the matcher can run it. It fails when nothing is thrown, when another type is
// thrown, or when the number differs.
auto RaisesNumber(int number) {
    return ::testing::Throws<halvo::Error>(::testing::Property(&halvo::Error::Number, number));
}

using Point = std::array<double, 3>;

// Both dimensions start at lower, so three rows with lower 0 get the bounds 0 to 2. The column
// count comes from the first row: rows must not be empty, and no later row may be longer than the
// first, or its extra values would fall outside the bounds.
ValueArray Matrix(std::int32_t lower, const std::vector<std::vector<double>>& rows) {
    ValueArray m =
        ValueArray::TwoD(lower, lower + static_cast<std::int32_t>(rows.size()) - 1, lower,
                         lower + static_cast<std::int32_t>(rows.front().size()) - 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            m(lower + static_cast<std::int32_t>(i), lower + static_cast<std::int32_t>(j)) =
                rows[i][j];
        }
    }
    return m;
}

// Angles are in degrees, in the order X, Y, Z. The matrix starts as an empty ValueArray, so
// BuildTransformationMatrix has to give it its bounds before TransformPoint reads it.
Point Rotate(const Point& angles, const Point& p) {
    const CGeometry geometry;
    ValueArray m;
    geometry.BuildTransformationMatrix(angles[0], angles[1], angles[2], m);
    Point out{};
    geometry.TransformPoint(p[0], p[1], p[2], m, out[0], out[1], out[2]);
    return out;
}

TEST(CGeometry, SelfTestPasses) {
    std::vector<std::string> failed;
    CGeometry().SelfTest(failed);
    EXPECT_THAT(failed, ::testing::IsEmpty());
}

// A 3x3 times a 3x2 matrix gives 3x2: the first element is 1*1 + 2*3 + 3*5 = 22. The bounds are
// checked before any element is read, since reading through wrong bounds would raise instead of
// reporting a mismatch.
TEST(CGeometry, MatrixMultiplyOfTheWorkedExample) {
    const ValueArray a = Matrix(1, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    const ValueArray b = Matrix(1, {{1, 2}, {3, 4}, {5, 6}});
    ValueArray product;
    CGeometry().MatrixMultiply(a, b, product);
    ASSERT_EQ(product.Bounds().size(), 2u);
    EXPECT_EQ(product.LBound(1), 1);
    EXPECT_EQ(product.UBound(1), 3);
    EXPECT_EQ(product.LBound(2), 1);
    EXPECT_EQ(product.UBound(2), 2);
    const double expected[3][2] = {{22, 28}, {49, 64}, {76, 100}};
    for (std::int32_t i = 1; i <= 3; ++i) {
        for (std::int32_t j = 1; j <= 2; ++j) {
            // The product counts from 1 and the C++ table from 0, hence the shift by one on the
            // expected side only.
            EXPECT_EQ(product(i, j).ToDouble(), expected[i - 1][j - 1]) << i << "," << j;
        }
    }
}

TEST(CGeometry, MatrixMultiplyReadsFromIndexOneWhateverTheBounds) {
    // Row and column 0 hold values that must not take part.
    const ValueArray a = Matrix(0, {{99, 99, 99}, {99, 1, 2}, {99, 3, 4}});
    // With bounds 0 to 2 and 0 to 1, the part that counts is the column 5, 6. The results are 1*5
    // + 2*6 = 17 and 3*5 + 4*6 = 39, and the product is 2x1 rather than 3x2.
    const ValueArray b = Matrix(0, {{99, 99}, {99, 5}, {99, 6}});
    ValueArray product;
    CGeometry().MatrixMultiply(a, b, product);
    EXPECT_EQ(product.UBound(1), 2);
    EXPECT_EQ(product.UBound(2), 1);
    EXPECT_EQ(product(1, 1).ToDouble(), 17);
    EXPECT_EQ(product(2, 1).ToDouble(), 39);
}

// The left factor swaps the rows of b, so the full product is {{3, 4}, {1, 2}}. The same object is
// passed as input and output, so callers may rely on reusing a factor for the result.
TEST(CGeometry, MatrixMultiplyMayWriteOverAFactor) {
    ValueArray a = Matrix(1, {{0, 1}, {1, 0}});
    const ValueArray b = Matrix(1, {{1, 2}, {3, 4}});
    CGeometry().MatrixMultiply(a, b, a);
    EXPECT_EQ(a(1, 1).ToDouble(), 3);
    EXPECT_EQ(a(2, 2).ToDouble(), 2);
}

// Three columns in a call for a third row in b, which has two. The mismatch shows up as a
// subscript error, not as a shortened sum.
TEST(CGeometry, MatrixMultiplyWithTooFewRowsInBRaises) {
    const ValueArray a = Matrix(1, {{1, 2, 3}});
    const ValueArray b = Matrix(1, {{1}, {2}});
    ValueArray product;
    EXPECT_THAT([&] { CGeometry().MatrixMultiply(a, b, product); },
                RaisesNumber(halvo::kErrSubscript));
}

struct RotationCase {
    // Becomes the last part of the test's name, so it must be unique within the list and made of
    // letters, digits or underscores.
    const char* name;
    Point angles;
    Point point;
    Point expected;
    // Largest error allowed per coordinate. Expected values rounded to a few decimals need a wide
    // one; 0 demands exact equality.
    double tolerance;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RotationCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

class Rotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(Rotation, MovesThePoint) {
    const RotationCase& c = GetParam();
    const Point got = Rotate(c.angles, c.point);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(got[k], c.expected[k], c.tolerance) << "coordinate " << k;
    }
}

// The turns are applied about X, then Y, then Z. In WorkedExample the X turn takes (100, 200, 0)
// to (100, 173.2051, 100); the Y turn then gives x = 86.6025 + 50 and z = -50 + 86.6025.
// XTurnsBeforeZ pins the order: X first takes Y to Z, which the Z turn leaves alone, while Z first
// would end at (-1, 0, 0).
INSTANTIATE_TEST_SUITE_P(
    Angles, Rotation,
    ::testing::Values(
        RotationCase{
            "WorkedExample", {30, 30, 0}, {100, 200, 0}, {136.6025, 173.2051, 36.6025}, 0.00005},
        RotationCase{"NoAngleIsIdentity", {0, 0, 0}, {1.5, -2.5, 3.5}, {1.5, -2.5, 3.5}, 0},
        RotationCase{"QuarterAboutXTakesYToZ", {90, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1e-9},
        RotationCase{"QuarterAboutYTakesZToX", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}, 1e-9},
        RotationCase{"QuarterAboutZTakesXToY", {0, 0, 90}, {1, 0, 0}, {0, 1, 0}, 1e-9},
        RotationCase{"XTurnsBeforeZ", {90, 0, 90}, {0, 1, 0}, {0, 0, 1}, 1e-9},
        RotationCase{"OneDegreeAboutY", {0, 1, 0}, {100, 0, 0}, {99.98477, 0, -1.74524}, 0.00001}),
    [](const auto& info) { return std::string(info.param.name); });

// A rotation must preserve lengths and dot products whatever the angles, so this needs no expected
// coordinates. Here u has length 13 and u·v is -3 - 28 + 24 = -7, before and after.
TEST(CGeometry, RotationsKeepLengthsAndAngles) {
    const CGeometry geometry;
    const Point angleSets[] = {{12, -40, 73}, {90, 90, 90}, {-170, 5, 33.3}};
    const Point u{3, -4, 12};
    const Point v{-1, 7, 2};
    for (const Point& angles : angleSets) {
        const Point ru = Rotate(angles, u);
        const Point rv = Rotate(angles, v);
        EXPECT_NEAR(geometry.VectorMagnitude3d(ru[0], ru[1], ru[2]), 13, 1e-9);
        double before = 0;
        double after = 0;
        geometry.VectorDotProduct3d(u[0], u[1], u[2], v[0], v[1], v[2], before);
        geometry.VectorDotProduct3d(ru[0], ru[1], ru[2], rv[0], rv[1], rv[2], after);
        EXPECT_NEAR(after, before, 1e-9);
    }
}

TEST(CGeometry, DegreesConvertWithTheLibraryFactor) {
    // pi of the trigonometry over 3.141592654 / 180 per degree: opposite lines do not
    // quite reach 180 degrees.
    const double angle = CGeometry().AngleBetweenLines(0, 0, 0, 0, 2, 0, 0, 0, 0, 0, -2, 0);
    EXPECT_NEAR(angle, 3.14159265358979 / (3.141592654 / 180), 1e-12);
    // The factor's pi is about 4.1e-10 too large, which makes the result about 2.35e-8 degrees
    // short of 180.
    EXPECT_NEAR(angle, 179.9999999765, 1e-9);
}

struct AngleCase {
    const char* name;
    // Two end points, x1 y1 z1 x2 y2 z2. Their order gives the line its direction, which decides
    // between an angle and its supplement.
    std::array<double, 6> line1;
    std::array<double, 6> line2;
    double expected;
};

void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.name; }

class AngleBetweenLines : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleBetweenLines, MeasuresInDegrees) {
    const AngleCase& c = GetParam();
    EXPECT_NEAR(CGeometry().AngleBetweenLines(c.line1[0], c.line1[1], c.line1[2], c.line1[3],
                                              c.line1[4], c.line1[5], c.line2[0], c.line2[1],
                                              c.line2[2], c.line2[3], c.line2[4], c.line2[5]),
                c.expected, 0.0005);
}

// Only directions matter: LinesApart has the directions (1, 1, 0) and (1, 1, 1) of DiagonalOfCube,
// and so the same angle, though its lines start at different points. Obtuse shows that the result
// is not folded below 90. In the last case rounding can push the cosine just above 1, where an
// unguarded arccosine would give NaN instead of 0.
INSTANTIATE_TEST_SUITE_P(
    Lines, AngleBetweenLines,
    ::testing::Values(AngleCase{"InPlane", {0, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 2, 0}, 63.4349},
                      AngleCase{"DiagonalOfCube", {0, 0, 0, 1, 1, 0}, {0, 0, 0, 1, 1, 1}, 35.2644},
                      AngleCase{"LinesApart", {1, 1, 3, 2, 2, 3}, {0, 0, 2, 1, 1, 3}, 35.2644},
                      AngleCase{"Obtuse", {0, 0, 0, 0, 1, 0}, {0, 0, 0, 1, -1, 0}, 135},
                      AngleCase{"ZeroLengthLine", {1, 2, 3, 1, 2, 3}, {0, 0, 0, 1, 0, 0}, 0},
                      AngleCase{"SameDirectionRoundingAboveOne",
                                {0, 0, 0, 1.1234567, 1.1234567, 1.1234567},
                                {0, 0, 0, 1.1234567, 1.1234567, 1.1234567},
                                0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CGeometry, AngleBetweenVectorsStartsBothAtTheOrigin) {
    // The dot product is 7 and both lengths are 3, so the angle is the arccosine of 7/9.
    EXPECT_NEAR(CGeometry().AngleBetweenVectors(-1, 2, 2, 1, 2, 2), 38.9424, 0.0005);
}

TEST(CGeometry, VectorArithmetic) {
    const CGeometry geometry;
    Point r{};
    geometry.VectorCrossProduct3d(1, 0, 0, 0, 1, 0, r[0], r[1], r[2]);
    EXPECT_EQ(r, (Point{0, 0, 1}));
    geometry.VectorCrossProduct3d(2, 3, 4, 5, 6, 7, r[0], r[1], r[2]);
    EXPECT_EQ(r, (Point{-3, 6, -3}));
    geometry.VectorAdd3d(1, 2, 3, 10, 20, 30, r[0], r[1], r[2]);
    EXPECT_EQ(r, (Point{11, 22, 33}));
    geometry.VectorSubtract3d(1, 2, 3, 10, 20, 30, r[0], r[1], r[2]);
    EXPECT_EQ(r, (Point{-9, -18, -27}));
    double dot = 0;
    geometry.VectorDotProduct3d(2, 3, 4, 5, 6, 7, dot);
    EXPECT_EQ(dot, 56);
    EXPECT_EQ(geometry.VectorMagnitude3d(3, 4, 0), 5);
    EXPECT_EQ(geometry.VectorMagnitude3d(0, 0, 0), 0);
    // A zero vector has no direction; it comes back as zeros rather than raising on the division
    // by its length.
    geometry.UnitVector3d(0, 0, 0, r[0], r[1], r[2]);
    EXPECT_EQ(r, (Point{0, 0, 0}));
    geometry.UnitVector3d(0, -3, 4, r[0], r[1], r[2]);
    EXPECT_NEAR(r[1], -0.6, 1e-15);
    EXPECT_NEAR(r[2], 0.8, 1e-15);
    // The square of 1e200 does not fit a double. The overflow has to surface as an error, not as
    // an infinite length.
    EXPECT_THAT([&] { (void)geometry.VectorMagnitude3d(1e200, 0, 0); },
                RaisesNumber(halvo::kErrOverflow));
}

TEST(CGeometry, LineDistanceToPoint) {
    const CGeometry geometry;
    // The line's direction is (2, -1, 3), of squared length 14, and the point is offset by (0, 1,
    // 0). The squared distance is 1 - 1/14 = 13/14.
    EXPECT_NEAR(geometry.LineDistanceToPoint(1, 1, 1, 3, 0, 4, 1, 2, 1), std::sqrt(13.0 / 14.0),
                1e-12);
    // The point lies beyond the second end, yet the distance is 0: the line is taken as endless,
    // not as a segment.
    EXPECT_NEAR(geometry.LineDistanceToPoint(0, 0, 0, 10, 0, 0, 25, 0, 0), 0, 1e-12);
    EXPECT_NEAR(geometry.LineDistanceToPoint(0, 0, 0, 10, 0, 0, 3, 4, 0), 4, 1e-12);
    // A line of zero length measures nothing.
    EXPECT_EQ(geometry.LineDistanceToPoint(1, 1, 1, 1, 1, 1, 5, 5, 5), 0);
}

TEST(CGeometry, IntersectNormalPointToLine) {
    const CGeometry geometry;
    Point foot{};
    geometry.IntersectNormalPointToLine(0, 0, 0, 10, 0, 0, 3, 4, 0, foot[0], foot[1], foot[2]);
    EXPECT_NEAR(foot[0], 3, 1e-12);
    EXPECT_NEAR(foot[1], 0, 1e-12);
    EXPECT_NEAR(foot[2], 0, 1e-12);
    // The foot may lie before the first point, here at x = -2; it is not held to the segment.
    geometry.IntersectNormalPointToLine(0, 0, 0, 10, 0, 0, -2, 1, 0, foot[0], foot[1], foot[2]);
    EXPECT_NEAR(foot[0], -2, 1e-12);
    // The foot on a skew line is where the distance is measured.
    geometry.IntersectNormalPointToLine(1, 1, 1, 3, 0, 4, 1, 2, 1, foot[0], foot[1], foot[2]);
    EXPECT_NEAR(geometry.VectorMagnitude3d(foot[0] - 1, foot[1] - 2, foot[2] - 1),
                std::sqrt(13.0 / 14.0), 1e-12);
    EXPECT_NEAR(geometry.LineDistanceToPoint(1, 1, 1, 3, 0, 4, foot[0], foot[1], foot[2]), 0,
                1e-12);
    // Unlike LineDistanceToPoint, which returns 0 for a line of zero length, this method has no
    // foot to give and raises.
    EXPECT_THAT(
        [&] {
            geometry.IntersectNormalPointToLine(1, 1, 1, 1, 1, 1, 3, 4, 0, foot[0], foot[1],
                                                foot[2]);
        },
        RaisesNumber(halvo::kErrOverflow));
}

}  // namespace
