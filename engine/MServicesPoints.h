// The two point-array operations of the services module: a point's distance from the
// line through two others, and the foot of the perpendicular written into a point.
// Points are picked by EPoint index.
#pragma once

#include <cstdint>

#include "SGlobals.h"

namespace engine {

// The distance of point c from the line through points a and b.
double DistancePointToLineFromArray(const TPointArray& points, std::int32_t a, std::int32_t b,
                                    std::int32_t c);

// Point d := the foot of the perpendicular from point c onto the line through a and b.
void PointConstruct(TPointArray& points, std::int32_t a, std::int32_t b, std::int32_t c,
                    std::int32_t d);

}  // namespace engine
