// Coordinate geometry: a rotation matrix from three angles in degrees, the distance of a
// point from a line, 2-D line intersection, the foot of a perpendicular and
// point-in-polygon tests. Degrees become radians with this module's own factor
// (3.1415926 / 180), and results depend on it.
#pragma once

#include <span>

#include "IndexedArray.h"

namespace engine {

// What IntersectLines2d gives for parallel or degenerate lines.
inline constexpr double kNoIntersection = 1E+38;

// Rows and columns 1 to 3.
using TRotationMatrix = IndexedArray<IndexedArray<double, 1, 3>, 1, 3>;

// Rz(a3) Ry(a2) Rx(a1).
void BuildRotationMatrix(double a1, double a2, double a3, TRotationMatrix& matrix);

// The distance of (x, y, z) from the infinite line through points 1 and 2; 0 when the
// two line points coincide.
double DistancePointToLine(double x1, double y1, double z1, double x2, double y2, double z2,
                           double x, double y, double z);

// The intersection of the line through (x1, y1), (x2, y2) with the line through
// (x3, y3), (x4, y4); kNoIntersection in both outputs when there is none. It never
// raises.
void IntersectLines2d(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                      double y4, double& xi, double& yi);

// The foot of the perpendicular from (x, y, z) onto the line through points 1 and 2.
// Coincident line points raise a division error.
void NormalPointOnLine(double x1, double y1, double z1, double x2, double y2, double z2, double x,
                       double y, double z, double& fx, double& fy, double& fz);

// Crossing-number test over the vertices 0 to n-1 (left and bottom edges of a rectangle
// count as inside, right and top ones as outside). n beyond the arrays raises 9.
bool IsPointInPolygon(double x, double y, std::span<const double> xs, std::span<const double> ys,
                      int n);

// As IsPointInPolygon, and true on an edge too.
bool IsPointInPolygonInclusive(double x, double y, std::span<const double> xs,
                               std::span<const double> ys, int n);

// matrix times the column (x, y, z).
void TransformPoint(double x, double y, double z, const TRotationMatrix& matrix, double& ox,
                    double& oy, double& oz);

}  // namespace engine
