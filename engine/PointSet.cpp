/*
 * Fills the table of point labels for a suspension layout. SetupPoints first writes the short
 * names and clears the Used flags, then marks the points that the layout needs, group by group:
 * wheel and wishbones, driveshaft, actuator, centre spring, anti-roll bar and T-bar. The spring
 * mechanism comes in as a parameter, but the other choices are read from the global Setup, which
 * must therefore be filled in beforehand. Running it again for another layout resets the flags but
 * not the old descriptions, so Used is what tells whether a point counts.
 */
#include "PointSet.h"

namespace engine {

namespace {

// Indexed by EPoint value, with an empty entry at 0 because points count from 1. The order must
// follow the enumeration: a name moved or inserted here would give the points after it the wrong
// keys in the data file.
constexpr const char* kShortNames[kNumPoints + 1] = {
    "",           "ptWSA",   "ptWTCP",  "ptWC",    "ptUWO",    "ptUWO_MACPH",
    "ptUWIR",     "ptUWIF",  "ptLWO",   "ptLWIR",  "ptLWIF",   "ptTRO",
    "ptTRI",      "ptDSO",   "ptDSI",   "ptPRO",   "ptPRI",    "ptR1P1",
    "ptR1P2",     "ptR1O",   "ptSAI",   "ptUWCR",  "ptSNextA", "ptTNextA",
    "ptR2I",      "ptR2P1",  "ptR2P2",  "ptR2O",   "ptLWCR",   "ptST",
    "ptPROCR",    "ptPRICR", "ptSAOCR", "ptLWTCP", "ptuWTCP",  "ptLongFocus",
    "ptLatFocus", "ptARDL",  "ptARI",   "ptARP1",  "ptARP2",   "ptRHM",
    "ptTSO",      "ptTSI",   "ptTBDLI", "ptTBDLO", "ptTBDLO2", "ptTBP1",
    "ptTBP2",     "ptLCSI",
};

// Sets text and flag together, so a point marked here does not keep the description of an earlier
// layout.
void Use(TPointNameArray& points, EPoint point, const char* description) {
    points(point).Description = description;
    points(point).Used = true;
}

// The actuator points of one layout, in the order the layout lists them.
void SetupActuatorPoints(TPointNameArray& points, std::int32_t springMechanism) {
    constexpr const char* kShockOnChassis = "Shock absorber pickup on chassis";
    switch (springMechanism) {
        // In the layouts without a rocker ptPRO is the moving end of the shock absorber itself,
        // and CalculateMotionSpring measures from there to ptSAI.
        case smOutboardToUpright:
            Use(points, ptPRO, "Shock absorber pickup on upright");
            Use(points, ptSAI, kShockOnChassis);
            break;
        case smOutboardToLowerWishbone:
            Use(points, ptPRO, "Shock absorber pickup on lower wishbone");
            Use(points, ptSAI, kShockOnChassis);
            break;
        case smInboardDirect:
            Use(points, ptPRO, "Shock absorber pickup on upper rocker/wishbone");
            Use(points, ptSAI, kShockOnChassis);
            break;
        // With a rocker ptPRO and ptPRI are the two ends of the link that drives it, and the shock
        // absorber runs from ptR1O to ptSAI instead.
        case smInboardViaRocker:
            Use(points, ptPRO, "Drop link pickup on upper rocker-wishbone");
            Use(points, ptPRI, "Drop link pickup on small rocker");
            Use(points, ptR1P1, "Small rocker pivot point on chassis");
            Use(points, ptR1P2, "Small rocker pivot axis ref point");
            Use(points, ptR1O, "Shock absorber pickup on small rocker");
            Use(points, ptSAI, kShockOnChassis);
            break;
        case smPullrodToUpright:
        case smPushrodToUpright:
        case smPullrodToUpperWishbone:
        case smPushrodToLowerWishbone: {
            static constexpr const char* kOutboard[] = {
                "Pullrod outboard pickup on upright", "Pushrod outboard pickup on upright",
                "Pullrod outboard pickup on upper wishbone",
                "Pushrod outboard pickup on lower wishbone"};
            static constexpr const char* kInboard[] = {
                "Pullrod inboard pickup on rocker", "Pushrod inboard  pickup on rocker",
                "Pullrod inboard pickup on rocker", "Pushrod inboard pickup on rocker"};
            // Both tables are indexed by the distance from smPullrodToUpright, so the four
            // mechanisms must have consecutive values in the order of the case labels. For
            // smPushrodToUpright the row is 1, the pushrod on the upright.
            const int row = springMechanism - smPullrodToUpright;
            Use(points, ptPRO, kOutboard[row]);
            Use(points, ptPRI, kInboard[row]);
            Use(points, ptR1P1, "Rocker pivot point on chassis");
            Use(points, ptR1P2, "Rocker pivot axis ref point");
            // A centre spring alone leaves the rocker without a shock absorber.
            if (Setup.ThirdSpringMechanism == tsmCentreSpring) {
                // Leaves the switch with the link and the rocker pivot marked but ptR1O and ptSAI
                // unused.
                break;
            }
            Use(points, ptR1O, "Shock absorber pickup on rocker");
            Use(points, ptSAI, kShockOnChassis);
            break;
        }
        case smTwoRockersToUpright:
        case smTwoRockersToLowerWishbone: {
            // The two layouts differ only in where the pushrod starts and in wording. The first
            // rocker's output leads to the second rocker's input, and the shock absorber sits on
            // ptR2O.
            const bool toUpright = springMechanism == smTwoRockersToUpright;
            Use(points, ptPRO,
                toUpright ? "Pushrod outboard pickup on upright"
                          : "Pushrod outboard pickup on lower wishbone");
            Use(points, ptPRI, "Pushrod inboard pickup on rocker");
            Use(points, ptR1P1, "Rocker pivot point on chassis");
            Use(points, ptR1P2, "Rocker pivot axis ref point");
            Use(points, ptR1O, "Rocker output");
            Use(points, ptR2I, "Second rocker input");
            Use(points, ptR2P1, "Second rocker pivot point on chassis");
            // The two layouts word these two points slightly differently.
            Use(points, ptR2P2,
                toUpright ? "Second rocker axis ref point" : "Second rocker axis ref point ");
            Use(points, ptR2O, toUpright ? "Second rocker ouput" : "Second rocker output");
            Use(points, ptSAI, kShockOnChassis);
            break;
        }
        // The strut borrows the shock absorber's two points, so the spring calculation treats it
        // like a direct layout.
        case smMacphersonStrut:
            Use(points, ptPRO, "Strut pickup on upright");
            Use(points, ptSAI, "Strut pickup on chassis");
            break;
        // smNone and unknown values add no actuator points.
        default:
            break;
    }
}

}  // namespace

void SetupPointsShortNames(TPointNameArray& points) {
    for (int i = 1; i <= kNumPoints; ++i) {
        points(i).ShortName = kShortNames[i];
    }
}

void SetupPoints(TPointNameArray& points, std::int32_t springMechanism) {
    SetupPointsShortNames(points);
    // Cleared for the whole table before anything is marked, since the steps below only ever set
    // the flag; a point of the previous layout would otherwise stay in use.
    for (TPointName& point : points) {
        point.Used = false;
    }

    // Described but not marked as used, although CalcRackState moves this point with the upright
    // and needs it to place the contact patch.
    points(ptWSA).Description = "Fictitious stub axle";
    Use(points, ptRHM, "Ride height reference point");
    Use(points, ptWTCP, "Centre of tyre contact patch");
    Use(points, ptWC, "Centre of wheel");

    // A strut layout has no upper wishbone, so these three points stay unused; SetupActuatorPoints
    // marks the strut's own pickups.
    if (springMechanism != smMacphersonStrut) {
        Use(points, ptUWO, "Upper wishbone outer pickup");
        Use(points, ptUWIR, "Upper wishbone inner rear pickup");
        Use(points, ptUWIF, "Upper wishbone inner front pickup");
    }

    Use(points, ptLWO, "Lower wishbone outer pickup");
    Use(points, ptLWIR, "Lower wishbone inner rear pickup");
    Use(points, ptLWIF, "Lower wishbone inner front pickup");
    Use(points, ptTRO, "Trackrod outboard  pickup");
    Use(points, ptTRI, "Trackrod inboard pickup");

    if (Setup.DriveShaftExists) {
        Use(points, ptDSO, "Driveshaft outboard pickup");
        Use(points, ptDSI, "Driveshaft inboard pickup");
    }

    // Goes by the parameter, not by Setup.SpringMechanism, so a caller can label a mechanism other
    // than the one set.
    SetupActuatorPoints(points, springMechanism);

    if (HasCentreSpring(Setup.ThirdSpringMechanism)) {
        if (Setup.CentreSpringSystem == cssLongitudinalViaTBar) {
            Use(points, ptTSO, "Centre spring pickup on chassis");
            Use(points, ptTSI, "Centre spring pickup on T-Bar");
        } else if (Setup.CentreSpringSystem == cssLateralViaRocker) {
            // One point is enough for the lateral spring: CalculateMotionThirdSpring gets the far
            // end by mirroring this one in Y. The longitudinal spring above needs both its ends.
            // Another spring system marks nothing.
            Use(points, ptLCSI, "Lateral spring pickup on rocker");
        }
    }

    switch (Setup.ARBMechanism) {
        case arbDropLinkToLowerWishbone:
        case arbDropLinkToRocker:
        case arbDropLinkToUpright:
            Use(points, ptARP1, "ARB axis point 1");
            Use(points, ptARP2, "ARB axis point 2");
            // The case labels admit only three mechanisms, so the last alternative can only be the
            // upright.
            Use(points, ptARDL,
                Setup.ARBMechanism == arbDropLinkToLowerWishbone
                    ? "ARB drop link pickup on wishbone"
                : Setup.ARBMechanism == arbDropLinkToRocker ? "ARB drop link pickup on rocker"
                                                            : "ARB drop link pickup on upright");
            Use(points, ptARI, "ARB drop link pickup on input lever");
            break;
        default:
            break;
    }

    // Decided apart from the switch above, which marks no T-bar points for any bar mechanism.
    if (HasTBar()) {
        Use(points, ptTBP1, "T-Bar pivot point on chassis");
        Use(points, ptTBP2, "T-Bar pivot axis ref point");
        Use(points, ptTBDLI, "T-Bar drop link pickup on rocker");
        Use(points, ptTBDLO, "T-Bar drop link pickup on T-Bar");
        // Only the text is blanked, which removes one left by earlier data; the point itself stays
        // unused.
        points(ptTBDLO2).Description = "";
    }
}

}  // namespace engine
