/*
 * Works out sums, products, lengths, angles, distances and rotations in 3-D. The public methods
 * pack their separate coordinates into a small struct, leave most of the arithmetic to the helpers
 * in the unnamed namespace, and unpack the result into the caller's references. They keep no state
 * in the object, so calls can come in any order, except that TransformPoint needs a matrix filled
 * beforehand, for instance by BuildTransformationMatrix. The self test runs several of the public
 * methods on cases with known answers and collects the names of those that fail.
 */
#include "CGeometry.h"

#include <array>
#include <cmath>
#include <utility>

#include "AngleFactors.h"
#include "CMathUtils.h"
#include "CTrigonometry.h"
#include "CheckedMath.h"

namespace halvo {
namespace {

// Used in both directions: angles coming in are multiplied by it, and the arc cosine is divided by
// it on the way out. Changing it shifts the rotation matrices and the measured angles together.
constexpr double kDegToRad = kGeometryDegToRad;

// An aggregate, so that braces in the order x, y, z build one directly in a call.
struct Vec3 {
    double x;
    double y;
    double z;
};

// Takes b from a, so the direction from a first point to a second one needs the second point as a:
// from (1, 1, 1) to (3, 0, 4) it is (2, -1, 3).
Vec3 Minus(const Vec3& a, const Vec3& b) {
    return {Checked(a.x - b.x), Checked(a.y - b.y), Checked(a.z - b.z)};
}

Vec3 Plus(const Vec3& a, const Vec3& b) {
    return {Checked(a.x + b.x), Checked(a.y + b.y), Checked(a.z + b.z)};
}

// Each product and each partial sum goes through Checked by itself, so that an intermediate value
// is examined before the next step builds on it. Cross and Magnitude follow the same pattern.
double Dot(const Vec3& a, const Vec3& b) {
    return Checked(Checked(Checked(a.x * b.x) + Checked(a.y * b.y)) + Checked(a.z * b.z));
}

// The order of the factors matters: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping the two
// gives (0, 0, -1).
Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {Checked(Checked(a.y * b.z) - Checked(a.z * b.y)),
            Checked(Checked(a.z * b.x) - Checked(a.x * b.z)),
            Checked(Checked(a.x * b.y) - Checked(a.y * b.x))};
}

// Square root of the sum of squares: (3, 4, 0) gives 25 and then 5. The squares set the usable
// range, since a component above about 1.3e154 already has a square beyond what a double can hold.
double Magnitude(const Vec3& v) {
    const double s = Checked(Checked(Checked(v.x * v.x) + Checked(v.y * v.y)) + Checked(v.z * v.z));
    return ExactlyEqual(s, 0.0) ? 0.0 : Pow(s, 0.5);
}

// The zero vector has no direction and is returned as zero before the division by its length.
// LineDistanceToPoint relies on this when its two line points are equal.
Vec3 Unit(const Vec3& v) {
    const double m = Magnitude(v);
    if (ExactlyEqual(m, 0.0)) {
        return {0.0, 0.0, 0.0};
    }
    return {Div(v.x, m), Div(v.y, m), Div(v.z, m)};
}

// Uses dot product = length * length * cosine. For (1, 0, 0) and (1, 2, 0) the dot product is 1
// and the lengths multiply to 2.23607, so the cosine is 0.44721 and the angle 63.434 degrees.
double AngleBetween(const Vec3& d1, const Vec3& d2) {
    const double p = Dot(d1, d2);
    const double m1 = Magnitude(d1);
    const double m2 = Magnitude(d2);
    const double lengths = Checked(m2 * m1);
    // Lengths are not negative, so this catches a product of zero, which would otherwise be the
    // divisor below.
    if (lengths <= 0.0) {
        return 0.0;
    }
    // The arc cosine clamps a cosine that rounding pushed beyond 1.
    return Div(CTrigonometry().ArcCos(Div(p, lengths)), kDegToRad);
}

}  // namespace

