/*
 * Prepares the static geometry in three steps whose order matters. The strut's substitute wishbone
 * comes first, since it sets upper wishbone points that the length pass measures. The length pass
 * then fills susp.Lengths, and the last step uses its tyre radius and stub axle length to build
 * the derived points and the levers measured to them. The spring mechanism decides which points
 * and levers are built, and what a set-up skips keeps its earlier content.
 */
#include "StaticSetup.h"

#include "CheckedMath.h"
#include "MServicesPoints.h"
#include "SGetLocn.h"
#include "WheelState.h"

namespace engine {

namespace {

// A fixed distance in mm from ptWC at which ptWSA is placed; it is not measured from the points.
constexpr double kStubAxleLength = 600.0;

double Distance(const TPointArray& points, EPoint p1, EPoint p2) {
    return PointDistance(points(p1), points(p2));
}

// The rocker's input and output points on its axis, and its two levers. The output foot
// is built whatever drives the spring, so that the output lever is never measured to a
// point left over from another set-up.
void BuildRocker(TPointArray& points, TLinkLengths& lengths) {
    // PointConstruct drops the third point square onto the line through the first two and stores
    // the foot in the fourth. The feet must exist before the levers below are measured to them.
    PointConstruct(points, ptR1P1, ptR1P2, ptPRI, ptPRICR);
    PointConstruct(points, ptR1P1, ptR1P2, ptR1O, ptSAOCR);
    lengths.RockerInputLever = Distance(points, ptPRI, ptPRICR);
    lengths.RockerOutputLever = Distance(points, ptR1O, ptSAOCR);
}

}  // namespace

void SetupMacphersonPoints() {
    if (Setup.SpringMechanism != smMacphersonStrut) {
        return;
    }
    TPointArray& points = StaticPoints();
    CopyPoint(points(ptSAI), points(ptUWO));
    // Keeps the strut top under a second name, besides its use as the upper outer joint.
    CopyPoint(points(ptSAI), points(ptUWO_MACPH));
    MakeFictitiousWishbonePoints(points(ptLWO), points(ptSAI), points(ptUWIF), points(ptUWIR),
                                 points(ptUWO));
}

void CalculateLinkLengths(TSuspState& staticState, TSusp& susp) {
    const TPointArray& points = staticState.Points;
    TLinkLengths& lengths = susp.Lengths;
    const std::int32_t spring = Setup.SpringMechanism;
    const std::int32_t arb = Setup.ARBMechanism;

    lengths.TyreRadius = Distance(points, ptWTCP, ptWC);
    lengths.UpperWishboneRearLink = Distance(points, ptUWO, ptUWIR);
    lengths.UpperWishboneFrontLink = Distance(points, ptUWO, ptUWIF);
    lengths.LowerWishboneRearLink = Distance(points, ptLWO, ptLWIR);
    lengths.LowerWishboneFrontLink = Distance(points, ptLWO, ptLWIF);
    lengths.Trackrod = Distance(points, ptTRO, ptTRI);
    // A coordinate, not a distance: it is measured from the plane Y = 0 and keeps its sign.
    lengths.StaticHalfTrack = points(ptWTCP).Y;

    // Anti-roll bar: the lever as the distance of its end from the bar's axis.
    if (arb == arbNone) {
        // Set to 0 so that no lever from an earlier set-up survives; ARBDropLink is not reset.
        lengths.ARBInputLever = 0.0;
    } else if (HasARBDropLink(arb)) {
        lengths.ARBInputLever = DistancePointToLineFromArray(points, ptARP1, ptARP2, ptARI);
        lengths.ARBDropLink = Distance(points, ptARDL, ptARI);
    } else if (arb == arbTBarToRocker) {
        // Here the line from ptTBDLI to ptTBDLO serves as the axis, and its length as the drop
        // link.
        lengths.ARBInputLever = DistancePointToLineFromArray(points, ptTBDLI, ptTBDLO, ptTSI);
        lengths.ARBDropLink = Distance(points, ptTBDLI, ptTBDLO);
    }

    lengths.StubAxleLength = kStubAxleLength;
    if (Setup.DriveShaftExists) {
        lengths.StaticDriveshaftLength = Distance(points, ptDSO, ptDSI);
    }

    // Spring and actuator; a later row overwrites an earlier one.
    if (IsDirectActing(spring)) {
        lengths.StaticSpringLength = Distance(points, ptPRO, ptSAI);
    }
    if (HasRocker(spring)) {
        lengths.ActuatorLength = Distance(points, ptPRO, ptPRI);
        // With a centre spring alone this branch has no corner spring to measure.
        if (Setup.ThirdSpringMechanism != tsmCentreSpring) {
            lengths.StaticSpringLength = Distance(points, ptR1O, ptSAI);
        }
    }
    if (HasTwoRockers(spring)) {
        lengths.InterconnectPushrod = Distance(points, ptR1O, ptR2I);
        lengths.StaticSpringLength = Distance(points, ptR2O, ptSAI);
    }
    if (HasCentreSpring(Setup.ThirdSpringMechanism)) {
        lengths.StaticCentreSpringLength = Distance(points, ptTSI, ptTSO);
    }
    // Measured for all set-ups, so the two values mean something only where the T-bar points are
    // in use.
    lengths.TBarInputLever = Distance(points, ptTBDLO, ptTSI);
    lengths.TBarDropLink = Distance(points, ptTBDLO, ptTBDLI);
}

void CalculateDerivedPoints(TSuspState& staticState, TSusp& susp) {
    TPointArray& points = staticState.Points;
    TLinkLengths& lengths = susp.Lengths;
    const std::int32_t spring = Setup.SpringMechanism;

    // Stub axle point, square to the line from the contact patch to the wheel centre.
    {
        // a and b are the cosine and sine of the wheel's lean in the YZ plane. With a radius of
        // 250, a rise of 240 and a Y offset of -70 they are 0.96 and -0.28, so the stub point lies
        // 576 lower in Y and 168 lower in Z than the wheel centre, square to the radius.
        const double a = halvo::Div(points(ptWC).Z - points(ptWTCP).Z, lengths.TyreRadius);
        const double b = halvo::Div(points(ptWC).Y - points(ptWTCP).Y, lengths.TyreRadius);
        TPoint& stub = points(ptWSA);
        stub.X = points(ptWC).X;
        stub.Y = points(ptWC).Y - a * lengths.StubAxleLength;
        stub.Z = points(ptWC).Z + b * lengths.StubAxleLength;
    }

    // The joints' centres of rotation on their wishbone axes, and the steering axis point.
    PointConstruct(points, ptUWIR, ptUWIF, ptUWO, ptUWCR);
    lengths.UpperWishboneAxisToOBJoint = Distance(points, ptUWO, ptUWCR);
    PointConstruct(points, ptLWIR, ptLWIF, ptLWO, ptLWCR);
    lengths.LowerWishboneAxisToOBJoint = Distance(points, ptLWO, ptLWCR);
    // The steering axis runs through the two outer wishbone joints; for a strut, ptUWO is the
    // substitute joint. ptST is the foot of the outer track rod joint on it.
    PointConstruct(points, ptUWO, ptLWO, ptTRO, ptST);
    lengths.SteeringArmLever = Distance(points, ptTRO, ptST);

    switch (spring) {
        case smOutboardToUpright:
        case smMacphersonStrut:
            // There is no separate rod, so the actuator's inner end is put at the spring's end.
            // The link loads read ptPRI as the inner end of link 5.
            CopyPoint(points(ptSAI), points(ptPRI));
            break;
        case smOutboardToLowerWishbone:
            PointConstruct(points, ptLWIR, ptLWIF, ptPRO, ptPROCR);
            CopyPoint(points(ptSAI), points(ptPRI));
            break;
        case smInboardDirect:
            PointConstruct(points, ptUWIR, ptUWIF, ptPRO, ptPROCR);
            // The upper wishbone itself acts as the rocker: the spring pick-up gives the output
            // lever and the outer joint the input lever, which was measured above and must come
            // first.
            lengths.RockerOutputLever = Distance(points, ptPRO, ptPROCR);
            lengths.RockerInputLever = lengths.UpperWishboneAxisToOBJoint;
            break;
        case smInboardViaRocker:
        case smPullrodToUpperWishbone:
            PointConstruct(points, ptUWIR, ptUWIF, ptPRO, ptPROCR);
            BuildRocker(points, lengths);
            break;
        case smPullrodToUpright:
        case smPushrodToUpright:
        case smPushrodToLowerWishbone:
        case smTwoRockersToUpright:
        case smTwoRockersToLowerWishbone:
            // The foot is taken on the lower wishbone axis, also for the rods that attach to the
            // upright.
            PointConstruct(points, ptLWIR, ptLWIF, ptPRO, ptPROCR);
            BuildRocker(points, lengths);
            if (HasTwoRockers(spring)) {
                lengths.SecondRockerInputLever =
                    DistancePointToLineFromArray(points, ptR2P1, ptR2P2, ptR2I);
                lengths.SecondRockerOutputLever =
                    DistancePointToLineFromArray(points, ptR2P1, ptR2P2, ptR2O);
            }
            break;
        default:
            break;
    }
}

}  // namespace engine
