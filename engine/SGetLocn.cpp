#include "SGetLocn.h"

#include <algorithm>
#include <cmath>

#include "CheckedMath.h"
#include "Error.h"

namespace engine {

namespace {

constexpr double kPlaneTolerance = 1e-6;
constexpr double kMinDeterminant = 0.01;
constexpr double kUnusable = 1e16;

struct Coords {
    double x;
    double y;
    double z;
};

Coords CoordsOf(const TPoint& point) { return {point.X, point.Y, point.Z}; }

double SquaredDistance(const Coords& p1, const Coords& p2) {
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    const double dz = p2.z - p1.z;
    return halvo::Checked(dx * dx + dy * dy + dz * dz);
}

double Distance(const Coords& p1, const Coords& p2) {
    return halvo::Pow(SquaredDistance(p1, p2), 0.5);
}

// Distance(h, minus) <= Distance(h, plus), with the two roots taken only where they
// could decide differently from the squares: where the squares lie this close, the
// rounding of the roots can make them equal.
bool MinusIsNearer(const Coords& h, const Coords& minus, const Coords& plus) {
    constexpr double kNearTie = 1e-12;
    const double toMinus = SquaredDistance(h, minus);
    const double toPlus = SquaredDistance(h, plus);
    if (toMinus < toPlus * (1.0 - kNearTie)) {
        return true;
    }
    if (toMinus > toPlus * (1.0 + kNearTie)) {
        return false;
    }
    return halvo::Pow(toMinus, 0.5) <= halvo::Pow(toPlus, 0.5);
}

// Two coordinates as linear functions of the free one: first = s1 free + i1,
// second = s2 free + i2.
struct Elimination {
    double s1 = kUnusable;
    double i1 = kUnusable;
    double s2 = kUnusable;
    double i2 = kUnusable;
    bool usable = false;

