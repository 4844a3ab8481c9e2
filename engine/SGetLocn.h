// Point-record geometry at the core of the position solver: distances, the plane through
// three points, and the three-sphere location of a point that is rigidly tied to three
// moved reference points. Coordinates in mm.
#pragma once

#include <cstdint>

#include "SGlobals.h"

namespace engine {

// The distance between two points, as the power 0.5 of the sum of squares, and that sum.
void PointDistance(const TPoint& point1, const TPoint& point2, double& distance,
                   double& squaredDistance);

// The distance alone.
double PointDistance(const TPoint& point1, const TPoint& point2);

// dz/dx and dz/dy of the plane through three points; false with both outputs -1 when
// their plan view is a line (a vertical plane or collinear points).
bool PlaneGradientsThroughPoints(double x1, double y1, double z1, double x2, double y2, double z2,
                                 double x3, double y3, double z3, double& dzdx, double& dzdy);

// Writes into output the position that keeps the distances of locatedBefore from
// aBefore, bBefore and cBefore with the references at aAfter, bAfter and cAfter; of the
// two such positions the one nearer hint (the lower root on a tie). The output may be
// any of the inputs. Raises when the three moved references lie on one line.
void GetLocation(const TPoint& aBefore, const TPoint& aAfter, const TPoint& bBefore,
                 const TPoint& bAfter, const TPoint& cBefore, const TPoint& cAfter,
                 const TPoint& locatedBefore, const TPoint& hint, TPoint& output);

// GetLocation of point p in the target array from the references a, b and c: "before"
// positions from the reference array, "after" ones from the target, hint from hints.
void GetLocationFromArrays(TPointArray& target, const TPointArray& reference,
                           const TPointArray& hints, std::int32_t a, std::int32_t b, std::int32_t c,
                           std::int32_t p);

}  // namespace engine
