/*
 * Two independent tests that turn geometric faults into a message for the user. The first runs
 * conditions over the static points, chosen by the spring, anti-roll bar and driveshaft setup, and
 * carries on after a failure so that one pass lists every problem it finds. The second takes its
 * points as arguments, picks one comparison by spring mechanism and reports at most one problem.
 * Both return true without writing anything when their conditions hold.
 */
#include "InputChecks.h"

#include <cmath>

#include "CheckedMath.h"
#include "MServicesPoints.h"
#include "SGetLocn.h"

namespace engine {

namespace {

// In mm; the comparisons are strict, so points 0.9 apart count as coincident and points exactly
// 1.0 apart pass.
constexpr double kCoincident = 1.0;
constexpr double kHorizontal = 1e-6;
constexpr const char* kHeading = "The following problem/s were found with the input geometry: ";
constexpr const char* kSpringPoints = "Two distinct points needed for the spring";

// The problems found, each after a carriage return.
class ProblemList {
public:
    explicit ProblemList(const TPointArray& points) : points_(points) {}

    void IfCoincident(EPoint p1, EPoint p2, const char* text) {
        If(PointDistance(points_(p1), points_(p2)) < kCoincident, text);
    }

    // A point on either end of an axis.
    void IfOnAxisEnd(EPoint p, EPoint axis1, EPoint axis2, const char* text) {
        If(PointDistance(points_(p), points_(axis1)) < kCoincident ||
               PointDistance(points_(p), points_(axis2)) < kCoincident,
           text);
    }

    void If(bool problem, const char* text) {
        if (problem) {
            // The return goes before the text, so together with the one added after the heading it
            // leaves a blank line above the first problem.
            list_ += '\r';
            list_ += text;
        }
    }

