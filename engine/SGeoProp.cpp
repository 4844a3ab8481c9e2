#include "SGeoProp.h"

#include <cmath>

#include "CheckedMath.h"
#include "MLibCoordGeom.h"
#include "MLibMaths.h"
#include "SGetLocn.h"

namespace engine {

namespace {

constexpr double kVertical = 1e-5;
constexpr double kParallel = 1e-6;
constexpr double kCoincident = 1e-6;

constexpr std::int32_t kParallelMarker = 999999;
constexpr std::int32_t kSideAngleUndefined = -99;
constexpr std::int32_t kFrontUndefined = -9999;
constexpr double kClamp = 9999.0;

// The arcsine of a ratio that is first rounded to single precision, in degrees.
double SingleRatioAngle(double ratio) {
    const float single = static_cast<float>(ratio);
    return halvo::Checked(ArcSin(single) * kRadToDeg);
}

// The side-view angle of the line from a point to the side-view centre.
ChannelValue SideAngle(double dx, double dz, bool parallel, double m2) {
    if (std::fabs(dx) < kCoincident) {
        return ChannelValue(kSideAngleUndefined);
    }
    if (parallel) {
        return ChannelValue(halvo::Checked(m2 * kRadToDeg));
    }
    return ChannelValue(halvo::Checked(std::atan(halvo::Div(dz, dx)) * kRadToDeg));
}

}  // namespace

double LineAngleAndQuadrant(bool useZ, const TPoint& p1, const TPoint& p2, std::int32_t& quadrant) {
    const double dx = p2.X - p1.X;
    const double d2 = useZ ? p2.Z - p1.Z : p2.Y - p1.Y;
    if (std::fabs(dx) < kVertical) {
        if (d2 < 0.0) {
            quadrant = 3;
            return 270.0;
        }
        quadrant = 1;
        return 90.0;
    }
    const double a = std::atan(std::fabs(halvo::Div(d2, dx))) * kRadToDeg;
    if (dx > 0.0 && d2 >= 0.0) {
        quadrant = 1;
        return a;
    }
    if (dx < 0.0 && d2 >= 0.0) {
        quadrant = 2;
        return 180.0 - a;
    }
    if (dx < 0.0) {
        quadrant = 3;
        return 180.0 + a;
    }
    quadrant = 4;
    return 360.0 - a;
}

double AckermannPercentage(double d1, double d2) {
    if (halvo::ExactlyEqual(d1, 0.0)) {
        return 0.0;
    }
    const double w = Vehicle.Wheelbase;
    const double t = Susp.Lengths.StaticHalfTrack;
    const double r = halvo::Div(w, std::tan(halvo::Checked(d1 * kDegToRad))) - t;
    const double ideal = halvo::Div(std::atan(halvo::Div(w, r - t)), kDegToRad);
    return halvo::Div(d2 - d1, ideal - d1);
}

void IntersectViewLines(double m1, double m2, double m3, double m4, const TPoint& a,
                        const TPoint& b, const TPoint& u0, const TPoint& l0, TPoint& frontCentre,
                        TPoint& sideCentre, TPoint& lowerAtA, TPoint& upperAtA,
                        ChannelValue& sideLengthA, ChannelValue& sideLengthB,
                        ChannelValue& frontLength, ChannelValue& sideAngleA,
                        ChannelValue& sideAngleB, ChannelValue& frontAngle,
                        ChannelValue& centrePlaneHeight) {
    const double ax = a.X;
    const double ay = a.Y;
    const double az = a.Z;
    const double by = b.Y;
    const double bz = b.Z;
    const double u0y = u0.Y;
    const double u0z = u0.Z;
    const double l0y = l0.Y;
    const double l0z = l0.Z;

    // The heights of the two planes above the contact patch.
    upperAtA.X = ax;
    upperAtA.Y = ay;
    upperAtA.Z = u0z + m3 * (ay - u0y);
    lowerAtA.X = ax;
    lowerAtA.Y = ay;
    lowerAtA.Z = l0z + m4 * (ay - l0y);

    // Side view: the two plane traces in the X-Z plane through the contact patch.
    const double c1 = upperAtA.Z - m1 * upperAtA.X;
    const double c2 = lowerAtA.Z - m2 * lowerAtA.X;
    const bool sideParallel = std::fabs(m1 - m2) < kParallel;
    if (sideParallel) {
        // Intended asymmetry: equal slopes take the negative marker.
        sideCentre.X = m1 < m2 ? kParallelMarker : -kParallelMarker;
    } else {
        sideCentre.X = halvo::Div(c2 - c1, m1 - m2);
    }
    sideCentre.Z = m1 * sideCentre.X + c1;

    sideCentre.Y = ay;
    if (sideParallel) {
        sideLengthA = kParallelMarker;
    } else {
        sideLengthA = PointDistance(a, sideCentre);
    }
    sideCentre.Y = by;
    if (sideParallel) {
        sideLengthB = kParallelMarker;
    } else {
        sideLengthB = PointDistance(b, sideCentre);
    }

    // Side-view angles, both measured horizontally from the contact patch.
    const double dx = IsFrontSuspension() ? sideCentre.X - ax : ax - sideCentre.X;
    sideAngleA = SideAngle(dx, sideCentre.Z - az, sideParallel, m2);
    sideAngleB = SideAngle(dx, sideCentre.Z - bz, sideParallel, m2);

    // Front view: the traces in the Y-Z plane.
    const double e1 = upperAtA.Z - m3 * upperAtA.Y;
    const double e2 = lowerAtA.Z - m4 * lowerAtA.Y;
    if (std::fabs(m3 - m4) < kParallel) {
        frontCentre.Y = m3 <= m4 ? kParallelMarker : -kParallelMarker;
    } else {
        frontCentre.Y = halvo::Div(e2 - e1, m3 - m4);
    }
    frontCentre.Z = m3 * frontCentre.Y + e1;
    frontCentre.X = ax;
    frontLength = PointDistance(a, frontCentre);

    const double dy = ay - frontCentre.Y;
    const double dz = frontCentre.Z - az;
    if (std::fabs(dy) < kCoincident) {
        frontAngle = kFrontUndefined;
        centrePlaneHeight = kFrontUndefined;
        return;
    }
    frontAngle = halvo::Checked(std::atan(halvo::Div(dz, dy)) * kRadToDeg);
    centrePlaneHeight = halvo::Checked(halvo::Div(dz, dy) * ay + az);
}

double DistanceRatio(const TPoint& p0, const TPoint& p1, const TPoint& p2, const TPoint& p3) {
    const double distance = PointDistance(p0, p1);
    if (distance < kCoincident) {
        return 0.0;
    }
    return halvo::Div(p2.Z - p3.Z, distance);
}

double LineInclinationAngle(const TPoint& p0, const TPoint& p1) {
    return SingleRatioAngle(halvo::Div(p1.Z - p0.Z, PointDistance(p0, p1)));
}

double LineAngleDegrees(const TPoint& p0, const TPoint& p1) {
    return halvo::Checked(std::atan(halvo::Div(p0.X - p1.X, p0.Z - p1.Z)) * kRadToDeg);
}

double LineOffsetXZ(const TPoint& p0, const TPoint& p1, const TPoint& p2) {
    const double k = halvo::Div(p1.X - p2.X, p1.Z - p2.Z);
    const double c = p1.X - k * p1.Z;
    return halvo::Checked(k * p0.Z + c - p0.X);
}

double LineAngleDegreesNegated(const TPoint& p0, const TPoint& p1) {
    return halvo::Checked(std::atan(halvo::Div(p0.Y - p1.Y, p0.Z - p1.Z)) * -kRadToDeg);
}

double LineOffsetYZ(const TPoint& p0, const TPoint& p1, const TPoint& p2) {
    const double k = halvo::Div(p1.Y - p2.Y, p1.Z - p2.Z);
    const double c = p1.Y - k * p1.Z;
    return halvo::Checked(p0.Y - (k * p0.Z + c));
}

void RollCentreClamped(double d1, double d2, double d3, double d4, double d5, double d6, double& y,
                       double& x) {
    double xi = 0.0;
    double yi = 0.0;
    IntersectLines2d(-d1, d2, 0.0, d5, d3, d4, 0.0, d6, xi, yi);
    auto clamp = [](double value) {
        if (value >= kClamp) {
            return kClamp;
        }
        if (value < -kClamp) {
            return -kClamp;
        }
        return value;
    };
    y = clamp(yi);
    x = clamp(xi);
}

double LineDeclinationAngle(const TPoint& p0, const TPoint& p1) {
    const double dx = p1.X - p0.X;
    const double dy = p1.Y - p0.Y;
    const double planLength = halvo::Pow(halvo::Checked(dy * dy + dx * dx), 0.5);
    return SingleRatioAngle(halvo::Div(dx, planLength));
}

}  // namespace engine