// Only the directions count, each from point 1 to point 2; the lines need not meet. Swapping the
// two points of one line turns an angle of 35 degrees into 145.
double CGeometry::AngleBetweenLines(double arLine1Point1X, double arLine1Point1Y,
                                    double arLine1Point1Z, double arLine1Point2X,
                                    double arLine1Point2Y, double arLine1Point2Z,
                                    double arLine2Point1X, double arLine2Point1Y,
                                    double arLine2Point1Z, double arLine2Point2X,
                                    double arLine2Point2Y, double arLine2Point2Z) const {
    const Vec3 d1 = Minus({arLine1Point2X, arLine1Point2Y, arLine1Point2Z},
                          {arLine1Point1X, arLine1Point1Y, arLine1Point1Z});
    const Vec3 d2 = Minus({arLine2Point2X, arLine2Point2Y, arLine2Point2Z},
                          {arLine2Point1X, arLine2Point1Y, arLine2Point1Z});
    return AngleBetween(d1, d2);
}

double CGeometry::AngleBetweenVectors(double arVector1X, double arVector1Y, double arVector1Z,
                                      double arVector2X, double arVector2Y,
                                      double arVector2Z) const {
    // Each vector becomes a line that starts at the origin, so a zero vector is a line of zero
    // length and gives the angle 0.
    return AngleBetweenLines(0, 0, 0, arVector1X, arVector1Y, arVector1Z, 0, 0, 0, arVector2X,
                             arVector2Y, arVector2Z);
}

// The matrix is meant for a point written as a column, as TransformPoint applies it. The point
// therefore turns about the x axis first, then about y and last about z, and the same three angles
// in another order generally give a different result.
void CGeometry::BuildTransformationMatrix(double arDegX, double arDegY, double arDegZ,
                                          ValueArray& aaRotMatrix) const {
    const double a = Checked(arDegX * kDegToRad);
    const double b = Checked(arDegY * kDegToRad);
    const double c = Checked(arDegZ * kDegToRad);
    const double sx = std::sin(a);
    const double cx = std::cos(a);
    const double sy = std::sin(b);
    const double cy = std::cos(b);
    const double sz = std::sin(c);
    const double cz = std::cos(c);
    // Filled aside and moved into the caller's array at the end, so whatever bounds that array had
    // before do not matter.
    ValueArray m = ValueArray::TwoD(1, 3, 1, 3);
    // The entries combine sines and cosines, which lie between -1 and 1, so they cannot overflow
    // and are not passed through Checked. For (90, 90, 90) the rows come out, apart from rounding,
    // as (0, 0, 1), (0, 1, 0) and (-1, 0, 0).
    m(1, 1) = cz * cy;
    m(1, 2) = cz * sy * sx - sz * cx;
    m(1, 3) = cz * sy * cx + sz * sx;
    m(2, 1) = sz * cy;
    m(2, 2) = sz * sy * sx + cz * cx;
    m(2, 3) = sz * sy * cx - cz * sx;
    m(3, 1) = -sy;
    m(3, 2) = sx * cy;
    m(3, 3) = cx * cy;
    aaRotMatrix = std::move(m);
}

