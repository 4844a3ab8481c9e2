/*
 * Looks up points by index and passes their coordinates to the line geometry, storing the result
 * in a fourth point for the construction.
 */
#include "MServicesPoints.h"

#include "MLibCoordGeom.h"

namespace engine {

double DistancePointToLineFromArray(const TPointArray& points, std::int32_t a, std::int32_t b,
                                    std::int32_t c) {
    const TPoint& pa = points(a);
    const TPoint& pb = points(b);
    const TPoint& pc = points(c);
    return DistancePointToLine(pa.X, pa.Y, pa.Z, pb.X, pb.Y, pb.Z, pc.X, pc.Y, pc.Z);
}

void PointConstruct(TPointArray& points, std::int32_t a, std::int32_t b, std::int32_t c,
                    std::int32_t d) {
    const TPoint& pa = points(a);
    const TPoint& pb = points(b);
    const TPoint& pc = points(c);
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    NormalPointOnLine(pa.X, pa.Y, pa.Z, pb.X, pb.Y, pb.Z, pc.X, pc.Y, pc.Z, x, y, z);
    // The foot is complete in locals before point d is touched, so d may equal a, b or c, and a
    // division error from coincident a and b leaves d unchanged.
    TPoint& foot = points(d);
    foot.X = x;
    foot.Y = y;
    foot.Z = z;
}

}  // namespace engine
