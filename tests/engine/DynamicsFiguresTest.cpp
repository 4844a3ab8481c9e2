// Dynamics figures of a corner against the hand-worked wheel loads and deflections.
#include <gtest/gtest.h>

#include "DynamicsFigures.h"
#include "EngineTestSupport.h"

namespace {

using namespace engine;

// Half a unit in the fourth decimal: the hand-worked figures are written rounded to four places,
// so a correct result can differ from them by up to this much.
constexpr double kFourDecimals = 0.00005;

class DynamicsTest : public testing::Test {
protected:
    // With these inputs the braking load works out as 600 x 9.81 x 2.0 x 300 / 2920 / 2 = 604.726,
    // and half of that at 1 g of acceleration. Dividing by the wheel rate of 50 gives the
    // suspension deflection of 12.0945, and by the tyre's 200 the tyre deflection of 3.0236.
    void SetUp() override {
        engine_test::ResetRecords();
        engine::Setup.SpringMechanism = smPushrodToUpright;
        // Must match the index that Zero() uses, because the wheel rate and the anti figures below
        // are stored in that wheel.
        engine::Setup.StaticWheelIdx = 7;
        Vehicle.Mass = 600.0;
        Vehicle.GAccel = 1.0;
        Vehicle.GBrake = 2.0;
        Vehicle.CGZ = 300.0;
        Vehicle.Wheelbase = 2920.0;
        Vehicle.KTyre = 200.0;
        Vehicle.KLink = 10000.0;
        Vehicle.KSpring = 100.0;
        row_.Wheel(1).Points(ptWTCP).Z = 0.0;
        Zero().ChannelValues(chWRateSpring) = 50.0;
        Zero().ChannelValues(chAntiDivePC) = 0.2;
        Zero().ChannelValues(chAntiSquatPC) = 0.3;
    }

    TSuspState& Zero() { return row_.Wheel(7); }
    // A rear corner unless the contact patch lies at or ahead of the centre of gravity.
    void PatchAt(double x) { StaticPoints()(ptWTCP).X = x; }

    // googletest builds a new fixture object for each test, so channel values written by one test
    // do not reach the next.
    TRackRow row_;
};

TEST_F(DynamicsTest, WorkedWheelLoadsAndDeflections) {
    PatchAt(3000.0);
    CalculateDynamics(row_);
    const TDynamics& d = Susp.Dynamics;
    ASSERT_TRUE(engine::Setup.DynamicsValid);
    EXPECT_NEAR(d.WheelLoad.Accel, 302.3630, kFourDecimals);
    EXPECT_NEAR(d.WheelLoad.Brake, 604.7260, kFourDecimals);
    EXPECT_NEAR(d.TyreDefl.Accel, 1.5118, kFourDecimals);
    EXPECT_NEAR(d.TyreDefl.Brake, 3.0236, kFourDecimals);
    EXPECT_NEAR(d.SuspDefl.Brake, 12.0945, kFourDecimals);
    EXPECT_NEAR(d.CorrectedSuspDefl.Brake, 9.6756, kFourDecimals);
    // The factor 0.7 is 1 - 0.3, the anti-squat from SetUp; braking is corrected likewise by 1 -
    // 0.2, so 12.0945 becomes 9.6756.
    EXPECT_NEAR(d.RigidLinkDefl.Accel, d.WheelLoad.Accel / 10000.0, 1e-12);
    // A rear corner corrects the acceleration figure by its anti-squat.
    EXPECT_NEAR(d.CorrectedSuspDefl.Accel, 0.7 * d.SuspDefl.Accel, 1e-12);
    EXPECT_NEAR(d.TotalDefl.Brake, d.RigidLinkDefl.Brake + d.TyreDefl.Brake + 9.6756,
                kFourDecimals);
}

TEST_F(DynamicsTest, FrontCornerIsNotCorrectedUnderAcceleration) {
    PatchAt(0.0);
    CalculateDynamics(row_);
    EXPECT_EQ(Susp.Dynamics.CorrectedSuspDefl.Accel, Susp.Dynamics.SuspDefl.Accel);
}

TEST_F(DynamicsTest, NoSpringWheelRateIsNotValid) {
    // The zero is stored as an integer, not as a double, so the check on the rate has to cope with
    // that type too.
    Zero().ChannelValues(chWRateSpring) = std::int32_t{0};
    CalculateDynamics(row_);
    EXPECT_FALSE(engine::Setup.DynamicsValid);
    // The load does not need the wheel rate, yet it is zero as well: an unusable rate clears
    // figures that could still be worked out.
    EXPECT_EQ(Susp.Dynamics.WheelLoad.Brake, 0.0);
}

TEST_F(DynamicsTest, FullAntiDiveLeavesTyreAndLinksOnly) {
    // The correction factor becomes 1 - 1 = 0, which is exact, so the comparisons need no
    // tolerance.
    Zero().ChannelValues(chAntiDivePC) = 1.0;
    CalculateDynamics(row_);
    const TDynamics& d = Susp.Dynamics;
    EXPECT_EQ(d.CorrectedSuspDefl.Brake, 0.0);
    EXPECT_EQ(d.TotalDefl.Brake, d.RigidLinkDefl.Brake + d.TyreDefl.Brake);
}

struct InvalidCase {
    const char* name;
    void (*spoil)();
};

void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.name; }

class DynamicsInvalid : public DynamicsTest, public testing::WithParamInterface<InvalidCase> {};

// The first calculation must succeed, so that the zeros after spoiling one input show old figures
// being cleared and not merely figures that were not filled in.
TEST_P(DynamicsInvalid, FiguresAreZeroAndNotValid) {
    CalculateDynamics(row_);
    ASSERT_TRUE(engine::Setup.DynamicsValid);
    GetParam().spoil();
    CalculateDynamics(row_);
    EXPECT_FALSE(engine::Setup.DynamicsValid);
    const TDynamics& d = Susp.Dynamics;
    for (const TDynamicsPair* pair : {&d.RigidLinkDefl, &d.WheelLoad, &d.SuspDefl,
                                      &d.CorrectedSuspDefl, &d.TotalDefl, &d.TyreDefl}) {
        EXPECT_EQ(pair->Accel, 0.0);
        EXPECT_EQ(pair->Brake, 0.0);
    }
}

// Four of the cases put a stiffness or the wheelbase below 1, the tyre at 0.99 to sit close to the
// limit; the fifth takes the spring away.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DynamicsInvalid,
    testing::Values(InvalidCase{"NoSpring", [] { engine::Setup.SpringMechanism = smNone; }},
                    InvalidCase{"TyreJustBelowOne", [] { Vehicle.KTyre = 0.99; }},
                    InvalidCase{"ShortWheelbase", [] { Vehicle.Wheelbase = 0.5; }},
                    InvalidCase{"SpringBelowOne", [] { Vehicle.KSpring = 0.5; }},
                    InvalidCase{"LinksBelowOne", [] { Vehicle.KLink = 0.5; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
