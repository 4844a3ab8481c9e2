#include "WheelState.h"

#include <cfloat>
#include <cmath>
#include <utility>

#include "AngleFactors.h"
#include "CheckedMath.h"
#include "LocusTracking.h"
#include "SGeoProp.h"
#include "SGetLocn.h"

namespace engine {

namespace {

constexpr int kMaxIterations = 100;
constexpr double kConverged = 0.000001;
constexpr double kAcceptedLastIteration = 0.00001;
constexpr double kZeroTravel = 0.00001;
constexpr double kStrutPivotOffset = 200.0;

[[noreturn]] void RaiseUnableToIterate() {
    halvo::Raise(kErrUnableToIterate, "", kUnableToIterate);
}

// Wishbone layouts: the upper ball joint swings about the upper inner axis, the rest of
// the upright follows from the reference distances.
void PlaceWishboneUpright(double t, double gain, const TPointArray& reference,
                          const TPointArray& neighbour, TPointArray& target) {
    target(ptUWO).Z = reference(ptUWO).Z + t * gain;
    LocatePointByRotation(reference(ptUWIF), reference(ptUWIR), reference(ptUWO), reference(ptUWCR),
                          target(ptUWCR), target(ptUWO), target(ptUWO).Z);
    GetLocationFromArrays(target, reference, neighbour, ptUWO, ptLWIR, ptLWIF, ptLWO);
    GetLocation(reference(ptUWO), target(ptUWO), reference(ptTRI), reference(ptTRI),
                reference(ptLWO), target(ptLWO), reference(ptTRO), neighbour(ptTRO), target(ptTRO));
    GetLocationFromArrays(target, reference, neighbour, ptUWO, ptTRO, ptLWO, ptWSA);
    GetLocationFromArrays(target, reference, neighbour, ptUWO, ptTRO, ptLWO, ptWC);
}

// The strut: the lower ball joint swings about the lower inner axis and the upright is
// rebuilt from the strut axis, step by step from the neighbour state.
void PlaceStrutUpright(double t, double gain, const TPointArray& reference,
                       const TPointArray& neighbour, TPointArray& target) {
    target(ptLWO).Z = reference(ptLWO).Z + t * gain;
    LocatePointByRotation(reference(ptLWIF), reference(ptLWIR), reference(ptLWO), reference(ptLWCR),
                          target(ptLWCR), target(ptLWO), target(ptLWO).Z);
    // ptSAI stands for the point of the strut axis that keeps its distance from the lower
    // ball joint; the axis runs through the chassis top mount, which ptUWO holds for the strut.
    PointTowardsAtDistance(target(ptLWO), reference(ptUWO),
                           PointDistance(neighbour(ptSAI), neighbour(ptLWO)), target(ptSAI));
    CopyPoint(target(ptSAI), target(ptUWO_MACPH));
    // Here the neighbour gives the "before" distances and the reference only the hint.
    GetLocationFromArrays(target, neighbour, reference, ptLWO, ptTRI, ptSAI, ptTRO);
    GetLocationFromArrays(target, neighbour, reference, ptSAI, ptTRO, ptLWO, ptWSA);
    GetLocationFromArrays(target, neighbour, reference, ptSAI, ptTRO, ptLWO, ptWC);
    CopyPoint(reference(ptUWO), target(ptUWO));
    GetLocationFromArrays(target, reference, neighbour, ptSAI, ptTRO, ptLWO, ptPRO);
    MakeFictitiousWishbonePoints(target(ptLWO), neighbour(ptUWO), target(ptUWIF), target(ptUWIR),
                                 target(ptUWO));
}

void SolveWheelState(double t, double& gain, const TPointArray& reference,
                     const TPointArray& neighbour, TPointArray& target, double tyreRadius) {
    const bool strut = Setup.SpringMechanism == smMacphersonStrut;
    int iterations = 0;
    for (;;) {
        if (strut) {
            PlaceStrutUpright(t, gain, reference, neighbour, target);
        } else {
            PlaceWishboneUpright(t, gain, reference, neighbour, target);
        }
        CopyPoint(SetWheelOrientation(target(ptWC), target(ptWSA), tyreRadius), target(ptWTCP));
        const double achieved = target(ptWTCP).Z - reference(ptWTCP).Z;

        // At zero travel there is no ratio to correct by: the placement stands.
        if (std::fabs(t) < kZeroTravel) {
            return;
        }
        if (halvo::ExactlyEqual(achieved, 0.0)) {
            RaiseUnableToIterate();
        }
        gain = std::fabs(halvo::Div(t, achieved)) * gain;
        ++iterations;
        if (iterations > kMaxIterations) {
            // The last iteration may still be close enough.
            if (std::fabs(achieved - t) < kAcceptedLastIteration) {
                return;
            }
            RaiseUnableToIterate();
        }
        if (std::fabs(achieved - t) < kConverged) {
            return;
        }
    }
}

}  // namespace

float TravelDelta(double wheelTravelStepSize) {
    const double product = halvo::Checked(0.1 * wheelTravelStepSize);
    if (product > 1.0) {
        return 1.0f;
    }
    if (product < -FLT_MAX) {
        halvo::Raise(halvo::kErrOverflow, "TravelDelta");
    }
    return static_cast<float>(product);
}

bool CalcTravelState(std::string& message, TSusp& susp, std::int16_t r, std::int16_t w,
                     std::int16_t n, double t, double& gain, DeltaBlocks& deltas) {
    const double delta = TravelDelta(Setup.WheelTravelStepSize);
    TRackRow& row = susp.Rack(r);
    const TPointArray& reference = row.Wheel(1).Points;
    const TPointArray& neighbour = row.Wheel(n).Points;
    TSuspState& state = row.Wheel(w);

    struct Pass {
        double travel;
        TPointArray* block;
    };
    const Pass passes[] = {
        {t - delta, &deltas.PointsMinus},
        {t + delta, &deltas.PointsPlus},
        {t, &state.Points},
    };
    for (const Pass& pass : passes) {
        // At zero travel the state itself is the row's reference as copied in.
        if (pass.block == &state.Points && std::fabs(t) < kZeroTravel) {
            continue;
        }
        SolveWheelState(pass.travel, gain, reference, neighbour, *pass.block,
                        susp.Lengths.TyreRadius);
        if (!CheckUprightLinks(*pass.block, susp, message)) {
            return false;
        }
        if (!TrackLinkageLoci(*pass.block, reference, neighbour, susp, message)) {
            return false;
        }
    }
    return true;
}

void CalcWheelState(double t, double& gain, const TPointArray& reference,
                    const TPointArray& neighbour, TPointArray& target, double tyreRadius) {
    SolveWheelState(t, gain, reference, neighbour, target, tyreRadius);
}

void LocatePointByRotation(const TPoint& a1, const TPoint& a2, const TPoint& p, const TPoint& c,
                           const TPoint& newCentre, TPoint& newPoint, double newHeight) {
    // The construction below needs the axis point with the smaller X first; the pivots
    // are not always entered in that order (the strut's are not checked).
    const TPoint* first = &a1;
    const TPoint* second = &a2;
    if (first->X > second->X) {
        std::swap(first, second);
    }
    const double dx = first->X - second->X;
    const double dy = first->Y - second->Y;
    const double dz = first->Z - second->Z;
    const double h = halvo::Pow(dx * dx + dy * dy, 0.5);

    // Axis inclination, and axis direction in plan within -90..90 degrees.
    const double a = std::atan(halvo::Div(dz, h));
    const double b = std::atan(halvo::Div(dy, dx));

    const double rise = newHeight - newCentre.Z;
    const double e = halvo::Div(rise, std::cos(a));
    const double f = halvo::Div(rise * dz, h);
    // Only the square of the radius is needed.
    const double px = c.X - p.X;
    const double py = c.Y - p.Y;
    const double pz = c.Z - p.Z;
    const double radiusSquared = halvo::Checked(px * px + py * py + pz * pz);
    const double q = halvo::Sqrt(radiusSquared - e * e);

    const double sinB = std::sin(b);
    const double cosB = std::cos(b);
    const double x = c.X - q * sinB + f * cosB;
    const double y = c.Y + q * cosB + f * sinB;
    newPoint.Z = newHeight;
    newPoint.X = x;
    newPoint.Y = y;
}

void PointAlongLineAtDistance(const TPoint& p0, const TPoint& p1, const TPoint& p2, TPoint& q) {
    PointTowardsAtDistance(p1, p2, PointDistance(p2, p0), q);
}

void PointTowardsAtDistance(const TPoint& p1, const TPoint& p2, double wanted, TPoint& q) {
    const double along = PointDistance(p2, p1);
    const double x = p1.X + halvo::Div((p2.X - p1.X) * wanted, along);
    const double y = p1.Y + halvo::Div((p2.Y - p1.Y) * wanted, along);
    const double z = p1.Z + halvo::Div((p2.Z - p1.Z) * wanted, along);
    q.X = x;
    q.Y = y;
    q.Z = z;
}

void MakeFictitiousWishbonePoints(const TPoint& a, const TPoint& b, TPoint& q1, TPoint& q2,
                                  const TPoint& e) {
    const double length = PointDistance(a, e);
    const double nx = halvo::Div(e.X - a.X, length);
    const double ny = halvo::Div(e.Y - a.Y, length);
    const double nz = halvo::Div(e.Z - a.Z, length);
    const double az = a.Z;
    const double bx = b.X;
    const double ey = e.Y;

    q1.X = bx - kStrutPivotOffset;
    q1.Y = 0.0;
    q1.Z = az + halvo::Div(kStrutPivotOffset * nx + length + ny * ey, nz);
    q2.X = bx + kStrutPivotOffset;
    q2.Y = 0.0;
    q2.Z = az + halvo::Div(length - kStrutPivotOffset * nx + ny * ey, nz);
}

TPoint SetWheelOrientation(const TPoint& w, const TPoint& s, double tyreRadius) {
    const double inclination = LineInclinationAngle(w, s);
    const double declination = LineDeclinationAngle(w, s);
    const double alpha = inclination * halvo::kSolverDegToRad;
    const double beta = declination * halvo::kSolverDegToRad;

    TPoint patch;
    const double sinAlpha = std::sin(alpha);
    patch.X = w.X + tyreRadius * sinAlpha * std::sin(beta);
    patch.Y = w.Y - tyreRadius * sinAlpha * std::cos(beta);
    patch.Z = w.Z - tyreRadius * std::cos(alpha);
    return patch;
}

}  // namespace engine
