// The example corners shipped in examples/: each file is exactly what the writer makes of
// its corner, loads back, passes the input checks and the static set-up, and solves over
// its whole sweep, and the whole calculation completes. With KESTRUNE_WRITE_EXAMPLES set the files
// are written afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "DataFileSupport.h"
#include "ExampleCorners.h"
#include "MData.h"
#include "NumberText.h"
#include "SCalcs.h"
#include "SInitGeo.h"
#include "SolverFixtures.h"
#include "TempFolder.h"

namespace {

using engine::StaticPoints;
using engine::Vehicle;
using engine_test::SetPoint;

// The club racer that three of the corners belong to: 680 kg with driver, front axle at
// X = 0, left-hand corners (Y positive to the left).
void ClubRacer() {
    Vehicle.CGX = 1150.0;
    Vehicle.CGZ = 330.0;
    Vehicle.Wheelbase = 2450.0;
    Vehicle.Mass = 680.0;
    Vehicle.GAccel = 0.8;
    Vehicle.GBrake = 1.5;
    Vehicle.KTyre = 280.0;
    Vehicle.KLink = 1750.0;
    Vehicle.FrontBrakeBalanceSplitPC = 62.0;
}

// Travel ranges and steps, mm.
void Travel(double bump, double droop, double wheelStep, double rack, double rackStep) {
    engine::Setup.Bump = bump;
    engine::Setup.Droop = droop;
    engine::Setup.WheelTravelStepSize = wheelStep;
    engine::Setup.RackTravel = rack;
    engine::Setup.RackTravelStepSize = rackStep;
}

void FrontDoubleWishbone() {
    engine_test::LoadDoubleWishbone();
    ClubRacer();
    engine::Setup.SpringMechanism = engine::smNone;
    Vehicle.KSpring = 0.0;
    Travel(50.0, 50.0, 5.0, 30.0, 5.0);
    Vehicle.Description =
        "Front left corner of a 680 kg club racer: unequal-length double wishbones, steering "
        "arm behind the axle, no spring (link behaviour only). Load case: outer wheel in a "
        "1.2 g right-hand bend.";
    Vehicle.YForce = -3000.0;
    Vehicle.ZForce = 2800.0;
}

void FrontPushrodRocker() {
    using namespace engine;
    engine_test::LoadPushrodRocker();
    ClubRacer();
    engine::Setup.ARBMechanism = arbDropLinkToRocker;
    Travel(40.0, 40.0, 5.0, 30.0, 5.0);
    Vehicle.KSpring = 90.0;
    Vehicle.KARB = 40.0;
    Vehicle.Description =
        "Front left corner of the club racer with inboard suspension: pushrod from the upright "
        "to a rocker on the chassis, coil-over from the rocker to the chassis, drop-link "
        "anti-roll bar worked by the rocker. Load case: braking at 1.5 g.";
    Vehicle.XForce = 3600.0;
    Vehicle.ZForce = 2900.0;
    TPointArray& p = StaticPoints();
    // Rocker arms of about 87 mm (pushrod) and 68 mm (spring), placed so that the spring
    // side swings towards square to the coil-over in bump: a mildly rising wheel rate.
    SetPoint(p, ptPRI, {0, 365, 545});
    SetPoint(p, ptR1O, {0, 310, 565});
    SetPoint(p, ptARDL, {-20, 240, 500});
    SetPoint(p, ptARI, {-20, 240, 400});
    SetPoint(p, ptARP1, {80, 0, 400});
    SetPoint(p, ptARP2, {80, 100, 400});
}

void RearDoubleWishboneDriveshaft() {
    using namespace engine;
    ClubRacer();
    engine::Setup.SpringMechanism = smOutboardToLowerWishbone;
    engine::Setup.DriveShaftExists = true;
    Travel(50.0, 50.0, 5.0, 0.0, 5.0);
    Vehicle.KSpring = 70.0;
    Vehicle.Description =
        "Rear left corner of the club racer: double wishbones, plunging driveshaft from the "
        "differential, coil-over from the lower wishbone to the chassis, toe link in place of "
        "a track rod. Load case: full throttle out of a slow corner.";
    Vehicle.XForce = -2400.0;
    Vehicle.ZForce = 2500.0;
    TPointArray& p = StaticPoints();
    SetPoint(p, ptWTCP, {2450, 690, 0});
    SetPoint(p, ptWC, {2450, 690, 305});
    SetPoint(p, ptUWO, {2440, 600, 500});
    SetPoint(p, ptUWIF, {2250, 320, 460});
    SetPoint(p, ptUWIR, {2600, 320, 470});
    SetPoint(p, ptLWO, {2450, 650, 140});
    SetPoint(p, ptLWIF, {2200, 230, 120});
    SetPoint(p, ptLWIR, {2650, 230, 130});
    SetPoint(p, ptTRO, {2580, 630, 160});
    SetPoint(p, ptTRI, {2600, 240, 150});
    SetPoint(p, ptDSO, {2450, 610, 305});
    SetPoint(p, ptDSI, {2450, 120, 290});
    SetPoint(p, ptPRO, {2430, 560, 160});
    SetPoint(p, ptSAI, {2420, 500, 560});
    SetPoint(p, ptRHM, {2450, 300, 100});
}

void MacphersonStrut() {
    engine_test::LoadStrut();
    Travel(80.0, 80.0, 10.0, 40.0, 10.0);
    Vehicle.CGX = 1000.0;
    Vehicle.CGZ = 520.0;
    Vehicle.Wheelbase = 2550.0;
    Vehicle.Mass = 1150.0;
    Vehicle.GAccel = 0.4;
    Vehicle.GBrake = 1.0;
    Vehicle.KTyre = 220.0;
    Vehicle.KLink = 1750.0;
    Vehicle.KSpring = 25.0;
    Vehicle.FrontBrakeBalanceSplitPC = 70.0;
    Vehicle.Description =
        "Front left MacPherson strut of a 1150 kg hatchback: strut top in the inner wing, "
        "single lower arm, steering arm behind the axle. Load case: 1 g braking.";
    Vehicle.XForce = 3900.0;
    Vehicle.ZForce = 4700.0;
}

struct ExampleCase {
    const char* file;
    void (*build)();
    bool front;
};

class ExampleTest : public ::testing::TestWithParam<ExampleCase> {
protected:
    void SetUp() override { engine_test::ResetRecords(); }
    testing_support::TempFolder folder_;
};

TEST_P(ExampleTest, FileIsTheWritersAndTheCornerSolves) {
    GetParam().build();
    engine::InitGeo();
    const std::string shipped = std::string(KESTRUNE_EXAMPLES_DIR) + "/" + GetParam().file;
    if (std::getenv("KESTRUNE_WRITE_EXAMPLES") != nullptr) {
        ASSERT_TRUE(app::DataWrite(shipped));
    }
    const std::string written = folder_ / GetParam().file;
    ASSERT_TRUE(app::DataWrite(written));
    EXPECT_EQ(testing_support::FileBytes(shipped), testing_support::FileBytes(written));

    engine_test::ResetRecords();
    ASSERT_TRUE(app::DataLoad(shipped, true));
    EXPECT_EQ(engine::IsFrontSuspension(), GetParam().front);
    std::string message;
    ASSERT_TRUE(engine::CheckInputGeometry(message)) << message;
    ASSERT_TRUE(engine_test::PrepareStatic(message)) << message;
    engine::Setup.GeometryValid = true;
    EXPECT_TRUE(engine_test::SolveSweep(message)) << message;

    // The whole calculation, as the program runs it on an opened file.
    engine_test::ResetRecords();
    ASSERT_TRUE(app::DataLoad(shipped, true));
    engine::CalculateSuspension();
    EXPECT_TRUE(engine::Setup.Calculated);

    // A sprung corner keeps a usable wheel rate from full droop to full bump: no linkage
    // near a dead centre, where the rate collapses or soars.
    if (Vehicle.KSpring > 0.0) {
        const engine::TRackRow& row = engine::Susp.Rack(engine::Setup.StaticRackIdx);
        const double atStatic =
            row.Wheel(engine::Setup.StaticWheelIdx).ChannelValues(engine::chWRateSpring).ToDouble();
        for (int w = 2; w <= engine::Setup.NumWheelPoints + 1; ++w) {
            const engine::TSuspState& state = row.Wheel(w);
            const double rate = state.ChannelValues(engine::chWRateSpring).ToDouble();
            const std::string travel =
                halvo::GeneralText(state.ChannelValues(engine::chWheelTravel).ToDouble());
            EXPECT_GT(rate, 0.7 * atStatic) << "at wheel travel " << travel;
            EXPECT_LT(rate, 1.3 * atStatic) << "at wheel travel " << travel;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ExampleTest,
    ::testing::Values(ExampleCase{"FrontDoubleWishbone.kgv", FrontDoubleWishbone, true},
                      ExampleCase{"FrontPushrodRocker.kgv", FrontPushrodRocker, true},
                      ExampleCase{"RearDoubleWishboneDriveshaft.kgv", RearDoubleWishboneDriveshaft,
                                  false},
                      ExampleCase{"MacphersonStrut.kgv", MacphersonStrut, true}),
    [](const auto& info) { return app_testing::ExampleCaseName(info.param.file); });

// ---------------------------------------------------------------------------------------
// Steering figures of the steered corners, worked from the steer angles alone.

struct SteeredCase {
    const char* file;
    double rackTravel;
    double ackermann;  // worked by hand from the two wheels' steer angles, as a fraction
};

void PrintTo(const SteeredCase& c, std::ostream* os) { *os << c.file; }

class SteeredExampleTest : public ::testing::TestWithParam<SteeredCase> {
protected:
    void SetUp() override {
        engine_test::ResetRecords();
        const std::string path = std::string(KESTRUNE_EXAMPLES_DIR) + "/" + GetParam().file;
        ASSERT_TRUE(app::DataLoad(path, true));
        engine::CalculateSuspension();
        ASSERT_TRUE(engine::Setup.Calculated);
    }
};

constexpr double kRadPerDeg = 3.14159265358979323846 / 180.0;

// The fraction of full Ackermann from the inner and outer wheels' steer magnitudes in
// degrees: full Ackermann turns both wheels about one point on the rear axle line.
double AckermannFromAngles(double inner, double outer) {
    const double wheelbase = Vehicle.Wheelbase;
    const double track = 2.0 * engine::Susp.Lengths.StaticHalfTrack;
    const double idealOuter =
        std::atan(wheelbase / (wheelbase / std::tan(inner * kRadPerDeg) + track)) / kRadPerDeg;
    return (inner - outer) / (inner - idealOuter);
}

// The right-hand wheel is this left-hand corner mirrored, at the opposite rack travel. A
// negative steer angle turns a left-hand wheel to the left, and in a left turn the left
// wheel is the inner one.
TEST_P(SteeredExampleTest, AckermannFollowsWhichWheelIsInside) {
    const engine::TSetup& s = engine::Setup;
    for (int w = 2; w <= s.NumWheelPoints + 1; ++w) {
        for (int r = 2; r < s.StaticRackIdx; ++r) {
            const int opposite = 2 * s.StaticRackIdx - r;
            const engine::TChannelValues& here = engine::Susp.Rack(r).Wheel(w).ChannelValues;
            const engine::TChannelValues& there =
                engine::Susp.Rack(opposite).Wheel(w).ChannelValues;
            const double left = here(engine::chSteerAngle).ToDouble();
            const double right = -there(engine::chSteerAngle).ToDouble();
            const double back = there(engine::chSteerAngle).ToDouble();
            const std::string where = "rack " +
                                      halvo::GeneralText(here(engine::chRackTravel).ToDouble()) +
                                      " wheel " + halvo::GeneralText(static_cast<double>(w));

            // The same pair of wheels, whichever way the rack moves.
            EXPECT_NEAR(here(engine::chAckermanPC).ToDouble(),
                        there(engine::chAckermanPC).ToDouble(), 1e-12)
                << where;
            // The wheel steers the other way, and is inside in one turn and outside in the
            // other.
            EXPECT_LT(left * back, 0.0) << where;
            const double leftMinusRight = std::fabs(left) - std::fabs(right);
            const double backMinusItsPartner = std::fabs(back) - std::fabs(-left);
            EXPECT_LT(leftMinusRight * backMinusItsPartner, 0.0) << where;

            const bool turningLeft = left < 0.0;
            const double inner = std::fabs(turningLeft ? left : right);
            const double outer = std::fabs(turningLeft ? right : left);
            // The program's degree factor is good to 8 digits, not more.
            const double expected = AckermannFromAngles(inner, outer);
            EXPECT_NEAR(here(engine::chAckermanPC).ToDouble(), expected,
                        1e-7 * std::max(1.0, std::fabs(expected)))
                << where;
        }
    }
}

TEST_P(SteeredExampleTest, HandWorkedPairGivesItsValue) {
    const engine::TSetup& s = engine::Setup;
    const int steps = static_cast<int>(GetParam().rackTravel / s.RackTravelStepSize);
    for (const int r : {s.StaticRackIdx + steps, s.StaticRackIdx - steps}) {
        const engine::TChannelValues& ch =
            engine::Susp.Rack(r).Wheel(s.StaticWheelIdx).ChannelValues;
        EXPECT_NEAR(std::fabs(ch(engine::chRackTravel).ToDouble()), GetParam().rackTravel, 1e-9);
        EXPECT_NEAR(ch(engine::chAckermanPC).ToDouble(), GetParam().ackermann, 1e-5) << r;
    }
}

// At 5 mm the club racer's inner wheel turns 2.423284 deg and its outer 2.414060 deg on a
// 2450 mm wheelbase and 1400 mm track; at 40 mm the hatchback's turn 18.897244 and
// 18.100661 deg on 2550 and 1440 mm.
INSTANTIATE_TEST_SUITE_P(Examples, SteeredExampleTest,
                         ::testing::Values(SteeredCase{"FrontDoubleWishbone.kgv", 5.0, 0.1613948},
                                           SteeredCase{"FrontPushrodRocker.kgv", 5.0, 0.1613948},
                                           SteeredCase{"MacphersonStrut.kgv", 40.0, 0.2755618}),
                         [](const auto& info) {
                             return app_testing::ExampleCaseName(info.param.file);
                         });

}  // namespace