    double LargerSlope() const { return std::max(std::fabs(s1), std::fabs(s2)); }
};

}  // namespace

void PointDistance(const TPoint& point1, const TPoint& point2, double& distance,
                   double& squaredDistance) {
    const double squared = SquaredDistance(CoordsOf(point1), CoordsOf(point2));
    distance = halvo::Pow(squared, 0.5);
    squaredDistance = squared;
}

double PointDistance(const TPoint& point1, const TPoint& point2) {
    return Distance(CoordsOf(point1), CoordsOf(point2));
}

bool PlaneGradientsThroughPoints(double x1, double y1, double z1, double x2, double y2, double z2,
                                 double x3, double y3, double z3, double& dzdx, double& dzdy) {
    const double ux = x2 - x1;
    const double uy = y2 - y1;
    const double uz = z2 - z1;
    const double vx = x3 - x1;
    const double vy = y3 - y1;
    const double vz = z3 - z1;
    const double nx = uy * vz - uz * vy;
    const double ny = vx * uz - ux * vz;
    const double m = vx * uy - ux * vy;
    if (std::fabs(m) < kPlaneTolerance) {
        dzdx = -1.0;
        dzdy = -1.0;
        return false;
    }
    dzdx = halvo::Div(nx, m);
    dzdy = halvo::Div(ny, m);
    return true;
}

void GetLocation(const TPoint& aBefore, const TPoint& aAfter, const TPoint& bBefore,
                 const TPoint& bAfter, const TPoint& cBefore, const TPoint& cAfter,
                 const TPoint& locatedBefore, const TPoint& hint, TPoint& output) {
    // Everything is read before the output is written: it may be one of the inputs.
    const Coords a0 = CoordsOf(aBefore);
    const Coords a1 = CoordsOf(aAfter);
    const Coords b0 = CoordsOf(bBefore);
    const Coords b1 = CoordsOf(bAfter);
    const Coords c0 = CoordsOf(cBefore);
    const Coords c1 = CoordsOf(cAfter);
    const Coords p0 = CoordsOf(locatedBefore);
    const Coords h = CoordsOf(hint);

    // Radii of the three spheres.
    const double rA2 = SquaredDistance(p0, a0);
    const double rB2 = SquaredDistance(p0, b0);
    const double rC2 = SquaredDistance(p0, c0);

    // Relative to A after; the differences of the sphere equations are two planes.
    const Coords o = a1;
    const Coords b = {b1.x - o.x, b1.y - o.y, b1.z - o.z};
    const Coords c = {c1.x - o.x, c1.y - o.y, c1.z - o.z};
    const double k1 = halvo::Checked(0.5 * (rA2 - rB2 + (b.x * b.x + b.y * b.y + b.z * b.z)));
    const double k2 = halvo::Checked(0.5 * (rA2 - rC2 + (c.x * c.x + c.y * c.y + c.z * c.z)));

    // Free z: y = s1 z + i1, x = s2 z + i2.
    Elimination freeZ;
    {
        const double d = c.x * b.y - c.y * b.x;
        if (std::fabs(d) > kMinDeterminant) {
            freeZ.s1 = halvo::Div(c.z * b.x - c.x * b.z, d);
            freeZ.i1 = halvo::Div(c.x * k1 - b.x * k2, d);
            freeZ.s2 = halvo::Div(c.z * b.y - c.y * b.z, -d);
            freeZ.i2 = halvo::Div(c.y * k1 - b.y * k2, -d);
            freeZ.usable = true;
        }
    }
    // Free y: x = s1 y + i1, z = s2 y + i2.
    Elimination freeY;
    {
        const double d = c.z * b.x - c.x * b.z;
        if (std::fabs(d) > kMinDeterminant) {
            freeY.s1 = halvo::Div(c.y * b.z - c.z * b.y, d);
            freeY.i1 = halvo::Div(c.z * k1 - b.z * k2, d);
            freeY.s2 = halvo::Div(c.y * b.x - c.x * b.y, -d);
            freeY.i2 = halvo::Div(c.x * k1 - b.x * k2, -d);
            freeY.usable = true;
        }
    }
    // Free x: y = s1 x + i1, z = s2 x + i2.
    Elimination freeX;
    {
        const double d = c.y * b.z - c.z * b.y;
        if (std::fabs(d) > kMinDeterminant) {
            freeX.s1 = halvo::Div(c.z * b.x - c.x * b.z, d);
            freeX.i1 = halvo::Div(b.z * k2 - c.z * k1, d);
            freeX.s2 = halvo::Div(c.x * b.y - c.y * b.x, d);
            freeX.i2 = halvo::Div(c.y * k1 - b.y * k2, d);
            freeX.usable = true;
        }
    }
    // The flattest elimination; ties go to x, then y.
    const double mx = freeX.LargerSlope();
    const double my = freeY.LargerSlope();
    const double mz = freeZ.LargerSlope();
    enum class Free { X, Y, Z };
    Free free = Free::Z;
    const Elimination* e = &freeZ;
    if (mx <= my && mx <= mz) {
        free = Free::X;
        e = &freeX;
    } else if (my <= mx && my <= mz) {
        free = Free::Y;
        e = &freeY;
    }
    // With no usable elimination the point would be built from the placeholders.
    if (!e->usable) {
        halvo::Raise(halvo::kErrInvalidCall, "GetLocation",
                     "Unable to locate a point: its three reference points lie on one line");
    }

    // Into sphere A. The absolute value of the discriminant always gives two candidates,
    // also when rounding leaves it just below zero.
    const double qa = e->s1 * e->s1 + e->s2 * e->s2 + 1.0;
    const double qb = 2.0 * e->s1 * e->i1 + 2.0 * e->s2 * e->i2;
    const double qc = e->i1 * e->i1 + e->i2 * e->i2 - rA2;
    const double w = halvo::Sqrt(std::fabs(halvo::Checked(qb * qb - 4.0 * qa * qc)));
    const double rootPlus = halvo::Div(-qb + w, 2.0 * qa);
    const double rootMinus = halvo::Div(-qb - w, 2.0 * qa);

    auto candidate = [&](double root) {
        const double first = e->s1 * root + e->i1;
        const double second = e->s2 * root + e->i2;
        switch (free) {
            case Free::X:
                return Coords{root + o.x, first + o.y, second + o.z};
            case Free::Y:
                return Coords{first + o.x, root + o.y, second + o.z};
            case Free::Z:
                break;
        }
        return Coords{second + o.x, first + o.y, root + o.z};
    };
    const Coords plus = candidate(rootPlus);
    const Coords minus = candidate(rootMinus);

    const Coords& chosen = MinusIsNearer(h, minus, plus) ? minus : plus;
    output.X = chosen.x;
    output.Y = chosen.y;
    output.Z = chosen.z;
}

void GetLocationFromArrays(TPointArray& target, const TPointArray& reference,
                           const TPointArray& hints, std::int32_t a, std::int32_t b, std::int32_t c,
                           std::int32_t p) {
    GetLocation(reference(a), target(a), reference(b), target(b), reference(c), target(c),
                reference(p), hints(p), target(p));
}

}  // namespace engine
