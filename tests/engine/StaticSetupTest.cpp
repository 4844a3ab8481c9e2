/*
 * Checks the lengths, levers and derived points that the static set-up calculates from a
 * suspension corner's input points. Each test loads a corner from the solver fixtures, which
 * clears the global Setup and Susp lengths, then adjusts points or mechanisms, runs the set-up
 * steps and reads the results back from the same globals. Expected values are either worked out by
 * hand from the fixture coordinates or measured again by separate distance helpers. Adjustments
 * therefore have to come after the load and before the set-up run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "MLibCoordGeom.h"
#include "SolverFixtures.h"
#include "StaticSetup.h"

namespace {

using namespace engine;
using engine_test::Separation;

// An absolute tolerance in the units of the points. Doubles near 500 are about 6e-14 apart, so
// this leaves room for accumulated rounding but not for a wrong formula.
constexpr double kRounding = 1e-9;

// Runs the steps in the order PrepareStatic uses, without its geometry checks. The strut points
// come first because they supply the upper wishbone that the length calculation then measures.
void SetUpStatic() {
    SetupMacphersonPoints();
    CalculateLinkLengths(Susp.Rack(1).Wheel(1), Susp);
    CalculateDerivedPoints(Susp.Rack(1).Wheel(1), Susp);
}

// An independent distance of point p from the line through a and b.
double LineDistance(const TPointArray& points, EPoint a, EPoint b, EPoint p) {
    const double ux = points(b).X - points(a).X;
    const double uy = points(b).Y - points(a).Y;
    const double uz = points(b).Z - points(a).Z;
    const double ex = points(p).X - points(a).X;
    const double ey = points(p).Y - points(a).Y;
    const double ez = points(p).Z - points(a).Z;
    // The cross product of the axis vector and the vector to p has the magnitude of the axis
    // length times the perpendicular distance, so dividing by the axis length leaves the distance.
    // Points a and b must differ: coincident ones give 0 / 0, and the resulting NaN fails every
    // EXPECT_NEAR.
    const double cx = ey * uz - ez * uy;
    const double cy = ez * ux - ex * uz;
    const double cz = ex * uy - ey * ux;
    return std::sqrt(cx * cx + cy * cy + cz * cz) / std::sqrt(ux * ux + uy * uy + uz * uz);
}

TEST(StaticSetupTest, UprightWheelGivesRadiusHalfTrackAndStubAxle) {
    engine_test::LoadDoubleWishbone();
    SetUpStatic();
    const TLinkLengths& l = Susp.Lengths;
    EXPECT_EQ(l.TyreRadius, 300.0);
    EXPECT_EQ(l.StaticHalfTrack, 700.0);
    // The stub axle point lies 600 inboard of the wheel centre, at Y = 700 - 600 = 100 and at the
    // same height because this wheel is upright.
    EXPECT_EQ(l.StubAxleLength, 600.0);
    const TPoint& stub = StaticPoints()(ptWSA);
    EXPECT_EQ(stub.X, 0.0);
    EXPECT_EQ(stub.Y, 100.0);
    EXPECT_EQ(stub.Z, 300.0);
    // The differences between the fixture's track rod ends are 10, 360 and 10, and those of the
    // upper front link are 160, 320 and 40.
    EXPECT_NEAR(l.Trackrod, std::sqrt(100.0 + 360.0 * 360.0 + 100.0), kRounding);
    EXPECT_NEAR(l.UpperWishboneFrontLink, std::sqrt(160.0 * 160 + 320.0 * 320 + 40.0 * 40),
                kRounding);
}

TEST(StaticSetupTest, CamberedWheelHasItsStubAxleSquareToTheWheel) {
    engine_test::LoadDoubleWishbone();
    // Moving the wheel centre to Y = 680, Z = 299 leans the wheel top inboard by 20 over a height
    // of 299.
    engine_test::SetPoint(StaticPoints(), ptWC, {0, 680, 299});
    SetUpStatic();
    const TPointArray& p = StaticPoints();
    EXPECT_NEAR(Separation(p(ptWSA), p(ptWC)), 600.0, kRounding);
    EXPECT_EQ(p(ptWSA).X, p(ptWC).X);
    // A zero dot product in the Y-Z plane means the stub axle is square to the line from contact
    // patch to wheel centre. Two points satisfy that at a distance of 600, so the last check picks
    // the inboard one.
    const double dot = (p(ptWSA).Y - p(ptWC).Y) * (p(ptWC).Y - p(ptWTCP).Y) +
                       (p(ptWSA).Z - p(ptWC).Z) * (p(ptWC).Z - p(ptWTCP).Z);
    EXPECT_NEAR(dot, 0.0, 1e-9);
    EXPECT_LT(p(ptWSA).Y, p(ptWC).Y);
}

TEST(StaticSetupTest, CentresOfRotationAreTheFeetOnTheAxes) {
    engine_test::LoadDoubleWishbone();
    SetUpStatic();
    const TPointArray& p = StaticPoints();
    const TLinkLengths& l = Susp.Lengths;
    // A joint, the two points of its axis, the point expected at the foot of the perpendicular,
    // and the stored length. The length is copied when the list is built, so the list has to
    // follow SetUpStatic.
    struct Foot {
        EPoint joint;
        EPoint a;
        EPoint b;
        EPoint foot;
        double length;
    };
    for (const Foot& f : {Foot{ptUWO, ptUWIR, ptUWIF, ptUWCR, l.UpperWishboneAxisToOBJoint},
                          Foot{ptLWO, ptLWIR, ptLWIF, ptLWCR, l.LowerWishboneAxisToOBJoint},
                          Foot{ptTRO, ptUWO, ptLWO, ptST, l.SteeringArmLever}}) {
        // The three checks together fix the point: on the axis, at exactly the perpendicular
        // distance from the joint, there is just the foot. In the third row the axis is the line
        // between the upright's outer joints, and the length is the steering arm lever.
        EXPECT_NEAR(f.length, LineDistance(p, f.a, f.b, f.joint), kRounding) << f.foot;
        EXPECT_NEAR(Separation(p(f.joint), p(f.foot)), f.length, kRounding) << f.foot;
        EXPECT_NEAR(LineDistance(p, f.a, f.b, f.foot), 0.0, 1e-9) << f.foot;
    }
}

TEST(StaticSetupTest, JointOnItsAxisIsItsOwnCentre) {
    engine_test::LoadDoubleWishbone();
    // This is the midpoint of the lower wishbone axis, whose ends are (-200, 250, 130) and (200,
    // 250, 140). The lever has zero length, and the foot must still come out as the joint itself
    // and not as NaN.
    engine_test::SetPoint(StaticPoints(), ptLWO, {0, 250, 135});
    SetUpStatic();
    EXPECT_NEAR(Separation(StaticPoints()(ptLWCR), StaticPoints()(ptLWO)), 0.0, 1e-9);
    EXPECT_NEAR(Susp.Lengths.LowerWishboneAxisToOBJoint, 0.0, 1e-9);
}

TEST(StaticSetupTest, StrutTopBecomesTheOuterJointOfAFictitiousUpperWishbone) {
    engine_test::LoadStrut();
    SetUpStatic();
    const TPointArray& p = StaticPoints();
    // The strut top at (30, 560, 680) is copied unchanged to all three points, hence the exact
    // comparisons.
    for (EPoint q : {ptUWO, ptUWO_MACPH, ptPRI}) {
        EXPECT_EQ(p(q).X, 30.0) << q;
        EXPECT_EQ(p(q).Y, 560.0) << q;
        EXPECT_EQ(p(q).Z, 680.0) << q;
    }
    // The inner joints lie 200 either side of the strut top in X, 30 - 200 and 30 + 200, and on
    // the centre plane.
    EXPECT_EQ(p(ptUWIF).X, -170.0);
    EXPECT_EQ(p(ptUWIR).X, 230.0);
    EXPECT_EQ(p(ptUWIF).Y, 0.0);
    EXPECT_EQ(p(ptUWIR).Y, 0.0);
    EXPECT_EQ(Susp.Lengths.UpperWishboneFrontLink, Separation(p(ptUWO), p(ptUWIF)));
    EXPECT_EQ(Susp.Lengths.UpperWishboneRearLink, Separation(p(ptUWO), p(ptUWIR)));
}

TEST(StaticSetupTest, StrutPointsAreRewrittenOnEveryRun) {
    engine_test::LoadStrut();
    SetUpStatic();
    // Only the strut top moves. The second run has to replace the points written by the first, so
    // the front inner joint goes to 40 - 200 = -160.
    engine_test::SetPoint(StaticPoints(), ptSAI, {40, 550, 690});
    SetUpStatic();
    EXPECT_EQ(StaticPoints()(ptUWO).X, 40.0);
    EXPECT_EQ(StaticPoints()(ptUWIF).X, -160.0);
    EXPECT_EQ(StaticPoints()(ptPRI).Z, 690.0);
}

TEST(StaticSetupTest, LengthsOfUnusedPartsKeepTheirLastValues) {
    engine_test::LoadDoubleWishbone();
    // Loading the corner clears the lengths, so these markers are set afterwards. With no bar and
    // no driveshaft the drop link and shaft length stay as they were, but the bar's input lever is
    // still written, as zero.
    Susp.Lengths.ARBInputLever = 55.0;
    Susp.Lengths.ARBDropLink = 66.0;
    Susp.Lengths.StaticDriveshaftLength = 77.0;
    SetUpStatic();
    EXPECT_EQ(Susp.Lengths.ARBInputLever, 0.0);
    EXPECT_EQ(Susp.Lengths.ARBDropLink, 66.0);
    EXPECT_EQ(Susp.Lengths.StaticDriveshaftLength, 77.0);
}

TEST(StaticSetupTest, InboardDirectTakesTheUpperWishboneAsInputLever) {
    engine_test::LoadDoubleWishbone();
    engine::Setup.SpringMechanism = smInboardDirect;
    engine_test::SetPoint(StaticPoints(), ptPRO, {0, 450, 470});
    engine_test::SetPoint(StaticPoints(), ptSAI, {0, 200, 600});
    SetUpStatic();
    // With this mechanism the upper wishbone itself does the rocker's work: its outer joint gives
    // the input lever, and the spring pickup ptPRO, measured from the same axis, gives the output
    // lever.
    EXPECT_EQ(Susp.Lengths.RockerInputLever, Susp.Lengths.UpperWishboneAxisToOBJoint);
    EXPECT_NEAR(Susp.Lengths.RockerOutputLever, LineDistance(StaticPoints(), ptUWIR, ptUWIF, ptPRO),
                kRounding);
    EXPECT_NEAR(Susp.Lengths.StaticSpringLength, std::sqrt(250.0 * 250 + 130.0 * 130), kRounding);
}

// The rocker's output lever is measured to the foot of its output point on the rocker
// axis, whatever the spring arrangement, also after a set-up that left another point
// there.
struct RockerCase {
    const char* name;
    std::int32_t spring;
    std::int32_t thirdSpring;
};

// Prints the layout's name in GoogleTest's messages instead of the raw bytes of the struct.
void PrintTo(const RockerCase& c, std::ostream* os) { *os << c.name; }

class RockerLeverTest : public testing::TestWithParam<RockerCase> {};

TEST_P(RockerLeverTest, OutputLeverIsMeasuredToTheRockerAxis) {
    engine_test::LoadPushrodRocker();
    engine::Setup.SpringMechanism = GetParam().spring;
    engine::Setup.ThirdSpringMechanism = GetParam().thirdSpring;
    // The second rocker's points are set for every row, so the same body serves layouts with one
    // rocker and with two.
    engine_test::SetPoint(StaticPoints(), ptR2I, {0, 200, 600});
    engine_test::SetPoint(StaticPoints(), ptR2P1, {-30, 150, 620});
    engine_test::SetPoint(StaticPoints(), ptR2P2, {30, 150, 620});
    engine_test::SetPoint(StaticPoints(), ptR2O, {0, 120, 680});
    engine_test::SetPoint(StaticPoints(), ptSAOCR, {5, 5, 5});  // left from another set-up
    SetUpStatic();
    const TPointArray& p = StaticPoints();
    // The rocker axis runs along X at Y = 290, Z = 500 and the output point is at (0, 260, 560),
    // so the lever is sqrt(30 * 30 + 60 * 60), about 67.08.
    const double output = LineDistance(p, ptR1P1, ptR1P2, ptR1O);
    EXPECT_NEAR(Susp.Lengths.RockerOutputLever, output, kRounding);
    // The stale point (5, 5, 5) is about 571 from the axis, so this passes only if the set-up has
    // rewritten it.
    EXPECT_NEAR(LineDistance(p, ptR1P1, ptR1P2, ptSAOCR), 0.0, 1e-9);
    EXPECT_NEAR(Susp.Lengths.RockerInputLever, LineDistance(p, ptR1P1, ptR1P2, ptPRI), kRounding);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RockerLeverTest,
    testing::Values(
        RockerCase{"InboardViaRockerCentreOnly", smInboardViaRocker, tsmCentreSpring},
        RockerCase{"PullrodToUprightCentreOnly", smPullrodToUpright, tsmCentreSpring},
        RockerCase{"PushrodToUprightCentreOnly", smPushrodToUpright, tsmCentreSpring},
        RockerCase{"PushrodToLowerWishboneCentreOnly", smPushrodToLowerWishbone, tsmCentreSpring},
        RockerCase{"TwoRockersToUprightCentreOnly", smTwoRockersToUpright, tsmCentreSpring},
        RockerCase{"TwoRockersToLowerWishboneCentreOnly", smTwoRockersToLowerWishbone,
                   tsmCentreSpring},
        RockerCase{"PushrodToUprightCornerSpring", smPushrodToUpright, tsmCornerSpring}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StaticSetupTest, TwoRockersMeasureTheSpringOffTheSecondRocker) {
    for (std::int32_t third : {tsmCornerSpring, tsmCentreSpring}) {
        // Reloading inside the loop clears the lengths, so the second pass cannot succeed on
        // results left by the first.
        engine_test::LoadPushrodRocker();
        engine::Setup.SpringMechanism = smTwoRockersToUpright;
        engine::Setup.ThirdSpringMechanism = third;
        engine_test::SetPoint(StaticPoints(), ptR2I, {0, 200, 600});
        engine_test::SetPoint(StaticPoints(), ptR2P1, {-30, 150, 620});
        engine_test::SetPoint(StaticPoints(), ptR2P2, {30, 150, 620});
        engine_test::SetPoint(StaticPoints(), ptR2O, {0, 120, 680});
        SetUpStatic();
        const TPointArray& p = StaticPoints();
        // The spring runs from the second rocker's output at (0, 120, 680) to (0, 60, 580), a
        // length of sqrt(60 * 60 + 100 * 100), about 116.6, for either third spring setting.
        EXPECT_EQ(Susp.Lengths.StaticSpringLength, Separation(p(ptR2O), p(ptSAI))) << third;
        EXPECT_EQ(Susp.Lengths.InterconnectPushrod, Separation(p(ptR1O), p(ptR2I)));
        EXPECT_NEAR(Susp.Lengths.SecondRockerInputLever, LineDistance(p, ptR2P1, ptR2P2, ptR2I),
                    kRounding);
        EXPECT_NEAR(Susp.Lengths.SecondRockerOutputLever, LineDistance(p, ptR2P1, ptR2P2, ptR2O),
                    kRounding);
    }
}

TEST(StaticSetupTest, AntiRollBarLevers) {
    engine_test::LoadDoubleWishbone();
    engine::Setup.ARBMechanism = arbDropLinkToLowerWishbone;
    // The bar axis runs along Y at X = 100, Z = 200, so a lever end at X = 30 on the same height
    // is 70 away from it.
    engine_test::SetPoint(StaticPoints(), ptARP1, {100, 0, 200});
    engine_test::SetPoint(StaticPoints(), ptARP2, {100, 300, 200});
    engine_test::SetPoint(StaticPoints(), ptARI, {30, 300, 200});
    engine_test::SetPoint(StaticPoints(), ptARDL, {30, 500, 150});
    SetUpStatic();
    EXPECT_NEAR(Susp.Lengths.ARBInputLever, 70.0, kRounding);
    EXPECT_NEAR(Susp.Lengths.ARBDropLink, std::sqrt(200.0 * 200 + 50.0 * 50), kRounding);

    // Loading the T-bar corner resets the records, so nothing carries over from the drop-link bar
    // above.
    engine_test::LoadTBar(cmSingleWheel);
    SetUpStatic();
    // ptTSI is 250 mm across from the vertical drop link.
    EXPECT_NEAR(Susp.Lengths.ARBInputLever, 250.0, kRounding);
    // The drop link runs straight down from Z = 470 to Z = 400. The T-bar fields and the general
    // bar fields must hold the same pair of lengths.
    EXPECT_EQ(Susp.Lengths.ARBDropLink, 70.0);
    EXPECT_EQ(Susp.Lengths.TBarDropLink, 70.0);
    EXPECT_EQ(Susp.Lengths.TBarInputLever, 250.0);
}

}  // namespace
