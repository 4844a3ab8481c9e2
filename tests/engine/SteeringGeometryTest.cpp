// Steering figures over whole sweeps: wheel and rack travel channels, the Ackermann and
// steer-delta pair at zero rack travel, and the roll centre that pairs opposite wheel
// travels.
#include <gtest/gtest.h>

#include <string>

#include "CalcFixtures.h"
#include "RowWorkers.h"
#include "SCalcs.h"
#include "SetupNames.h"

namespace {

using namespace engine;

constexpr double kTight = 1e-9;

void Calculate() {
    CalculateSuspension();
    ASSERT_TRUE(engine::Setup.Calculated);
}

TEST(SteeringGeometryTest, TravelChannelsFollowTheSweep) {
    engine_test::LoadCorner(engine_test::LoadPushrodRocker);
    Calculate();
    const TSetup& s = engine::Setup;
    for (int r = 2; r <= s.NumRackPoints + 1; ++r) {
        for (int w = 2; w <= s.NumWheelPoints + 1; ++w) {
            const TChannelValues& ch = Susp.Rack(r).Wheel(w).ChannelValues;
            EXPECT_NEAR(ch(chWheelTravel).ToDouble(), WheelTravelFromIndex(w), 1e-6);
            EXPECT_NEAR(ch(chRackTravel).ToDouble(), RackTravelFromIndex(r), kTight);
        }
    }
}

TEST(SteeringGeometryTest, ZeroRackTravelHasNoAckermannAndTwiceTheSteerAngle) {
    engine_test::LoadCorner(engine_test::LoadPushrodRocker, 25.0, 25.0, 5.0, 0.0, 5.0);
    Calculate();
    for (int w = 2; w <= engine::Setup.NumWheelPoints + 1; ++w) {
        const TChannelValues& ch = Susp.Rack(2).Wheel(w).ChannelValues;
        EXPECT_EQ(ch(chAckermanPC).ToDouble(), 0.0);
        EXPECT_EQ(ch(chSteerAngleDelta).ToDouble(), 2.0 * ch(chSteerAngle).ToDouble());
    }
}

TEST(SteeringGeometryTest, AxleMotionHasTheRollCentreOnTheCentrePlane) {
    engine_test::LoadCorner([] {
        engine_test::LoadPushrodRocker();
        engine::Setup.ChassisMotion = cmAxle;
    });
    Calculate();
    const TSetup& s = engine::Setup;
    for (int r = 2; r <= s.NumRackPoints + 1; ++r) {
        for (int w = 2; w <= s.NumWheelPoints + 1; ++w) {
            const TSuspState& state = Susp.Rack(r).Wheel(w);
            EXPECT_TRUE(state.ChannelValues(chRollCentreYPosition).IsWhole());
            EXPECT_EQ(state.ChannelValues(chRollCentreYPosition).ToDouble(), 0.0);
            EXPECT_EQ(state.Points(ptUWO_MACPH).X, state.Points(ptWTCP).X);
            EXPECT_EQ(state.Points(ptUWO_MACPH).Y, 0.0);
            EXPECT_EQ(state.Points(ptUWO_MACPH).Z, 0.0);
        }
    }
}

// The two wheels of a pair see the same pair of lines mirrored, so they must agree on
// the height and mirror the lateral position, whichever of the two is done first.
TEST(SteeringGeometryTest, OppositeWheelTravelsShareOneRollCentre) {
    engine_test::LoadCorner(engine_test::LoadPushrodRocker);
    Calculate();
    const TSetup& s = engine::Setup;
    for (int r = 2; r <= s.NumRackPoints + 1; ++r) {
        for (int w = 2; w < s.StaticWheelIdx; ++w) {
            const int opposite = 2 * s.StaticWheelIdx - w;
            const TChannelValues& bump = Susp.Rack(r).Wheel(w).ChannelValues;
            const TChannelValues& droop = Susp.Rack(r).Wheel(opposite).ChannelValues;
            EXPECT_NEAR(bump(chRollCentreToOrigin).ToDouble(),
                        droop(chRollCentreToOrigin).ToDouble(), kTight)
                << r << "/" << w;
            EXPECT_NEAR(bump(chRollCentreYPosition).ToDouble(),
                        -droop(chRollCentreYPosition).ToDouble(), kTight)
                << r << "/" << w;
        }
    }
}

// 25 / 10 = 2.5 rounds to the even 2: of the three steps each way, the outer ones are
// outside the band.
TEST(SteeringGeometryTest, BandRoundsHalvesToEven) {
    engine_test::LoadCorner(engine_test::LoadPushrodRocker, 25.0, 25.0, 10.0, 0.0, 5.0);
    Calculate();
    const TSetup& s = engine::Setup;
    ASSERT_EQ(s.NumWheelPoints, 7);
    ASSERT_EQ(s.StaticWheelIdx, 5);
    for (int w = 2; w <= 8; ++w) {
        const ChannelValue& y = Susp.Rack(2).Wheel(w).ChannelValues(chRollCentreYPosition);
        if (w == 2 || w == 8) {
            EXPECT_TRUE(y.IsWhole()) << w;
            EXPECT_EQ(y.ToDouble(), 0.0) << w;
        } else {
            EXPECT_TRUE(y.IsDouble()) << w;
        }
    }
}

// A state outside the band has no roll centre of its own: its point shows the one found
// last before it, wheel positions in order and rows in order within each. None is found
// before the band; past it, the band's last state of the last rack row gives its own.
TEST(SteeringGeometryTest, StatesOutsideTheBandShowTheRollCentreFoundLast) {
    for (int workers : {1, kMaxCalculationWorkers}) {
        SCOPED_TRACE("workers " + std::to_string(workers));
        engine_test::LoadCorner(engine_test::LoadPushrodRocker, 25.0, 25.0, 10.0, 10.0, 5.0);
        SetCalculationWorkers(workers);
        Calculate();
        SetCalculationWorkers(0);
        const TSetup& s = engine::Setup;
        ASSERT_EQ(s.StaticWheelIdx, 5);
        const int lastRack = s.NumRackPoints + 1;
        ASSERT_GE(lastRack, 4);
        const TChannelValues& found = Susp.Rack(lastRack).Wheel(7).ChannelValues;
        // Each row's own last state of the band has a roll centre of its own.
        EXPECT_NE(Susp.Rack(2).Wheel(7).ChannelValues(chRollCentreToOrigin).ToDouble(),
                  found(chRollCentreToOrigin).ToDouble());
        for (int r = 2; r <= lastRack; ++r) {
            const TPoint& before = Susp.Rack(r).Wheel(2).Points(ptUWO_MACPH);
            EXPECT_EQ(before.Y, 0.0) << r;
            EXPECT_EQ(before.Z, 0.0) << r;
            const TPoint& past = Susp.Rack(r).Wheel(8).Points(ptUWO_MACPH);
            EXPECT_EQ(past.Y, found(chRollCentreYPosition).ToDouble()) << r;
            EXPECT_EQ(past.Z, found(chRollCentreToOrigin).ToDouble()) << r;
        }
    }
}

}  // namespace