// Works from the three side lengths of the triangle A, B, P rather than from a dot product. With A
// (0, 0, 0), B (4, 0, 0) and P (1, 2, 0) the squared sides are 5, 13 and 16, so t = (5 + 16 - 13)
// / 8 = 1, along = 0.25 and the foot is (1, 0, 0).
void CGeometry::IntersectNormalPointToLine(double arLine1X, double arLine1Y, double arLine1Z,
                                           double arLine2X, double arLine2Y, double arLine2Z,
                                           double arPointX, double arPointY, double arPointZ,
                                           double& arInterX, double& arInterY,
                                           double& arInterZ) const {
    const Vec3 a{arLine1X, arLine1Y, arLine1Z};
    const Vec3 b{arLine2X, arLine2Y, arLine2Z};
    const Vec3 p{arPointX, arPointY, arPointZ};
    const double da = Magnitude(Minus(a, p));
    const double db = Magnitude(Minus(b, p));
    const double c = Magnitude(Minus(a, b));
    // Signed distance from A to the foot, by the cosine rule.
    const double t = Div(Checked(Checked(Pow(da, 2) + Pow(c, 2)) - Pow(db, 2)), Checked(2 * c));
    // The foot's position as a fraction of the way from A to B. It is not clamped: below 0 the
    // foot lies before A, above 1 beyond B, which is what makes the line infinite.
    const double along = Div(t, c);
    const Vec3 ab = Minus(b, a);
    const Vec3 foot =
        Plus(a, {Checked(along * ab.x), Checked(along * ab.y), Checked(along * ab.z)});
    // Written only once the foot is complete, so a fault raised on the way leaves the caller's
    // variables as they were.
    arInterX = foot.x;
    arInterY = foot.y;
    arInterZ = foot.z;
}

// The cross product of P - A with a unit vector along the line has the length |P - A| *
// sin(angle), which is the perpendicular distance. The unit vector points from B to A here, but
// its sign drops out in the magnitude.
double CGeometry::LineDistanceToPoint(double arLine1X, double arLine1Y, double arLine1Z,
                                      double arLine2X, double arLine2Y, double arLine2Z,
                                      double arPointX, double arPointY, double arPointZ) const {
    const Vec3 a{arLine1X, arLine1Y, arLine1Z};
    const Vec3 u = Unit(Minus(a, {arLine2X, arLine2Y, arLine2Z}));
    const Vec3 w = Minus({arPointX, arPointY, arPointZ}, a);
    return Magnitude(Cross(w, u));
}

void CGeometry::MatrixMultiply(const ValueArray& aaMatrixA, const ValueArray& aaMatrixB,
                               ValueArray& aaMatrixResult) const {
    // Sizes are taken from the upper bounds alone. The number of terms in each sum comes from the
    // columns of A, so B must have rows 1 to that same number.
    const std::int32_t rows = aaMatrixA.UBound(1);
    const std::int32_t inner = aaMatrixA.UBound(2);
    const std::int32_t columns = aaMatrixB.UBound(2);
    // Built aside, so that the result may be one of the factors.
    ValueArray product = ValueArray::TwoD(1, rows, 1, columns);
    for (std::int32_t i = 1; i <= rows; ++i) {
        for (std::int32_t j = 1; j <= columns; ++j) {
            double sum = 0.0;
            for (std::int32_t k = 1; k <= inner; ++k) {
                // Row i of A against column j of B. In the self test the first entry is 1 * 1 + 2
                // * 3 + 3 * 5 = 22.
                sum =
                    Checked(sum + Checked(aaMatrixA(i, k).ToDouble() * aaMatrixB(k, j).ToDouble()));
            }
            product(i, j) = sum;
        }
    }
    aaMatrixResult = std::move(product);
}

// Each new coordinate is the dot product of one matrix row with the point. The matrix is read at
// indexes 1 to 3 in both dimensions, while the local result array counts from 0.
void CGeometry::TransformPoint(double arOriginalPointX, double arOriginalPointY,
                               double arOriginalPointZ, const ValueArray& aaRotMatrix,
                               double& arNewPointX, double& arNewPointY,
                               double& arNewPointZ) const {
    // The coordinates arrive as copies and the outputs are written after all three rows are done,
    // so the caller may pass the same variables as input and output, as the self test does.
    const Vec3 point{arOriginalPointX, arOriginalPointY, arOriginalPointZ};
    std::array<double, 3> result{};
    for (std::int32_t i = 1; i <= 3; ++i) {
        const Vec3 row{aaRotMatrix(i, 1).ToDouble(), aaRotMatrix(i, 2).ToDouble(),
                       aaRotMatrix(i, 3).ToDouble()};
        result[static_cast<std::size_t>(i - 1)] = Dot(row, point);
    }
    arNewPointX = result[0];
    arNewPointY = result[1];
    arNewPointZ = result[2];
}

