/*
 * Rotates points, measures distances and drops perpendiculars to lines in space, intersects lines
 * in the plane and tests points against polygons. A line is given by two of its points and runs on
 * past both. TransformPoint applies the matrix that BuildRotationMatrix fills, and the inclusive
 * polygon test combines the plain one with DistancePointToLine. No state is kept between calls.
 */
#include "MLibCoordGeom.h"

#include <algorithm>
#include <cmath>

#include "AngleFactors.h"
#include "CheckedMath.h"
#include "MLibMaths.h"

namespace engine {

namespace {

// Compared with a distance in the polygon's own units, so a point counts as on an edge only when
// the computed distance is all but zero.
constexpr double kOnEdge = 2.2204460492503102e-14;

// A count of zero or less passes; vertices beyond n are simply not used.
void CheckVertexCount(std::span<const double> xs, std::span<const double> ys, int n) {
    if (n > 0 &&
        (static_cast<std::size_t>(n) > xs.size() || static_cast<std::size_t>(n) > ys.size())) {
        halvo::Raise(halvo::kErrSubscript);
    }
}

bool Between(double value, double a, double b) {
    return value >= std::min(a, b) && value <= std::max(a, b);
}

}  // namespace

// Angles are in degrees. The product turns a column vector about X by a1, then about Y by a2, then
// about Z by a3, so the angles cannot be swapped freely. With a3 = 90 and the others 0,
// TransformPoint takes (1, 0, 0) to (0, 1, 0), apart from rounding.
void BuildRotationMatrix(double a1, double a2, double a3, TRotationMatrix& matrix) {
    const double r1 = halvo::Checked(a1 * halvo::kCoordGeomDegToRad);
    const double r2 = halvo::Checked(a2 * halvo::kCoordGeomDegToRad);
    const double r3 = halvo::Checked(a3 * halvo::kCoordGeomDegToRad);
    const double s1 = std::sin(r1);
    const double c1 = std::cos(r1);
    const double s2 = std::sin(r2);
    const double c2 = std::cos(r2);
    const double s3 = std::sin(r3);
    const double c3 = std::cos(r3);

    matrix(1)(1) = c3 * c2;
    matrix(1)(2) = c3 * s2 * s1 - s3 * c1;
    matrix(1)(3) = c3 * s2 * c1 + s3 * s1;
    matrix(2)(1) = s3 * c2;
    matrix(2)(2) = s3 * s2 * s1 + c3 * c1;
    matrix(2)(3) = s3 * s2 * c1 - c3 * s1;
    matrix(3)(1) = -s2;
    matrix(3)(2) = s1 * c2;
    matrix(3)(3) = c1 * c2;
}

double DistancePointToLine(double x1, double y1, double z1, double x2, double y2, double z2,
                           double x, double y, double z) {
    double dx = 0.0;
    double dy = 0.0;
    double dz = 0.0;
    VectorSubtract(x1, y1, z1, x2, y2, z2, dx, dy, dz);
    double ux = 0.0;
    double uy = 0.0;
    double uz = 0.0;
    UnitVector(dx, dy, dz, ux, uy, uz);
    double ex = 0.0;
    double ey = 0.0;
    double ez = 0.0;
    VectorSubtract(x, y, z, x1, y1, z1, ex, ey, ez);
    double cx = 0.0;
    double cy = 0.0;
    double cz = 0.0;
    // The cross product with a unit direction has the perpendicular distance as its length: for
    // the X axis and the point (3, 4, 0) it is (0, 0, -4), so 4.
    CrossProduct(ex, ey, ez, ux, uy, uz, cx, cy, cz);
    return VectorLength(cx, cy, cz);
}

void IntersectLines2d(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                      double y4, double& xi, double& yi) {
    const double dx1 = x2 - x1;
    const double dy1 = y2 - y1;
    const double dx2 = x4 - x3;
    const double dy2 = y4 - y3;
    const double den = dy1 * dx2 - dx1 * dy2;
    // The one operation of the engine that absorbs its own arithmetic fault: parallel
    // lines are an answer here, not an error.
    if (halvo::ExactlyEqual(den, 0.0)) {
        xi = kNoIntersection;
        yi = kNoIntersection;
        return;
    }
    // Position along the first line, 0 at its first point and 1 at its second; values outside that
    // range are accepted. Lines (0,0)-(2,2) and (0,2)-(2,0) give den 8 and t 0.5, hence (1, 1).
    const double t = ((x1 - x3) * dy2 + (y3 - y1) * dx2) / den;
    const double x = x1 + t * dx1;
    const double y = y1 + t * dy1;
    // Nearly parallel lines can overflow although den is not exactly 0; they get the same answer
    // as parallel ones.
    if (!std::isfinite(t) || !std::isfinite(x) || !std::isfinite(y)) {
        xi = kNoIntersection;
        yi = kNoIntersection;
        return;
    }
    xi = x;
    yi = y;
}

void NormalPointOnLine(double x1, double y1, double z1, double x2, double y2, double z2, double x,
                       double y, double z, double& fx, double& fy, double& fz) {
    // The foot by the law of cosines rather than a projection: the last bits of every
    // derived point follow from this construction.
    const double a = VectorLength(x1 - x, y1 - y, z1 - z);
    const double b = VectorLength(x2 - x, y2 - y, z2 - z);
    const double c = VectorLength(x1 - x2, y1 - y2, z1 - z2);
    // Distance from the first point to the foot, negative when the foot lies before it. For
    // (0,0,0)-(10,0,0) and the point (3,4,0), a*a is 25, b*b 65 and c 10, so f is 3, k is 0.3 and
    // the foot is (3,0,0).
    const double f = halvo::Div(a * a + c * c - b * b, 2.0 * c);
    const double k = halvo::Div(f, c);
    fx = halvo::Checked(x1 + k * (x2 - x1));
    fy = halvo::Checked(y1 + k * (y2 - y1));
    fz = halvo::Checked(z1 + k * (z2 - z1));
}

bool IsPointInPolygon(double x, double y, std::span<const double> xs, std::span<const double> ys,
                      int n) {
    if (n < 1) {
        return false;
    }
    CheckVertexCount(xs, ys, n);
    bool inside = false;
    // Starting from the last vertex closes the polygon, so the first need not be repeated.
    int j = n - 1;
    for (int i = 0; i < n; ++i) {
        const double yi = ys[i];
        const double yj = ys[j];
        // Each edge owns its lower end but not its upper one, so a ray through a shared vertex is
        // not counted twice. Level edges never qualify, which also keeps the divisor below from
        // being zero.
        if ((yi <= y && y < yj) || (yj <= y && y < yi)) {
            const double crossing = halvo::Div((xs[j] - xs[i]) * (y - yi), yj - yi) + xs[i];
            // Counts crossings to the right of the point; an odd number means inside. In the
            // square from (0,0) to (4,4), a point on the left edge x = 0 is inside, but one on the
            // right edge x = 4 is not.
            if (x < crossing) {
                inside = !inside;
            }
        }
        j = i;
    }
    return inside;
}

bool IsPointInPolygonInclusive(double x, double y, std::span<const double> xs,
                               std::span<const double> ys, int n) {
    // This call also checks n against both spans, which the edge loop below relies on.
    if (IsPointInPolygon(x, y, xs, ys, n)) {
        return true;
    }
    if (n < 1) {
        return false;
    }
    int j = n - 1;
    for (int i = 0; i < n; ++i) {
        // The distance is to the endless line, so without this box test a point beyond the edge's
        // ends but in line with it would count as on the edge.
        if (Between(x, xs[i], xs[j]) && Between(y, ys[i], ys[j])) {
            const double distance =
                DistancePointToLine(xs[j], ys[j], 0.0, xs[i], ys[i], 0.0, x, y, 0.0);
            if (distance < kOnEdge) {
                return true;
            }
        }
        j = i;
    }
    return false;
}

// Coordinates come in by value, so the outputs may be the same variables as the inputs.
void TransformPoint(double x, double y, double z, const TRotationMatrix& matrix, double& ox,
                    double& oy, double& oz) {
    const double rx = matrix(1)(1) * x + matrix(1)(2) * y + matrix(1)(3) * z;
    const double ry = matrix(2)(1) * x + matrix(2)(2) * y + matrix(2)(3) * z;
    const double rz = matrix(3)(1) * x + matrix(3)(2) * y + matrix(3)(3) * z;
    ox = halvo::Checked(rx);
    oy = halvo::Checked(ry);
    oz = halvo::Checked(rz);
}

}  // namespace engine