    bool Empty() const { return list_.empty(); }
    const std::string& Text() const { return list_; }

private:
    // Held by reference, so the point array must outlive the list.
    const TPointArray& points_;
    std::string list_;
};

}  // namespace

bool CheckInputGeometry(std::string& message) {
    const TPointArray& points = StaticPoints();
    const std::int32_t spring = Setup.SpringMechanism;
    const std::int32_t arb = Setup.ARBMechanism;
    ProblemList problems(points);

    problems.IfCoincident(ptWTCP, ptWC, "Tyre centre & contact patch points coincident");
    problems.IfCoincident(ptUWO, ptTRO, "Trackrod & Upper wishbone outboard points coincident");
    problems.IfCoincident(ptLWO, ptTRO, "Trackrod & Lower wishbone outboard points coincident");
    problems.IfCoincident(ptTRO, ptTRI, "Trackrod has no length - check trackrod coordinates");
    // Y grows outboard. Equal Y is reported too, so a trackrod with identical end points yields
    // both this problem and the one above.
    problems.If(points(ptTRO).Y <= points(ptTRI).Y, "Trackrod points swapped inboard for outboard");

    if (spring != smMacphersonStrut) {
        problems.IfCoincident(ptUWO, ptLWO, "Upper & Lower wishbone outboard points coincident");
        problems.If(points(ptUWIR).X <= points(ptUWIF).X,
                    "Upper wishbone inboard points back to front");
        problems.If(points(ptLWIR).X <= points(ptLWIF).X,
                    "Lower wishbone inboard points back to front");
    }

    if (HasARBDropLink(arb)) {
        problems.IfCoincident(ptARP1, ptARP2, "Two distinct points needed for rocker axis");
        // Only an exact zero is refused here, with no 1 mm margin: a lever of 0.01 mm passes.
        problems.If(
            halvo::ExactlyEqual(DistancePointToLineFromArray(points, ptARP1, ptARP2, ptARI), 0.0),
            "Anti-roll bar input lever length is 0");
    }
    if (arb == arbTBarToRocker) {
        problems.IfCoincident(ptTBP1, ptTBP2, "Two distinct points needed for T-Bar pivot axis");
        // Stricter than the text suggests: X and Z must both agree to within 1e-6, so the axis has
        // to run along Y, and one slanting in X alone is refused.
        problems.If(std::fabs(points(ptTBP1).X - points(ptTBP2).X) >= kHorizontal ||
                        std::fabs(points(ptTBP1).Z - points(ptTBP2).Z) >= kHorizontal,
                    "T-Bar pivot axis must be horizontal");
        problems.If(points(ptTBDLO).Y <= 0.0, "T-Bar input lever length must be greater than 0");
    }

    if (IsDirectActing(spring)) {
        problems.IfCoincident(ptPRO, ptSAI, kSpringPoints);
    }
    // With a centre spring as third spring, the distance from R1O to SAI is not tested.
    if (HasSingleRocker(spring) && Setup.ThirdSpringMechanism != tsmCentreSpring) {
        problems.IfCoincident(ptR1O, ptSAI, kSpringPoints);
    }
    if (HasTwoRockers(spring)) {
        problems.IfCoincident(ptR2O, ptSAI, kSpringPoints);
    }
    if (HasRocker(spring)) {
        problems.IfOnAxisEnd(ptPRI, ptR1P1, ptR1P2, "Rocker input & pivot axis are coincident");
        problems.IfOnAxisEnd(ptR1O, ptR1P1, ptR1P2, "Rocker output & pivot axis are coincident");
        problems.IfCoincident(ptR1P1, ptR1P2, "Two distinct points needed for rocker axis");
    }
    if (HasTwoRockers(spring)) {
        problems.IfOnAxisEnd(ptR2I, ptR2P1, ptR2P2, "2nd rocker input & pivot axis is coincident");
        problems.IfOnAxisEnd(ptR2O, ptR2P1, ptR2P2, "2nd rockr output & pivot axis is coincident");
        problems.IfCoincident(ptR2P1, ptR2P2, "Two distinct points needed for 2nd rocker axis");
    }
    if (Setup.DriveShaftExists) {
        problems.IfCoincident(ptDSO, ptDSI, "Two distinct points needed to define driveshaft");
    }

    if (problems.Empty()) {
        return true;
    }
    message = std::string(kHeading) + "\r" + problems.Text();
    // The flag is only ever cleared here; passing all checks does not set it back to true.
    Setup.GeometryValid = false;
    return false;
}

bool CheckActuatorGeometry(std::string& message, const TPoint& upperOuter, const TPoint& lowerOuter,
                           const TPoint& actuatorOuter, const TPoint& upperPivot) {
    const double toUpper = PointDistance(upperOuter, actuatorOuter);
    const double toLower = PointDistance(lowerOuter, actuatorOuter);
    const char* problem = nullptr;
    // The distance comparisons are strict, so a point equally far from both joints passes. For a
    // pushrod 40 mm from the lower joint and 120 mm from the upper, 40 > 120 is false and the
    // layout is accepted; with the distances exchanged it is refused.
    switch (Setup.SpringMechanism) {
        case smOutboardToLowerWishbone:
            if (toLower > toUpper) {
                problem = "Spring connection is nearer upper wishbone than lower";
            }
            break;
        case smInboardViaRocker:
            // A larger Y is further outboard, so the pickup may be level with the pivot or inboard
            // of it.
            if (actuatorOuter.Y > upperPivot.Y) {
                problem = "Pickup off top rocker is outboard of its pivot axis";
            }
            break;
        case smPullrodToUpright:
        case smPullrodToUpperWishbone:
            if (toUpper > toLower) {
                problem = "Pullrod outer point is nearer lower wishbone than upper";
            }
            break;
        case smPushrodToUpright:
        case smPushrodToLowerWishbone:
        case smTwoRockersToUpright:
        case smTwoRockersToLowerWishbone:
            if (toLower > toUpper) {
                problem = "Pushrod outer point is nearer upper wishbone than lower";
            }
            break;
        default:
            // Spring mechanisms not listed above have no layout rule and pass.
            break;
    }
    if (problem == nullptr) {
        return true;
    }
    message = std::string(kHeading) + "\r\r" + "\r" + problem + "\r\r" + "Check system definition";
    return false;
}

}  // namespace engine
