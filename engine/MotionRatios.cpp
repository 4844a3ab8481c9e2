/*
 * Compares how far the wheel and each actuating point move between two nearby solved states and
 * stores the ratios, lengths and lever angles in the state's channels. Positions at the state
 * itself give the lengths and angles, while the delta blocks on either side give the travels. The
 * mechanism settings in the global Setup choose which points are measured, so they must match the
 * solved geometry. A mechanism that is absent gets zeros, and a setting that a step does not
 * handle leaves its channels as they were. The steps return true on each path, so trouble shows
 * only as a raised error.
 */
#include "MotionRatios.h"

#include <cmath>
#include <cstdint>

#include "AngleFactors.h"
#include "CheckedMath.h"
#include "SGeoProp.h"
#include "SGetLocn.h"

namespace engine {

namespace {

// Travel in mm below which an actuating point counts as still, which keeps a near-zero divisor out
// of the ratios.
constexpr double kNoTravel = 1e-6;
// Least distance in Y, in mm, between the two axis points for the bar to count as running across
// the car.
constexpr double kAxisAcross = 1.0;
constexpr std::int32_t kZero = 0;

// The contact patch's vertical travel across the two outer blocks.
double WheelRise(const DeltaBlocks& deltas) {
    return deltas.PointsPlus(ptWTCP).Z - deltas.PointsMinus(ptWTCP).Z;
}

// Wheel rise over actuator travel; the whole number 0 when the actuator hardly moves.
ChannelValue VelocityRatio(double wheelRise, double actuatorTravel) {
    // The size is tested but the sign is kept: a rise of 2 over a travel of -1.6 gives -1.25, so a
    // negative ratio means that the actuator lengthens as the wheel rises.
    if (std::fabs(actuatorTravel) < kNoTravel) {
        return ChannelValue(kZero);
    }
    return ChannelValue(halvo::Div(wheelRise, actuatorTravel));
}

// Shortening of the distance from a moving end to a fixed one, from t - delta to
// t + delta.
double Compression(const DeltaBlocks& deltas, EPoint moving, const TPoint& fixed) {
    const double lengthPlus = PointDistance(deltas.PointsPlus(moving), fixed);
    const double lengthMinus = PointDistance(deltas.PointsMinus(moving), fixed);
    // Positive when the distance shrinks: 300 at t - delta and 298.4 at t + delta give 1.6. The
    // same fixed end serves both lengths, so only the moving end contributes.
    return lengthMinus - lengthPlus;
}

}  // namespace

bool CalculateMotionARB(TSuspState& state, const DeltaBlocks& deltas,
                        const TPointArray& staticPoints, std::string& message) {
    message = "There was an error in CalculateMotionARB";
    const std::int32_t arb = Setup.ARBMechanism;
    TChannelValues& ch = state.ChannelValues;

    // Stays 0 for the T-bar, whose branch does not read it. For the other settings it is found
    // before the chassis motion is looked at.
    std::int32_t staticQuadrant = 0;
    if (arb != arbTBarToRocker) {
        LineAngleAndQuadrant(false, staticPoints(ptARP1), staticPoints(ptARI), staticQuadrant);
    }

    if (Setup.ChassisMotion == cmAxle) {
        ch(chARBRotation) = kZero;
        ch(chARBVelocityRatio) = kZero;
        return true;
    }
    // For a motion that is neither axle nor single wheel the bar's channels keep their values, and
    // the step still succeeds.
    if (Setup.ChassisMotion != cmSingleWheel) {
        return true;
    }

    const TPointArray& p = state.Points;
    switch (arb) {
        case arbNone:
            ch(chARBRotation) = kZero;
            ch(chARBVelocityRatio) = kZero;
            return true;
        case arbDropLinkToLowerWishbone:
        case arbDropLinkToRocker:
        case arbDropLinkToUpright: {
            // A bar running across the car is seen from the side, one running along it
            // from above.
            const bool sideView = std::fabs(p(ptARP1).Y - p(ptARP2).Y) >= kAxisAcross;
            std::int32_t quadrant = 0;
            double angle = LineAngleAndQuadrant(sideView, p(ptARP1), p(ptARI), quadrant);
            // Keeps the angle continuous where a lever near 0 degrees dips below it: 350 becomes
            // -10, so the rotation reads -100 instead of jumping to 260.
            if ((staticQuadrant == 1 || staticQuadrant == 4) && quadrant == 4) {
                angle -= 360.0;
            }
            ch(chARBRotation) = angle - 90.0;
            ch(chARBVelocityRatio) =
                DistanceRatio(deltas.PointsPlus(ptARI), deltas.PointsMinus(ptARI),
                              deltas.PointsPlus(ptWTCP), deltas.PointsMinus(ptWTCP));
            break;
        }
        case arbTBarToRocker: {
            std::int32_t quadrant = 0;
            const double pivotAngle = LineAngleAndQuadrant(true, p(ptTBP1), p(ptTSI), quadrant);
            TPoint lever;
            // Turns the drop link end about the pivot by what the side-view angle lacks to 90
            // degrees; at exactly 90 it stays put. Only X and Y of lever are filled, which is what
            // the view from above needs.
            RotateVector2d(90.0 - pivotAngle, p(ptTBP1), p(ptTBDLO), lever);
            const double leverAngle = LineAngleAndQuadrant(false, p(ptTBP1), lever, quadrant);
            ch(chARBRotation) = 90.0 - leverAngle;
            ch(chARBVelocityRatio) =
                DistanceRatio(deltas.PointsPlus(ptTBDLO), deltas.PointsMinus(ptTBDLO),
                              deltas.PointsPlus(ptWTCP), deltas.PointsMinus(ptWTCP));
            break;
        }
        default:
            return true;
    }
    // Reached only by the drop link and T-bar cases; the exits above leave chARBRatio alone. A
    // velocity ratio of 2 with an input lever of 150 gives 0.3.
    ch(chARBRatio) = ch(chARBVelocityRatio).ToDouble() * Susp.Lengths.ARBInputLever / 1000.0;
    return true;
}

bool CalculateMotionPRod(TSuspState& state, const DeltaBlocks& deltas, std::string& message) {
    message = "There was an error in CalculateMotionPRod";
    const std::int32_t spring = Setup.SpringMechanism;
    ChannelValue& ratio = state.ChannelValues(chPushrodVelocityRatio);
    if (HasRocker(spring)) {
        const double travel = PointDistance(deltas.PointsMinus(ptPRI), deltas.PointsPlus(ptPRI));
        // Only the magnitude of the rocker end's travel counts here.
        ratio = travel < kNoTravel ? ChannelValue(kZero)
                                   : ChannelValue(halvo::Div(WheelRise(deltas), travel));
    } else if (spring >= smNone && spring <= smMacphersonStrut) {
        // Without a rocker there is no pushrod travel to compare. A setting outside the range from
        // smNone to smMacphersonStrut leaves the channel as it was.
        ratio = kZero;
    }
    return true;
}

bool CalculateMotionSpring(TSuspState& state, const DeltaBlocks& deltas, std::string& message) {
    message = "There was an error in CalculateMotionSpring";
    TChannelValues& ch = state.ChannelValues;
    // The moving end of the spring: ptPRO where it is driven directly, otherwise the output of the
    // last rocker in the chain, ptR1O or ptR2O.
    EPoint outer = ptPRO;
    switch (Setup.SpringMechanism) {
        case smNone:
            ch(chSpringVelocityRatio) = kZero;
            ch(chSpringLength) = kZero;
            return true;
        case smOutboardToUpright:
        case smOutboardToLowerWishbone:
        case smInboardDirect:
        case smMacphersonStrut:
            outer = ptPRO;
            break;
        case smInboardViaRocker:
        case smPullrodToUpright:
        case smPushrodToUpright:
        case smPullrodToUpperWishbone:
        case smPushrodToLowerWishbone:
            outer = ptR1O;
            break;
        case smTwoRockersToUpright:
        case smTwoRockersToLowerWishbone:
            outer = ptR2O;
            break;
        default:
            return true;
    }
    // The chassis end is taken at t for all three lengths.
    const TPoint& inner = state.Points(ptSAI);
    ch(chSpringLength) = PointDistance(state.Points(outer), inner);
    ch(chSpringVelocityRatio) = VelocityRatio(WheelRise(deltas), Compression(deltas, outer, inner));
    return true;
}

bool CalculateMotionThirdSpring(TSuspState& state, const DeltaBlocks& deltas,
                                const TSuspState& rowReference, std::string& message) {
    message = "There was an error in CalculateMotionThirdSpring";
    TChannelValues& ch = state.ChannelValues;
    const std::int32_t third = Setup.ThirdSpringMechanism;
    if (third == tsmCornerSpring) {
        ch(chCentreSpringVelRatio) = kZero;
        ch(chCentreSpringLength) = kZero;
        return true;
    }
    if (!HasCentreSpring(third)) {
        return true;
    }

    // Stays 0 for a lateral spring when the chassis motion is neither axle nor single wheel;
    // VelocityRatio then gives 0 and the length channel keeps its value.
    double compression = 0.0;
    if (Setup.CentreSpringSystem == cssLongitudinalViaTBar) {
        const TPoint& fixed = state.Points(ptTSO);
        ch(chCentreSpringLength) = PointDistance(state.Points(ptTSI), fixed);
        compression = Compression(deltas, ptTSI, fixed);
    } else if (Setup.CentreSpringSystem == cssLateralViaRocker) {
        if (Setup.ChassisMotion == cmAxle) {
            // Both rockers move alike: the spring spans twice the distance to the centre.
            ch(chCentreSpringLength) = 2.0 * state.Points(ptLCSI).Y;
            // Counts the movement of one rocker only: Y going from 101 to 99 gives 2, although the
            // whole spring shortens by 4.
            compression = deltas.PointsMinus(ptLCSI).Y - deltas.PointsPlus(ptLCSI).Y;
        } else if (Setup.ChassisMotion == cmSingleWheel) {
            // The far rocker stays where the row's reference has it, mirrored.
            TPoint farEnd;
            // Mirrored in a copy, because the reference state is shared by the row and must stay
            // as it is.
            CopyPoint(rowReference.Points(ptLCSI), farEnd);
            farEnd.Y = -farEnd.Y;
            ch(chCentreSpringLength) = PointDistance(state.Points(ptLCSI), farEnd);
            compression = Compression(deltas, ptLCSI, farEnd);
        }
    } else {
        return true;
    }
    ch(chCentreSpringVelRatio) = VelocityRatio(WheelRise(deltas), compression);
    return true;
}

void RotateVector2d(double angle, const TPoint& c, const TPoint& p, TPoint& out) {
    const double theta = angle * halvo::kPropertyDegToRad;
    const double dx = p.X - c.X;
    const double dy = p.Y - c.Y;
    // Both coordinates are worked out before out is written, so out may be p or c itself. Turning
    // (1, 0) about the origin by 90 degrees gives (0, 1), apart from rounding.
    const double x = c.X + std::cos(theta) * dx - std::sin(theta) * dy;
    const double y = c.Y + std::sin(theta) * dx + std::cos(theta) * dy;
    out.X = x;
    out.Y = y;
}

}  // namespace engine