void CGeometry::UnitVector3d(double arVectorX, double arVectorY, double arVectorZ, double& arUnitX,
                             double& arUnitY, double& arUnitZ) const {
    const Vec3 u = Unit({arVectorX, arVectorY, arVectorZ});
    arUnitX = u.x;
    arUnitY = u.y;
    arUnitZ = u.z;
}

// The inputs are copies and the sum is complete before the first output is written, so a result
// variable may also be one of the inputs. The same holds for the cross product, the subtraction
// and the unit vector.
void CGeometry::VectorAdd3d(double arVector1X, double arVector1Y, double arVector1Z,
                            double arVector2X, double arVector2Y, double arVector2Z,
                            double& arResultX, double& arResultY, double& arResultZ) const {
    const Vec3 r = Plus({arVector1X, arVector1Y, arVector1Z}, {arVector2X, arVector2Y, arVector2Z});
    arResultX = r.x;
    arResultY = r.y;
    arResultZ = r.z;
}

void CGeometry::VectorCrossProduct3d(double arVector1X, double arVector1Y, double arVector1Z,
                                     double arVector2X, double arVector2Y, double arVector2Z,
                                     double& arResultX, double& arResultY,
                                     double& arResultZ) const {
    const Vec3 r =
        Cross({arVector1X, arVector1Y, arVector1Z}, {arVector2X, arVector2Y, arVector2Z});
    arResultX = r.x;
    arResultY = r.y;
    arResultZ = r.z;
}

void CGeometry::VectorDotProduct3d(double arVector1X, double arVector1Y, double arVector1Z,
                                   double arVector2X, double arVector2Y, double arVector2Z,
                                   double& arResult) const {
    arResult = Dot({arVector1X, arVector1Y, arVector1Z}, {arVector2X, arVector2Y, arVector2Z});
}

double CGeometry::VectorMagnitude3d(double arVectorX, double arVectorY, double arVectorZ) const {
    return Magnitude({arVectorX, arVectorY, arVectorZ});
}

// First minus second: for two points this is the vector leading from point 2 to point 1.
void CGeometry::VectorSubtract3d(double arVector1X, double arVector1Y, double arVector1Z,
                                 double arVector2X, double arVector2Y, double arVector2Z,
                                 double& arResultX, double& arResultY, double& arResultZ) const {
    const Vec3 r =
        Minus({arVector1X, arVector1Y, arVector1Z}, {arVector2X, arVector2Y, arVector2Z});
    arResultX = r.x;
    arResultY = r.y;
    arResultZ = r.z;
}

