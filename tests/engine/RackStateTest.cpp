/*
 * Steers a static suspension by a rack travel and checks the corner this yields. Each test loads a
 * fixture geometry, has Prepare ready the static state and copy its points into rack row 2, wheel
 * 1, and then lets Steer rewrite that row in place. Load, Prepare and Steer have to run in this
 * order, since each works on what the one before left. The checks mostly compare the row with the
 * static points: rigid lengths stay while the steered parts move.
 */
#include <gtest/gtest.h>

#include <string>

#include "RackState.h"
#include "SolverFixtures.h"

namespace {

using namespace engine;
using engine_test::Separation;

constexpr double kRounding = 1e-9;

class RackStateTest : public testing::Test {
protected:
    // A failed ASSERT_TRUE only leaves this helper, not the test that called it, so the copy is
    // skipped and the test goes on.
    void Prepare() {
        std::string message;
        ASSERT_TRUE(engine_test::PrepareStatic(message)) << message;
        CopyPointArray(StaticPoints(), Susp.Rack(2).Wheel(1).Points);
    }

    bool Steer(double rackTravel) { return CalcRackState(message_, Susp, 2, rackTravel); }

    const TPointArray& Row() const { return Susp.Rack(2).Wheel(1).Points; }

    std::string message_;
};

TEST_F(RackStateTest, RackMovesTheTrackRodInnerEndByExactlyTheTravel) {
    for (double t : {7.5, -7.5, 20.0, -0.1}) {
        // Reloaded so that each travel starts from the static geometry, not from the last pass.
        engine_test::LoadDoubleWishbone();
        Prepare();
        ASSERT_TRUE(Steer(t)) << message_;
        const TPointArray& s = StaticPoints();
        // Positive travel lowers Y: 7.5 takes 7.5 off the static value, -7.5 adds it.
        EXPECT_EQ(Row()(ptTRI).Y, s(ptTRI).Y - t) << t;
        EXPECT_EQ(Row()(ptTRI).X, s(ptTRI).X) << t;
        EXPECT_EQ(Row()(ptTRI).Z, s(ptTRI).Z) << t;
        // The upright turns about the ball joints, which stay, and keeps its shape.
        EXPECT_EQ(Row()(ptUWO).Y, s(ptUWO).Y);
        EXPECT_EQ(Row()(ptLWO).Y, s(ptLWO).Y);
        for (auto [a, b] : {std::pair{ptTRO, ptTRI},
                            {ptTRO, ptUWO},
                            {ptTRO, ptLWO},
                            {ptWC, ptUWO},
                            {ptWC, ptTRO},
                            {ptWSA, ptWC}}) {
            EXPECT_NEAR(Separation(Row()(a), Row()(b)), Separation(s(a), s(b)), kRounding)
                << t << " points " << a << "-" << b;
        }
        EXPECT_NEAR(Separation(Row()(ptWTCP), Row()(ptWC)), Susp.Lengths.TyreRadius, kRounding);
    }
}

TEST_F(RackStateTest, CentralRackGivesBackTheStaticUpright) {
    engine_test::LoadDoubleWishbone();
    Prepare();
    ASSERT_TRUE(Steer(0.0)) << message_;
    for (EPoint p : {ptTRI, ptTRO, ptWSA, ptWC}) {
        EXPECT_NEAR(Separation(Row()(p), StaticPoints()(p)), 0.0, kRounding) << p;
    }
    // Rebuilt from single-precision angle ratios.
    EXPECT_NEAR(Separation(Row()(ptWTCP), StaticPoints()(ptWTCP)), 0.0, 1e-4);
}

TEST_F(RackStateTest, ContactPatchAheadOfTheWheelCentreIsRebuiltBelowIt) {
    engine_test::LoadDoubleWishbone();
    // Changed before Prepare, which takes the static points over into the row.
    StaticPoints()(ptWTCP).X = 15.0;
    Prepare();
    ASSERT_TRUE(Steer(0.0)) << message_;
    EXPECT_NEAR(Row()(ptWTCP).X, StaticPoints()(ptWC).X, 1e-4);
}

TEST_F(RackStateTest, ChannelsOfTheRowReferenceAreNotTouched) {
    engine_test::LoadDoubleWishbone();
    Prepare();
    TSuspState& reference = Susp.Rack(2).Wheel(1);
    // Marker values set after Prepare, so that only Steer could change them.
    reference.ChannelValues(chCamberAngle) = 3.0;
    reference.ChannelValues.LinkLoads()(lnkTrackRod)(1) = 6.0;
    ASSERT_TRUE(Steer(10.0)) << message_;
    EXPECT_EQ(reference.ChannelValues(chCamberAngle).ToDouble(), 3.0);
    EXPECT_EQ(reference.ChannelValues.LinkLoads()(lnkTrackRod)(1).ToDouble(), 6.0);
}

TEST_F(RackStateTest, StrutTurnsAboutItsTopMount) {
    engine_test::LoadStrut();
    Prepare();
    ASSERT_TRUE(Steer(12.0)) << message_;
    const TPointArray& s = StaticPoints();
    EXPECT_EQ(Row()(ptTRI).Y, s(ptTRI).Y - 12.0);
    for (auto [a, b] : {std::pair{ptTRO, ptTRI}, {ptTRO, ptUWO}, {ptTRO, ptLWO}}) {
        EXPECT_NEAR(Separation(Row()(a), Row()(b)), Separation(s(a), s(b)), kRounding);
    }
    EXPECT_GT(Separation(Row()(ptTRO), s(ptTRO)), 1.0);
}

TEST_F(RackStateTest, RackTravelBeyondTheTrackRodsReachFails) {
    engine_test::LoadDoubleWishbone();
    Prepare();
    // Set to true first, so that false afterwards can only come from the failed call.
    engine::Setup.GeometryValid = true;
    EXPECT_FALSE(Steer(150.0));
    EXPECT_EQ(message_,
              "Trackrod locus tracking error.\r"
              "This can be due to a geometry that cannot achieve the required travel.\r"
              "Try reduced travel or smaller step size. Check units.");
    EXPECT_FALSE(engine::Setup.GeometryValid);
}

}  // namespace
