/*
 * Tests how the points that hang on the linkage are placed once the main joints are known, and how
 * a link whose length no longer fits stops the placing. The first group tracks the static corner
 * onto itself and then falsifies a stored length, so the failure has a single cause. The later
 * group solves a small sweep and compares distances in a moved state with those in the static one,
 * since points on one rigid body keep their distances. The loader has to run first, then changes
 * to the set-up or points, then the solving.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "LocusTracking.h"
#include "MServicesPoints.h"
#include "SolverFixtures.h"

namespace {

using namespace engine;
using engine_test::Separation;

// Allows for floating-point error only; the distances compared with it should be equal.
constexpr double kRounding = 1e-9;

// The part of the message common to the links; the name of the link that failed goes in front of
// it.
const std::string kTail =
    " locus tracking error.\r"
    "This can be due to a geometry that cannot achieve the required travel.\r"
    "Try reduced travel or smaller step size. Check units.";

// Tracks the static geometry onto itself: every placement reproduces its point, so only
// what the test changes can make a check fail.
class TrackStaticTest : public testing::Test {
protected:
    // The flag is set last so that a false value afterwards comes from the tracking. A failed
    // ASSERT here leaves only this helper, and the test body carries on.
    void Prepare() {
        std::string message;
        ASSERT_TRUE(engine_test::PrepareStatic(message)) << message;
        CopyPointArray(StaticPoints(), target_);
        engine::Setup.GeometryValid = true;
    }

    // The static points serve as both input arrays, while the lengths to check against come from
    // Susp, which is where the tests change them.
    bool Track() {
        return TrackLinkageLoci(target_, StaticPoints(), StaticPoints(), Susp, message_);
    }

    TPointArray target_;
    std::string message_ = "untouched";
};

struct LeverCase {
    const char* name;
    // A pointer to member, so that one test body can stretch whichever length the case names.
    double TLinkLengths::*length;
    const char* linkName;
};

void PrintTo(const LeverCase& c, std::ostream* os) { *os << c.name; }

class LeverCheckTest : public TrackStaticTest, public testing::WithParamInterface<LeverCase> {};

TEST_P(LeverCheckTest, StretchedLeverStopsTheTrackingWithItsName) {
    engine_test::LoadTBar(cmSingleWheel);
    Prepare();
    // Changed after Prepare, so the points stay where they were and only the stored length
    // disagrees with them.
    Susp.Lengths.*GetParam().length += 0.001;
    EXPECT_FALSE(Track());
    EXPECT_EQ(message_, GetParam().linkName + kTail);
    EXPECT_FALSE(engine::Setup.GeometryValid);
}

// Brackets the tolerance of 0.0001 from both sides: an error of 0.00009 passes, and the further
// 0.00002 is added on top of it, making 0.00011, which fails.
TEST_P(LeverCheckTest, LeverWithinATenthOfAMicrometrePasses) {
    engine_test::LoadTBar(cmSingleWheel);
    Prepare();
    Susp.Lengths.*GetParam().length += 0.00009;
    EXPECT_TRUE(Track());
    EXPECT_EQ(message_, "untouched");
    EXPECT_TRUE(engine::Setup.GeometryValid);
    Susp.Lengths.*GetParam().length += 0.00002;
    EXPECT_FALSE(Track());
}

INSTANTIATE_TEST_SUITE_P(Levers, LeverCheckTest,
                         testing::Values(LeverCase{"RockerInput", &TLinkLengths::RockerInputLever,
                                                   "Rocker input lever length"},
                                         LeverCase{"TBarInput", &TLinkLengths::TBarInputLever,
                                                   "T-Bar input lever length"},
                                         LeverCase{"TBarDropLink", &TLinkLengths::TBarDropLink,
                                                   "T-Bar drop link length"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The points are filled with recognisable values before tracking; any that still hold them were
// not placed. The centre spring settings bring ptLCSI into the corner, so it is covered as well.
TEST_F(TrackStaticTest, FailedRockerCheckLeavesTheLaterPointsUnplaced) {
    engine_test::LoadTBar(cmSingleWheel);
    engine::Setup.ThirdSpringMechanism = tsmCornerAndCentreSpring;
    engine::Setup.CentreSpringSystem = cssLateralViaRocker;
    Prepare();
    for (EPoint p : {ptR1O, ptTBDLI, ptTBDLO, ptTSI, ptLCSI}) {
        engine_test::SetPoint(target_, p, {-1, -2, -3});
    }
    Susp.Lengths.RockerInputLever += 0.001;
    EXPECT_FALSE(Track());
    for (EPoint p : {ptR1O, ptTBDLI, ptTBDLO, ptTSI, ptLCSI}) {
        EXPECT_EQ(target_(p).Z, -3.0) << p;
    }
}

// The outputs are crossed against the inputs: q1 lies on the second line and q2 on the first. At X
// 50 the second line is 0.75 along, giving Y 300 + 15 and Z 400 + 15; the first is 0.625 along,
// giving Z 130 + 25. Both fractions are exact in binary, so equality can be asked for.
TEST(InterpolatePointsAtXTest, PointsOfBothLinesAtTheGivenX) {
    auto point = [](double x, double y, double z) {
        TPoint p;
        p.X = x;
        p.Y = y;
        p.Z = z;
        return p;
    };
    TPoint q1;
    TPoint q2;
    InterpolatePointsAtX(point(-200, 250, 130), point(200, 250, 170), point(-100, 300, 400),
                         point(100, 320, 420), point(50, 0, 0), q1, q2);
    EXPECT_EQ(q1.X, 50.0);
    EXPECT_EQ(q1.Y, 315.0);
    EXPECT_EQ(q1.Z, 415.0);
    EXPECT_EQ(q2.X, 50.0);
    EXPECT_EQ(q2.Y, 250.0);
    EXPECT_EQ(q2.Z, 155.0);
}

// One solved bump state of a corner, tracked as the sweep tracks it.
class TrackedStateTest : public testing::Test {
protected:
    void Solve() {
        std::string message;
        ASSERT_TRUE(engine_test::PrepareStatic(message)) << message;
        engine_test::SizeSweep(1, 0, 15.0, 0, 5.0);
        ASSERT_TRUE(engine_test::SolveSweep(message)) << message;
    }

    // Refers to the shared results, so it shows the latest Solve and must be read after it.
    const TPointArray& Bumped() const { return Susp.Rack(2).Wheel(2).Points; }
};

struct ActuatorCase {
    const char* name;
    std::int32_t spring;
    engine_test::Xyz outer;
    EPoint carrier1;  // the body that carries the outer pickup
    EPoint carrier2;
    EPoint carrier3;
    // Tells where the tracked ptPRI must be: at the static ptSAI when true, at its own static
    // place when false.
    bool innerAtChassisPickup;
};

void PrintTo(const ActuatorCase& c, std::ostream* os) { *os << c.name; }

class ActuatorTrackingTest : public TrackedStateTest,
                             public testing::WithParamInterface<ActuatorCase> {};

// Distances to three points of the carrying body show that the pickup moves rigidly with it. ptPRI
// and ptSAI are entered at different places, so the final comparison can tell which of them the
// inner end took.
TEST_P(ActuatorTrackingTest, OuterPickupRidesItsCarrierAndTheInnerEndStays) {
    const ActuatorCase& c = GetParam();
    engine_test::LoadDoubleWishbone();
    engine::Setup.SpringMechanism = c.spring;
    engine_test::SetPoint(StaticPoints(), ptPRO, c.outer);
    engine_test::SetPoint(StaticPoints(), ptPRI, {5, 300, 600});
    engine_test::SetPoint(StaticPoints(), ptSAI, {0, 250, 620});
    Solve();
    const TPointArray& s = StaticPoints();
    for (EPoint carrier : {c.carrier1, c.carrier2, c.carrier3}) {
        EXPECT_NEAR(Separation(Bumped()(ptPRO), Bumped()(carrier)),
                    Separation(s(ptPRO), s(carrier)), kRounding)
            << carrier;
    }
    // Guards against a state that hardly moved, in which the distances would match without showing
    // anything.
    EXPECT_GT(Separation(Bumped()(ptPRO), s(ptPRO)), 1.0);
    const TPoint& expectedInner = c.innerAtChassisPickup ? s(ptSAI) : s(ptPRI);
    EXPECT_EQ(Bumped()(ptPRI).X, expectedInner.X);
    EXPECT_EQ(Bumped()(ptPRI).Y, expectedInner.Y);
    EXPECT_EQ(Bumped()(ptPRI).Z, expectedInner.Z);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ActuatorTrackingTest,
    testing::Values(
        ActuatorCase{
            "OutboardToUpright", smOutboardToUpright, {0, 630, 180}, ptUWO, ptLWO, ptTRO, true},
        ActuatorCase{"OutboardToLowerWishbone",
                     smOutboardToLowerWishbone,
                     {0, 500, 145},
                     ptLWIF,
                     ptLWIR,
                     ptLWO,
                     true},
        ActuatorCase{
            "InboardDirect", smInboardDirect, {0, 450, 470}, ptUWIF, ptUWIR, ptUWO, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackedStateTest, SteeringAxisAndSideViewPointsFollowTheUpright) {
    engine_test::LoadDoubleWishbone();
    Solve();
    const TPointArray& p = Bumped();
    // ptST: the foot of the track-rod end on the line of the two ball joints.
    const double ax = p(ptLWO).X - p(ptUWO).X;
    // A zero product of this axis with the line from ptST to the track-rod end means the two are
    // at right angles.
    const double ay = p(ptLWO).Y - p(ptUWO).Y;
    const double az = p(ptLWO).Z - p(ptUWO).Z;
    const double dot = (p(ptTRO).X - p(ptST).X) * ax + (p(ptTRO).Y - p(ptST).Y) * ay +
                       (p(ptTRO).Z - p(ptST).Z) * az;
    EXPECT_NEAR(dot, 0.0, 1e-7);
    // The two parts add up to the whole only when ptST lies between the ball joints, so with the
    // right angle above it is the foot of the perpendicular.
    EXPECT_NEAR(Separation(p(ptST), p(ptUWO)) + Separation(p(ptST), p(ptLWO)),
                Separation(p(ptUWO), p(ptLWO)), 1e-9);
    // The side-view points sit on the inner axes at the contact patch's X.
    EXPECT_NEAR(p(ptSNextA).X, p(ptWTCP).X, 1e-12);
    EXPECT_NEAR(p(ptTNextA).X, p(ptWTCP).X, 1e-12);
    // The same X alone would not fix the points; zero distance puts ptSNextA on the upper inner
    // axis and ptTNextA on the lower one.
    EXPECT_NEAR(engine::DistancePointToLineFromArray(p, ptUWIF, ptUWIR, ptSNextA), 0.0, 1e-9);
    EXPECT_NEAR(engine::DistancePointToLineFromArray(p, ptLWIF, ptLWIR, ptTNextA), 0.0, 1e-9);
}

// The corner is loaded anew in both passes so that the second does not start from the first one's
// settings.
TEST_F(TrackedStateTest, DriveshaftJointMovesOnlyWhenThereIsADriveshaft) {
    for (bool driveshaft : {false, true}) {
        engine_test::LoadDoubleWishbone();
        engine::Setup.DriveShaftExists = driveshaft;
        engine_test::SetPoint(StaticPoints(), ptDSO, {0, 650, 300});
        engine_test::SetPoint(StaticPoints(), ptDSI, {0, 150, 280});
        Solve();
        const TPointArray& s = StaticPoints();
        if (driveshaft) {
            for (EPoint p : {ptUWO, ptLWO, ptTRO}) {
                EXPECT_NEAR(Separation(Bumped()(ptDSO), Bumped()(p)), Separation(s(ptDSO), s(p)),
                            kRounding);
            }
            EXPECT_GT(Separation(Bumped()(ptDSO), s(ptDSO)), 1.0);
        } else {
            // 300 is the height entered above: with no driveshaft the joint is carried over
            // unmoved.
            EXPECT_EQ(Bumped()(ptDSO).Z, 300.0);
        }
    }
}

// The same corner is solved for one wheel and then for the axle, reloaded in between; only in the
// axle case may the far end leave its static place.
TEST_F(TrackedStateTest, FarDropLinkEndStaysForOneWheelAndMovesWithTheAxle) {
    engine_test::LoadTBar(cmSingleWheel);
    Solve();
    EXPECT_EQ(Bumped()(ptTBDLO2).Y, -250.0);
    EXPECT_EQ(Bumped()(ptTBDLO2).Z, 400.0);
    EXPECT_GT(Separation(Bumped()(ptTBDLO), StaticPoints()(ptTBDLO)), 0.1);
    EXPECT_TRUE(Bumped()(ptARDL).Z == 0.0 && Bumped()(ptARI).Z == 0.0) << "no lateral bar";

    engine_test::LoadTBar(cmAxle);
    Solve();
    EXPECT_GT(Separation(Bumped()(ptTBDLO2), StaticPoints()(ptTBDLO2)), 0.1);
    // The bar turns about its pivot axis: both ends stay at their distances from it.
    for (EPoint p : {ptTBDLO, ptTBDLO2, ptTSI}) {
        // Turning about an axis keeps the distance to any point on it, so comparing with one pivot
        // point is enough.
        EXPECT_NEAR(Separation(Bumped()(p), Bumped()(ptTBP1)),
                    Separation(StaticPoints()(p), StaticPoints()(ptTBP1)), kRounding)
            << p;
    }
}

}  // namespace