// Appends to the list without clearing it, and a failure in one block does not stop the later
// ones. Each of the four names is added at most once per call.
void CGeometry::SelfTest(std::vector<std::string>& failedTests) const {
    // Distance of a point from a skew line: the square root of 13 / 14.
    if (std::fabs(LineDistanceToPoint(1, 1, 1, 3, 0, 4, 1, 2, 1) - Pow(13.0 / 14.0, 0.5)) >
        0.00001) {
        failedTests.push_back("SelfTest_LineDistanceToPoint");
    }

    // A 3 by 3 times a 3 by 2 matrix.
    {
        ValueArray a = ValueArray::TwoD(1, 3, 1, 3);
        ValueArray b = ValueArray::TwoD(1, 3, 1, 2);
        // Row by row, a receives 1 to 9 and b receives 1 to 6: a(2, 3) = 3 * 1 + 3 = 6 and b(3, 1)
        // = 2 * 2 + 1 = 5.
        for (std::int32_t i = 1; i <= 3; ++i) {
            for (std::int32_t j = 1; j <= 3; ++j) {
                a(i, j) = static_cast<double>(3 * (i - 1) + j);
            }
            for (std::int32_t j = 1; j <= 2; ++j) {
                b(i, j) = static_cast<double>(2 * (i - 1) + j);
            }
        }
        const double expected[3][2] = {{22, 28}, {49, 64}, {76, 100}};
        ValueArray product;
        MatrixMultiply(a, b, product);
        // The bounds are tested first and the loops run only while ok holds, so a product of the
        // wrong shape is reported without reading entries it does not have.
        bool ok = product.LBound(1) == 1 && product.UBound(1) == 3 && product.LBound(2) == 1 &&
                  product.UBound(2) == 2;
        for (std::int32_t i = 1; ok && i <= 3; ++i) {
            for (std::int32_t j = 1; ok && j <= 2; ++j) {
                ok = ExactlyEqual(product(i, j).ToDouble(), expected[i - 1][j - 1]);
            }
        }
        if (!ok) {
            failedTests.push_back("SelfTest_MatrixMultiplication");
        }
    }

    // Rotations of points; each case applies its matrix `times` times in succession.
    {
        struct TransformCase {
            std::array<double, 3> angles;
            std::array<double, 3> point;
            int times;
            std::array<double, 3> expected;
            // True asks for equal values, which suits turns that bring in no rounding, such as
            // zero angles or a point on the x axis turned about x. False allows a difference below
            // 0.001, since the table rounds its figures to four decimals.
            bool exact;
        };
        // Worked through for (30, 30, 0) and the point (100, 200, 0): x = 86.6025 + 0.25 * 200 =
        // 136.6025, y = 0.866025 * 200 = 173.2051, z = -50 + 0.5 * 0.866025 * 200 = 36.6025.
        const TransformCase cases[] = {
            {{0, 0, 0}, {100, 0, 0}, 1, {100, 0, 0}, true},
            {{1, 0, 0}, {100, 0, 0}, 1, {100, 0, 0}, true},
            {{0, 45, 45}, {100, 0, 0}, 1, {50, 50, -70.7106}, false},
            {{0, 0, 0}, {100, 200, 0}, 1, {100, 200, 0}, true},
            {{1, 0, 0}, {100, 200, 0}, 1, {100, 199.9695, 3.4905}, false},
            {{30, 30, 0}, {100, 200, 0}, 1, {136.6025, 173.2051, 36.6025}, false},
            {{90, 90, 90}, {100, 0, 0}, 1, {0, 0, -100}, false},
            {{90, 90, 90}, {0, 100, 0}, 1, {0, 100, 0}, false},
            {{90, 90, 90}, {0, 0, 100}, 1, {100, 0, 0}, false},
            // One degree about y, about z, about x then y, and about y off the x axis:
            // cos 1 deg = 0.99984770, sin 1 deg = 0.01745241.
            {{0, 1, 0}, {100, 0, 0}, 1, {99.9848, 0, -1.7452}, false},
            {{0, 0, 1}, {100, 0, 0}, 1, {99.9848, 1.7452, 0}, false},
            {{1, 1, 0}, {100, 0, 0}, 1, {99.9848, 0, -1.7452}, false},
            {{0, 1, 0}, {100, 200, 0}, 1, {99.9848, 200, -1.7452}, false},
            // (90, 90, 90) turns a quarter about y: four turns come back to the start.
            {{90, 90, 90}, {100, 200, 300}, 1, {300, 200, -100}, false},
            {{90, 90, 90}, {100, 200, 300}, 2, {-100, 200, -300}, false},
            {{90, 90, 90}, {100, 200, 300}, 3, {-300, 200, 100}, false},
            {{90, 90, 90}, {100, 200, 300}, 4, {100, 200, 300}, false},
        };
        for (const TransformCase& c : cases) {
            ValueArray matrix;
            BuildTransformationMatrix(c.angles[0], c.angles[1], c.angles[2], matrix);
            std::array<double, 3> p = c.point;
            for (int n = 0; n < c.times; ++n) {
                // The result goes back into p, so the next pass turns the point already turned.
                TransformPoint(p[0], p[1], p[2], matrix, p[0], p[1], p[2]);
            }
            bool ok = true;
            for (std::size_t k = 0; k < 3; ++k) {
                ok = ok && (c.exact ? ExactlyEqual(p[k], c.expected[k])
                                    : std::fabs(p[k] - c.expected[k]) < 0.001);
            }
            if (!ok) {
                failedTests.push_back("SelfTest_TransformPoint");
                // One failing case settles the test; going on could add the same name again.
                break;
            }
        }
    }

    // Angles between lines, to 3 decimal places.
    {
        struct AngleCase {
            // The first point's x, y, z, then the second point's.
            std::array<double, 6> line1;
            std::array<double, 6> line2;
            double expected;
        };
        // The pairs cover swapped lines, lines that share no point, and cosines at or near 1, 0
        // and -1. In the sixth pair the directions are (-1, 2, 2) and (1, 2, 2): the dot product
        // is 7, the lengths multiply to 9, and the arc cosine of 7 / 9 is 38.942 degrees.
        const AngleCase cases[] = {
            {{0, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 2, 0}, 63.434},
            {{0, 0, 0, 1, 2, 0}, {0, 0, 0, 1, 0, 0}, 63.434},
            {{0, 0, 0, 1, 1, 0}, {0, 0, 0, 1, 1, 1}, 35.264},
            {{1, 1, 3, 2, 2, 3}, {0, 0, 2, 1, 1, 3}, 35.264},
            {{0, 0, 2, 1, 1, 2}, {0, 0, 2, 1, 1, 3}, 35.264},
            {{1, 0, 0, 0, 2, 2}, {0, 0, 0, 1, 2, 2}, 38.942},
            {{0, 0, 0, 0, 1, 0}, {0, 0, 0, 1, 0, 0}, 90},
            {{0, 0, 0, 0, 1, 0}, {0, 0, 0, 1, 0.001, 0}, 89.942},
            {{0, 0, 0, 0, 1, 0}, {0, 0, 0, 1, -0.001, 0}, 90.057},
            {{0, 0, 0, 0, 1, 0}, {0, 0, 0, 1, -1, 0}, 135},
            {{0, 0, 0, 0, 1, 0}, {0, 0, 0, 0.001, -1, 0}, 179.942},
            {{0, 0, 0, 0, 1, 0}, {0, 0, 0, -0.001, -1, 0}, 179.942},
            {{0, 0, 0, 0, 2, 0}, {0, 0, 0, 0, -2, 0}, 180},
            {{0, 0, 0, 1.1234567, 1.1234567, 1.1234567},
             {0, 0, 0, 1.1234567, 1.1234567, 1.1234567},
             0},
            {{0, 0, 0, 2.1, 1, 1}, {0, 0, 0, 2.1, 1, 1}, 0},
        };
        const CMathUtils utils;
        bool ok = true;
        for (const AngleCase& c : cases) {
            const double angle = AngleBetweenLines(c.line1[0], c.line1[1], c.line1[2], c.line1[3],
                                                   c.line1[4], c.line1[5], c.line2[0], c.line2[1],
                                                   c.line2[2], c.line2[3], c.line2[4], c.line2[5]);
            if (!utils.NumbersAreEqual(angle, c.expected, 3)) {
                ok = false;
                break;
            }
        }
        // The sixth pair again, given as vectors. It runs only if the table passed, because both
        // checks report under one name.
        if (ok && !utils.NumbersAreEqual(AngleBetweenVectors(-1, 2, 2, 1, 2, 2), 38.942, 3)) {
            ok = false;
        }
        if (!ok) {
            failedTests.push_back("SelfTest_AngleBetweenLines");
        }
    }
}

}  // namespace halvo
