#include "LocusTracking.h"

#include <cmath>

#include "CheckedMath.h"
#include "MServicesPoints.h"
#include "RowWorkers.h"
#include "SGetLocn.h"

namespace engine {

namespace {

constexpr double kLeverTolerance = 0.0001;
constexpr double kUprightLinkTolerance = 0.001;

// The link's name, then why and what to try, each on a line of its own.
bool Fail(const char* linkName, std::string& message) {
    message = std::string(linkName) + " locus tracking error." + "\r" +
              "This can be due to a geometry that cannot achieve the required travel." + "\r" +
              "Try reduced travel or smaller step size. Check units.";
    SetGeometryValid(false);
    return false;
}

// Whether the distance, taken as PointDistance takes it, is within the tolerance of the
// length. The plain square root decides alone unless the miss lies so near the tolerance
// that the last bits of the root could matter; it is far cheaper than the power.
bool LengthKept(const TPoint& p1, const TPoint& p2, double length, double tolerance) {
    const double dx = p2.X - p1.X;
    const double dy = p2.Y - p1.Y;
    const double dz = p2.Z - p1.Z;
    const double root = std::sqrt(dx * dx + dy * dy + dz * dz);
    const double miss = std::fabs(root - length);
    if (std::fabs(miss - tolerance) > 1e-9 * (1.0 + root)) {
        return miss <= tolerance;
    }
    return std::fabs(PointDistance(p1, p2) - length) <= tolerance;
}

// Point p keeps its distances from two chassis points taken from the target block (as
// both their before and after positions) and from point a.
void LocateOnAxis(TPointArray& target, const TPointArray& reference, const TPointArray& hints,
                  std::int32_t a, std::int32_t axis1, std::int32_t axis2, std::int32_t p) {
    GetLocation(reference(a), target(a), target(axis1), target(axis1), target(axis2), target(axis2),
                reference(p), hints(p), target(p));
}

}  // namespace

bool TrackLinkageLoci(TPointArray& target, const TPointArray& reference, const TPointArray& hints,
                      TSusp& susp, std::string& message) {
    const std::int32_t spring = Setup.SpringMechanism;

    // Steering axis point.
    PointConstruct(target, ptUWO, ptLWO, ptTRO, ptST);

    // Driveshaft outer joint.
    if (Setup.DriveShaftExists) {
        if (spring == smMacphersonStrut) {
            GetLocationFromArrays(target, reference, hints, ptUWO_MACPH, ptLWO, ptTRO, ptDSO);
        } else {
            GetLocationFromArrays(target, reference, hints, ptUWO, ptLWO, ptTRO, ptDSO);
        }
    }

    // Side-view points of the two inner wishbone axes at the contact patch.
    InterpolatePointsAtX(target(ptLWIF), target(ptLWIR), target(ptUWIF), target(ptUWIR),
                         target(ptWTCP), target(ptSNextA), target(ptTNextA));

    // Spring, damper or actuator outer pickup, on the upright or on a wishbone.
    switch (spring) {
        case smOutboardToUpright:
        case smPullrodToUpright:
        case smPushrodToUpright:
        case smTwoRockersToUpright:
            GetLocationFromArrays(target, reference, hints, ptUWO, ptLWO, ptTRO, ptPRO);
            break;
        case smOutboardToLowerWishbone:
        case smPushrodToLowerWishbone:
        case smTwoRockersToLowerWishbone:
            GetLocationFromArrays(target, reference, hints, ptLWIF, ptLWIR, ptLWO, ptPRO);
            break;
        case smInboardDirect:
        case smInboardViaRocker:
        case smPullrodToUpperWishbone:
            GetLocationFromArrays(target, reference, hints, ptUWIF, ptUWIR, ptUWO, ptPRO);
            break;
        default:
            break;
    }
    // A spring unit straight to the chassis is its own actuator link.
    if (spring == smOutboardToUpright || spring == smOutboardToLowerWishbone ||
        spring == smMacphersonStrut) {
        CopyPoint(reference(ptSAI), target(ptPRI));
    }

    // Rocker, and for two rockers the second one.
    if (HasRocker(spring)) {
        LocateOnAxis(target, reference, hints, ptPRO, ptR1P1, ptR1P2, ptPRI);
        if (!LengthKept(target(ptPRI), target(ptPRICR), susp.Lengths.RockerInputLever,
                        kLeverTolerance)) {
            return Fail("Rocker input lever length", message);
        }
        LocateOnAxis(target, reference, hints, ptPRI, ptR1P1, ptR1P2, ptR1O);
        if (HasTwoRockers(spring)) {
            GetLocationFromArrays(target, reference, hints, ptR1O, ptR2P1, ptR2P2, ptR2I);
            GetLocationFromArrays(target, reference, hints, ptR2I, ptR2P1, ptR2P2, ptR2O);
        }
    }

    // Anti-roll bar drop link and input lever.
    switch (Setup.ARBMechanism) {
        case arbDropLinkToLowerWishbone:
            GetLocationFromArrays(target, reference, hints, ptLWO, ptLWIF, ptLWIR, ptARDL);
            break;
        case arbDropLinkToRocker:
            GetLocationFromArrays(target, reference, hints, ptR1P1, ptPRI, ptR1O, ptARDL);
            break;
        case arbDropLinkToUpright:
            GetLocationFromArrays(target, reference, hints, ptLWO, ptTRO, ptWSA, ptARDL);
            break;
        default:
            break;
    }
    if (HasARBDropLink(Setup.ARBMechanism)) {
        GetLocationFromArrays(target, reference, hints, ptARDL, ptARP1, ptARP2, ptARI);
    }

    // T-bar: for one wheel it turns about the line to its other drop link, which stays;
    // for the axle about its own pivot axis.
    if (HasTBar()) {
        GetLocationFromArrays(target, reference, hints, ptR1P1, ptPRI, ptR1O, ptTBDLI);
        if (Setup.ChassisMotion == cmSingleWheel) {
            GetLocationFromArrays(target, reference, hints, ptTBP1, ptTBDLO2, ptTBDLI, ptTBDLO);
            GetLocationFromArrays(target, reference, hints, ptTBDLO, ptTBDLO2, ptTBP1, ptTSI);
        } else if (Setup.ChassisMotion == cmAxle) {
            GetLocationFromArrays(target, reference, hints, ptTBP1, ptTBP2, ptTBDLI, ptTBDLO);
            GetLocationFromArrays(target, reference, hints, ptTBDLO, ptTBP2, ptTBP1, ptTSI);
            GetLocationFromArrays(target, reference, hints, ptTBP1, ptTBP2, ptTBDLO, ptTBDLO2);
        }
        if (!LengthKept(target(ptTBDLO), target(ptTSI), susp.Lengths.TBarInputLever,
                        kLeverTolerance)) {
            return Fail("T-Bar input lever length", message);
        }
        if (!LengthKept(target(ptTBDLO), target(ptTBDLI), susp.Lengths.TBarDropLink,
                        kLeverTolerance)) {
            return Fail("T-Bar drop link length", message);
        }
    }

    // Lateral centre spring on the rocker.
    if (HasCentreSpring(Setup.ThirdSpringMechanism) &&
        Setup.CentreSpringSystem == cssLateralViaRocker) {
        GetLocationFromArrays(target, reference, hints, ptR1P1, ptPRI, ptR1O, ptLCSI);
    }
    return true;
}

void InterpolatePointsAtX(const TPoint& p1, const TPoint& p2, const TPoint& p3, const TPoint& p4,
                          const TPoint& p5, TPoint& q1, TPoint& q2) {
    const double f1 = halvo::Div(p4.X - p5.X, p4.X - p3.X);
    const double q1x = p4.X + (p3.X - p4.X) * f1;
    const double q1y = p4.Y + (p3.Y - p4.Y) * f1;
    const double q1z = p4.Z + (p3.Z - p4.Z) * f1;
    const double f2 = halvo::Div(p2.X - p5.X, p2.X - p1.X);
    const double q2x = p2.X + (p1.X - p2.X) * f2;
    const double q2y = p2.Y + (p1.Y - p2.Y) * f2;
    const double q2z = p2.Z + (p1.Z - p2.Z) * f2;
    q1.X = q1x;
    q1.Y = q1y;
    q1.Z = q1z;
    q2.X = q2x;
    q2.Y = q2y;
    q2.Z = q2z;
}

bool CheckUprightLinks(const TPointArray& target, const TSusp& susp, std::string& message) {
    struct Link {
        EPoint outer;
        EPoint inner;
        double TLinkLengths::*length;
        const char* name;
    };
    static constexpr Link kLinks[] = {
        {ptUWO, ptUWIF, &TLinkLengths::UpperWishboneFrontLink, "Upper Wishbone Front Link"},
        {ptUWO, ptUWIR, &TLinkLengths::UpperWishboneRearLink, "Upper Wishbone Rear Link"},
        {ptLWO, ptLWIF, &TLinkLengths::LowerWishboneFrontLink, "Lower Wishbone Front Link"},
        {ptLWO, ptLWIR, &TLinkLengths::LowerWishboneRearLink, "Lower Wishbone Rear Link"},
        {ptTRO, ptTRI, &TLinkLengths::Trackrod, "Trackrod"},
    };
    for (const Link& link : kLinks) {
        // The strut's upper pivots are fictitious and rebuilt with every state.
        if (Setup.SpringMechanism == smMacphersonStrut && link.outer == ptUWO) {
            continue;
        }
        if (!LengthKept(target(link.outer), target(link.inner), susp.Lengths.*link.length,
                        kUprightLinkTolerance)) {
            return Fail(link.name, message);
        }
    }
    return true;
}

}  // namespace engine
