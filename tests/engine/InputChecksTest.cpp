/*
 * Runs the two input checks on corners with known mistakes and compares the whole message, so
 * wording, order and separators are all fixed here. Each geometry case loads a corner into the
 * program-wide static points and set-up, spoils a few coordinates and lists the problems expected;
 * an empty list means the corner passes. The actuator cases instead hand their points to the check
 * directly and vary the spring mechanism. The loader must run before any point is changed, and the
 * validity flag is set to true before a check so that its effect on the flag can be seen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "InputChecks.h"
#include "SolverFixtures.h"

namespace {

using namespace engine;
using engine_test::SetPoint;

// Both checks start their message with this text, including the space at its end; what follows it
// differs between them.
const std::string kHeading = "The following problem/s were found with the input geometry: ";

// A reference to the shared static points, so a write through it changes the geometry that
// CheckInputGeometry reads.
TPointArray& P() { return StaticPoints(); }

struct InputCase {
    const char* name;
    // Fills the shared records when the test runs, not when the case list is built, so one case
    // cannot disturb another's geometry.
    std::function<void()> load;
    std::vector<std::string> problems;  // in the order of the checks; none when it passes
};

// googletest calls this to show the parameter by its name in its output.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class CheckInputGeometryTest : public testing::TestWithParam<InputCase> {};

// On success the message and the flag must stay as they were; on failure the message is replaced
// and the flag cleared. The whole text is compared, so an additional problem, a missing one or a
// changed order fails the case.
TEST_P(CheckInputGeometryTest, ReportsEveryProblemInOrder) {
    const InputCase& c = GetParam();
    c.load();
    engine::Setup.GeometryValid = true;
    // A marker rather than an empty text, so that a check which clears the message on success is
    // noticed.
    std::string message = "untouched";
    const bool passed = CheckInputGeometry(message);
    if (c.problems.empty()) {
        EXPECT_TRUE(passed);
        EXPECT_EQ(message, "untouched");
        EXPECT_TRUE(engine::Setup.GeometryValid);
        return;
    }
    // One carriage return ends the heading and another leads each problem, which leaves an empty
    // line before the first: heading, \r, \r, problem, \r, problem.
    std::string expected = kHeading + "\r";
    for (const std::string& problem : c.problems) {
        expected += "\r" + problem;
    }
    EXPECT_FALSE(passed);
    EXPECT_EQ(message, expected);
    EXPECT_FALSE(engine::Setup.GeometryValid);
}

void Wishbone() { engine_test::LoadDoubleWishbone(); }

// The bar's axis runs along Y at X 100 and Z 200, and the input point at X 30 is 70 away from it.
// The cases move one of these points to shorten either the lever or the axis.
void WishboneWithBar() {
    engine_test::LoadDoubleWishbone();
    engine::Setup.ARBMechanism = arbDropLinkToLowerWishbone;
    SetPoint(P(), ptARP1, {100, 0, 200});
    SetPoint(P(), ptARP2, {100, 300, 200});
    SetPoint(P(), ptARI, {30, 300, 200});
    SetPoint(P(), ptARDL, {30, 500, 150});
}

// The second rocker turns about an axis along X at Y 150 and Z 620, 60 long. Its input lies about
// 54 from that axis and its output about 67, so the corner passes until a case moves one of them.
void TwoRockers() {
    engine_test::LoadPushrodRocker();
    // Set after the loader, which enters a corner with a single rocker; the ptR2 points below
    // belong to this mechanism.
    engine::Setup.SpringMechanism = smTwoRockersToUpright;
    SetPoint(P(), ptR2I, {0, 200, 600});
    SetPoint(P(), ptR2P1, {-30, 150, 620});
    SetPoint(P(), ptR2P2, {30, 150, 620});
    SetPoint(P(), ptR2O, {0, 120, 680});
}

// Points count as coincident when they are less than 1 apart, which is why many cases leave a gap
// of 0.5. Most cases spoil one thing and expect one message; those with two messages also fix the
// order in which the checks run.
INSTANTIATE_TEST_SUITE_P(
    Geometries, CheckInputGeometryTest,
    testing::Values(InputCase{"ValidWishbone", Wishbone, {}},
                    InputCase{"ValidStrut", engine_test::LoadStrut, {}},
                    InputCase{"ValidPushrodRocker", engine_test::LoadPushrodRocker, {}},
                    InputCase{"ValidTwoRockers", TwoRockers, {}},
                    InputCase{"ValidTBar", [] { engine_test::LoadTBar(cmAxle); }, {}},
                    InputCase{"TyreCentreNotQuiteOneAway",
                              [] {
                                  // With the next case this pins the limit from both sides: a
                                  // distance of 0.999 is reported and exactly 1.0 passes, so the
                                  // comparison is a strict less-than.
                                  Wishbone();
                                  SetPoint(P(), ptWC, {0, 700, 0.999});
                              },
                              {"Tyre centre & contact patch points coincident"}},
                    InputCase{"TyreCentreExactlyOneAway",
                              [] {
                                  Wishbone();
                                  SetPoint(P(), ptWC, {0, 700, 1.0});
                              },
                              {}},
                    InputCase{"TrackRodOnUpperJoint",
                              [] {
                                  // The upper joint is at (10, 620, 480), so the track-rod end is
                                  // 0.5 from it in X alone.
                                  Wishbone();
                                  SetPoint(P(), ptTRO, {10.5, 620, 480});
                              },
                              {"Trackrod & Upper wishbone outboard points coincident"}},
                    InputCase{"TrackRodOnLowerJoint",
                              [] {
                                  // The lower joint is at (0, 660, 150); here the gap of 0.5 is in
                                  // Z.
                                  Wishbone();
                                  SetPoint(P(), ptTRO, {0, 660, 150.5});
                              },
                              {"Trackrod & Lower wishbone outboard points coincident"}},
                    InputCase{"TrackRodWithoutLength",
                              [] {
                                  // Putting the inner end on the outer one breaks two rules at
                                  // once: the rod has no length, and its inner Y of 640 is not
                                  // below the outer Y. Both are reported, the length first.
                                  Wishbone();
                                  SetPoint(P(), ptTRI, {120, 640, 200});
                              },
                              {"Trackrod has no length - check trackrod coordinates",
                               "Trackrod points swapped inboard for outboard"}},
                    InputCase{"TrackRodEndsAtOneY",
                              [] {
                                  // Only Y is made equal, so the rod keeps its length and just the
                                  // swap is reported. Equal Y counts as swapped, so the inner end
                                  // must lie strictly further in.
                                  Wishbone();
                                  P()(ptTRI).Y = 640.0;
                              },
                              {"Trackrod points swapped inboard for outboard"}},
                    InputCase{"BallJointsTogether",
                              [] {
                                  // The lower joint moves to 0.5 below the upper one at (10, 620,
                                  // 480).
                                  Wishbone();
                                  SetPoint(P(), ptLWO, {10, 620, 479.5});
                              },
                              {"Upper & Lower wishbone outboard points coincident"}},
                    InputCase{"UpperInnerPickupsAtOneX",
                              [] {
                                  // The front pickup needs the smaller X, and equal values already
                                  // count as back to front.
                                  Wishbone();
                                  P()(ptUWIR).X = -150.0;
                              },
                              {"Upper wishbone inboard points back to front"}},
                    InputCase{"LowerInnerPickupsSwapped",
                              [] {
                                  // The front pickup gets X 200 and the rear one -200, the reverse
                                  // of the order the check wants.
                                  Wishbone();
                                  SetPoint(P(), ptLWIF, {200, 250, 140});
                                  SetPoint(P(), ptLWIR, {-200, 250, 130});
                              },
                              {"Lower wishbone inboard points back to front"}},
                    InputCase{"StrutSkipsTheUpperWishbone",
                              [] {
                                  // The lower pickups are back to front as well, 180 in front and
                                  // -220 behind, and the corner still passes: with a strut neither
                                  // wishbone's pickup order is reported.
                                  engine_test::LoadStrut();
                                  SetPoint(P(), ptUWO, {0, 680, 140});
                                  SetPoint(P(), ptUWIF, {100, 0, 0});
                                  SetPoint(P(), ptLWIF, {180, 300, 130});
                                  SetPoint(P(), ptLWIR, {-220, 300, 120});
                              },
                              {}},
                    InputCase{"BarInputHalfAMillimetreOffItsAxis",
                              [] {
                                  // The lever is only 0.5 long and passes, so the limit of 1 used
                                  // for coincident points does not hold for the bar's input lever.
                                  WishboneWithBar();
                                  SetPoint(P(), ptARI, {100, 300, 200.5});
                              },
                              {}},
                    InputCase{"BarInputOnItsAxis",
                              [] {
                                  // This point lies halfway along the axis from Y 0 to 300, away
                                  // from both of its end points. Only a distance to the line, not
                                  // to the points, finds the lever of 0.
                                  WishboneWithBar();
                                  SetPoint(P(), ptARI, {100, 150, 200});
                              },
                              {"Anti-roll bar input lever length is 0"}},
                    InputCase{"BarAxisOnePoint",
                              [] {
                                  // The axis shrinks to 0.5 but keeps its direction, so the input
                                  // lever is still 70 and only the axis is reported.
                                  WishboneWithBar();
                                  SetPoint(P(), ptARP2, {100, 0.5, 200});
                              },
                              {"Two distinct points needed for rocker axis"}},
                    InputCase{"TBarAxisOffByAMicrometreInX",
                              [] {
                                  // An offset of a millionth in X is enough to be reported, so
                                  // this check has practically no tolerance, unlike the distance
                                  // checks.
                                  engine_test::LoadTBar(cmSingleWheel);
                                  P()(ptTBP2).X = 1e-6;
                              },
                              {"T-Bar pivot axis must be horizontal"}},
                    InputCase{"TBarAxisAlongY",
                              [] {
                                  // Moving the second pivot point along Y changes neither its X
                                  // nor its Z, and the axis stays acceptable.
                                  engine_test::LoadTBar(cmSingleWheel);
                                  P()(ptTBP2).Y = 300.0;
                              },
                              {}},
                    InputCase{"TBarAxisOnePointAndLeverOnCentrePlane",
                              [] {
                                  // Two faults in one corner: an axis shorter than 1, and a drop
                                  // link end at Y 0, which gives no lever because the lever has to
                                  // be greater than 0. The axis is reported first.
                                  engine_test::LoadTBar(cmSingleWheel);
                                  P()(ptTBP2).Y = 0.5;
                                  P()(ptTBDLO).Y = 0.0;
                              },
                              {"Two distinct points needed for T-Bar pivot axis",
                               "T-Bar input lever length must be greater than 0"}},
                    InputCase{"SpringWithoutLength",
                              [] {
                                  // The mechanism is set along with the two ends, because the
                                  // spring is checked only where the set-up has one. The ends are
                                  // 0.5 apart in Z.
                                  Wishbone();
                                  engine::Setup.SpringMechanism = smOutboardToUpright;
                                  SetPoint(P(), ptPRO, {0, 630, 180});
                                  SetPoint(P(), ptSAI, {0, 630, 180.5});
                              },
                              {"Two distinct points needed for the spring"}},
                    InputCase{"CentreSpringOnlyHasNoCornerSpringToCheck",
                              [] {
                                  // Without a corner spring the position of ptSAI does not matter,
                                  // so moving it leaves the corner valid.
                                  engine_test::LoadPushrodRocker();
                                  engine::Setup.ThirdSpringMechanism = tsmCentreSpring;
                                  SetPoint(P(), ptSAI, {0, 260, 560});
                              },
                              {}},
                    InputCase{"CentreSpringOnlyStillChecksTheRocker",
                              [] {
                                  // Dropping the corner spring does not drop the rocker: the
                                  // output is 0.5 above the axis, which runs along X at Y 290 and
                                  // Z 500, and that is still reported.
                                  engine_test::LoadPushrodRocker();
                                  engine::Setup.ThirdSpringMechanism = tsmCentreSpring;
                                  SetPoint(P(), ptR1O, {-40, 290, 500.5});
                              },
                              {"Rocker output & pivot axis are coincident"}},
                    InputCase{"RockerInputOnItsAxis",
                              [] {
                                  // The input is put on an end of the pivot axis, where its lever
                                  // is 0.
                                  engine_test::LoadPushrodRocker();
                                  SetPoint(P(), ptPRI, {40, 290, 500});
                              },
                              {"Rocker input & pivot axis are coincident"}},
                    InputCase{"RockerAxisOnePoint",
                              [] {
                                  // The first pivot point has X -40, so -39.5 leaves an axis of
                                  // 0.5.
                                  engine_test::LoadPushrodRocker();
                                  P()(ptR1P2).X = -39.5;
                              },
                              {"Two distinct points needed for rocker axis"}},
                    InputCase{"SecondRockerPointsOnItsAxis",
                              [] {
                                  // The input is placed exactly on the first pivot point and the
                                  // output 0.5 above the second. Each lever gets its own message,
                                  // the input's first.
                                  TwoRockers();
                                  SetPoint(P(), ptR2I, {-30, 150, 620});
                                  SetPoint(P(), ptR2O, {30, 150, 620.5});
                              },
                              {"2nd rocker input & pivot axis is coincident",
                               "2nd rockr output & pivot axis is coincident"}},
                    InputCase{"SecondRockerSpringAndAxis",
                              [] {
                                  // The spring ends on the second rocker's output at (0, 120,
                                  // 680), so putting ptSAI there takes its length away. The axis
                                  // runs from -30 to -29.5 but keeps its line, so the levers stay
                                  // long enough and are not reported.
                                  TwoRockers();
                                  SetPoint(P(), ptSAI, {0, 120, 680});
                                  P()(ptR2P2).X = -29.5;
                              },
                              {"Two distinct points needed for the spring",
                               "Two distinct points needed for 2nd rocker axis"}},
                    InputCase{"DriveshaftWithoutLength",
                              [] {
                                  // The joints are checked only when the set-up says a driveshaft
                                  // exists, so the flag is needed for the message to appear.
                                  Wishbone();
                                  engine::Setup.DriveShaftExists = true;
                                  SetPoint(P(), ptDSO, {0, 650, 300});
                                  SetPoint(P(), ptDSI, {0, 650, 300});
                              },
                              {"Two distinct points needed to define driveshaft"}},
                    InputCase{"NoDriveshaftNoCheck", Wishbone, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The cases keep the ball joints and the pivot fixed; only the mechanism and the outer point
// decide the result.
struct ActuatorCase {
    const char* name;
    std::int32_t spring;
    engine_test::Xyz outer;
    const char* problem;  // nullptr when it passes
};

void PrintTo(const ActuatorCase& c, std::ostream* os) { *os << c.name; }

class CheckActuatorGeometryTest : public testing::TestWithParam<ActuatorCase> {};

// The mechanism selects which comparison is made, so the same point can pass for one and fail for
// another: (5, 630, 400) is about 81 from the upper joint and 252 from the lower, right for a
// pullrod and wrong for a pushrod.
TEST_P(CheckActuatorGeometryTest, OneLayoutTestByMechanism) {
    const ActuatorCase& c = GetParam();
    engine_test::LoadDoubleWishbone();
    engine::Setup.SpringMechanism = c.spring;
    engine::Setup.GeometryValid = true;
    TPoint outer;
    outer.X = c.outer.x;
    outer.Y = c.outer.y;
    outer.Z = c.outer.z;
    TPoint pivot;
    // Only Y is set because the rocker cases turn on it alone: an outer point at Y 450 is level
    // with the pivot and passes, one at 450.5 is outboard and fails.
    pivot.Y = 450.0;
    std::string message = "untouched";
    const bool passed = CheckActuatorGeometry(message, P()(ptUWO), P()(ptLWO), outer, pivot);
    if (c.problem == nullptr) {
        EXPECT_TRUE(passed);
        EXPECT_EQ(message, "untouched");
    } else {
        EXPECT_FALSE(passed);
        // This message is laid out differently from the other check's: three carriage returns
        // before the one problem, then an empty line and a closing hint.
        EXPECT_EQ(message, kHeading + "\r\r\r" + c.problem + "\r\rCheck system definition");
    }
    // Checked after failures too: this check reports through its result and message and leaves the
    // flag to its caller, where CheckInputGeometry clears it.
    EXPECT_TRUE(engine::Setup.GeometryValid);
}

// ptUWO (10, 620, 480) and ptLWO (0, 660, 150); their midpoint is equally far from both.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CheckActuatorGeometryTest,
    testing::Values(
        ActuatorCase{"SpringOnLowerWishbone", smOutboardToLowerWishbone, {0, 500, 145}, nullptr},
        ActuatorCase{"SpringEquallyFar", smOutboardToLowerWishbone, {5, 640, 315}, nullptr},
        ActuatorCase{"SpringNearerUpper",
                     smOutboardToLowerWishbone,
                     {5, 640, 316},
                     "Spring connection is nearer upper wishbone than lower"},
        ActuatorCase{"TopRockerPickupInboard", smInboardViaRocker, {0, 450, 470}, nullptr},
        ActuatorCase{"TopRockerPickupOutboard",
                     smInboardViaRocker,
                     {0, 450.5, 470},
                     "Pickup off top rocker is outboard of its pivot axis"},
        ActuatorCase{"PullrodNearUpper", smPullrodToUpright, {5, 630, 400}, nullptr},
        ActuatorCase{"PullrodNearerLower",
                     smPullrodToUpperWishbone,
                     {5, 630, 200},
                     "Pullrod outer point is nearer lower wishbone than upper"},
        ActuatorCase{"PushrodNearLower", smPushrodToLowerWishbone, {5, 630, 200}, nullptr},
        ActuatorCase{"PushrodNearerUpper",
                     smPushrodToUpright,
                     {5, 630, 400},
                     "Pushrod outer point is nearer upper wishbone than lower"},
        ActuatorCase{"SecondRockerPushrodNearerUpper",
                     smTwoRockersToLowerWishbone,
                     {5, 630, 400},
                     "Pushrod outer point is nearer upper wishbone than lower"},
        ActuatorCase{"NoSpringNoTest", smNone, {5, 630, 400}, nullptr},
        ActuatorCase{"OutboardToUprightNoTest", smOutboardToUpright, {5, 630, 400}, nullptr},
        ActuatorCase{"InboardDirectNoTest", smInboardDirect, {5, 630, 400}, nullptr},
        ActuatorCase{"StrutNoTest", smMacphersonStrut, {5, 630, 400}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
