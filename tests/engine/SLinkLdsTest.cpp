// Link loads: a corner whose vertical load goes wholly into the actuator, equilibrium of
// the upright over a whole sweep checked by an independent moment balance, the load case
// combination, and the elimination on matrices chosen by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "EngineTestSupport.h"
#include "SCalcs.h"
#include "SLinkLds.h"
#include "SolverFixtures.h"

namespace {

using namespace engine;
using engine_test::SetPoint;

// An absolute bound, suitable because the applied force is 1; it serves for both the force and the
// moment residual.
constexpr double kResidual = 1e-9;

struct Vec {
    double x, y, z;
};

Vec Cross(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vec At(const TPoint& p) { return {p.X, p.Y, p.Z}; }

// Entry k - 1 of both arrays gives the ends of link k, so their order must match the rows of
// LinkLoads(). Two links share ptUWO and two share ptLWO, which is why those points appear twice.
constexpr EPoint kOuter[] = {ptUWO, ptUWO, ptLWO, ptLWO, ptPRO, ptTRO};
constexpr EPoint kInner[] = {ptUWIR, ptUWIF, ptLWIR, ptLWIF, ptPRI, ptTRI};

// Net force and moment on the upright for the unit case: the unit force at its point and
// each link pulling with -F u at its outer end, moments as r x F about the origin.
void Residuals(const TSuspState& state, UnitLoad unitLoad, double xForce, double& force,
               double& moment) {
    const TPointArray& p = state.Points;
    const Vec e = unitLoad == UnitLoad::X   ? Vec{1, 0, 0}
                  : unitLoad == UnitLoad::Y ? Vec{0, 1, 0}
                                            : Vec{0, 0, 1};
    Vec f = e;
    // The X case may act at a different point from the others, so the point comes from the same
    // UnitLoadPoint rule that the link loads are meant to follow.
    Vec m = Cross(At(p(UnitLoadPoint(unitLoad, xForce))), e);
    for (int k = 1; k <= 6; ++k) {
        const Vec outer = At(p(kOuter[k - 1]));
        const Vec inner = At(p(kInner[k - 1]));
        const Vec d{outer.x - inner.x, outer.y - inner.y, outer.z - inner.z};
        const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // The UnitLoad value doubles as the column number; columns 1 to 3 hold the X, Y and Z
        // cases.
        const double load =
            state.ChannelValues.LinkLoads()(k)(static_cast<int>(unitLoad)).ToDouble();
        // A positive load is tension, pulling the outer end towards the inner one. For an actuator
        // with its outer end at height 100, its inner end at 500 and a load of -1, the pull is
        // -(-1) * (-400) / 400 = -1 in Z, which cancels the unit push up.
        const Vec pull{-load * d.x / length, -load * d.y / length, -load * d.z / length};
        f = {f.x + pull.x, f.y + pull.y, f.z + pull.z};
        const Vec turn = Cross(outer, pull);
        m = {m.x + turn.x, m.y + turn.y, m.z + turn.z};
    }
    force = std::sqrt(f.x * f.x + f.y * f.y + f.z * f.z);
    moment = std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z);
}

class LinkLoadsTest : public testing::Test {
protected:
    void SetUp() override { engine_test::ResetRecords({"mm", "N", "kg", "N/mm"}); }
};

TEST_F(LinkLoadsTest, VerticalActuatorThroughThePatchTakesTheWholeVerticalLoad) {
    engine_test::LoadPushrodRocker();
    // Limits the calculation to Wheel(2), since a count of 1 starting at index 2 covers one state.
    // The last check confirms that Wheel(1) stays empty.
    engine::Setup.NumWheelPoints = 1;
    TSuspState& state = Susp.Rack(2).Wheel(2);
    CopyPointArray(StaticPoints(), state.Points);
    // Makes the actuator vertical on the line of the applied load, so it balances force and moment
    // alone and the other five links must carry nothing.
    SetPoint(state.Points, ptPRO, {0, 700, 100});
    SetPoint(state.Points, ptPRI, {0, 700, 500});
    state.ChannelValues.Clear();
    CalculateLinkLoads(Susp, 2);

    const TLinkLoadFactors& loads = state.ChannelValues.LinkLoads();
    for (int k = 1; k <= 6; ++k) {
        // The actuator points down from its inner end: the unit push up compresses it.
        EXPECT_NEAR(loads(k)(3).ToDouble(), k == lnkActuator ? -1.0 : 0.0, 1e-12) << k;
    }
    EXPECT_TRUE(Susp.Rack(2).Wheel(1).ChannelValues.LinkLoads()(1)(1).IsEmpty());
}

TEST_F(LinkLoadsTest, EveryStateOfASweepIsInEquilibriumAndCombinesTheLoadCase) {
    engine_test::LoadPushrodRocker();
    engine::Setup.Bump = 25.0;
    engine::Setup.Droop = 25.0;
    engine::Setup.WheelTravelStepSize = 5.0;
    engine::Setup.RackTravel = 10.0;
    engine::Setup.RackTravelStepSize = 5.0;
    Vehicle.XForce = -500.0;
    Vehicle.YForce = 300.0;
    Vehicle.ZForce = 2000.0;
    // InitGeo has to come first because it sizes the sweep that CalculateSuspension fills: 11
    // wheel points by 5 rack points here.
    InitGeo();
    CalculateSuspension();
    // Fatal on failure, as the loops below would otherwise read states that were never completed.
    ASSERT_TRUE(engine::Setup.Calculated);

    const TSetup& s = engine::Setup;
    for (int r = 2; r <= s.NumRackPoints + 1; ++r) {
        for (int w = 2; w <= s.NumWheelPoints + 1; ++w) {
            const TSuspState& state = Susp.Rack(r).Wheel(w);
            for (UnitLoad unitLoad : {UnitLoad::X, UnitLoad::Y, UnitLoad::Z}) {
                double force = 0.0;
                double moment = 0.0;
                Residuals(state, unitLoad, Vehicle.XForce, force, moment);
                EXPECT_LT(force, kResidual) << r << "/" << w;
                EXPECT_LT(moment, kResidual) << r << "/" << w;
            }
            for (const TLinkLoadRow& link : state.ChannelValues.LinkLoads()) {
                // Compared exactly, so the sum is grouped as X plus Y, then Z; floating-point
                // addition in another order could differ in the last bit.
                EXPECT_EQ(link(4).ToDouble(),
                          (link(1).ToDouble() * -500.0 + link(2).ToDouble() * 300.0) +
                              link(3).ToDouble() * 2000.0);
            }
        }
    }
}

TEST_F(LinkLoadsTest, ForwardForceActsAtTheWheelCentreAndChangesOnlyTheXFactors) {
    engine_test::LoadPushrodRocker();
    engine::Setup.NumWheelPoints = 1;
    TSuspState& state = Susp.Rack(2).Wheel(2);
    CopyPointArray(StaticPoints(), state.Points);
    Vehicle.XForce = 100.0;
    CalculateLinkLoads(Susp, 2);
    // Copied by value because the second calculation overwrites the same state; a reference would
    // compare the new loads with themselves.
    const TLinkLoadFactors rearward = state.ChannelValues.LinkLoads();
    Vehicle.XForce = -100.0;
    CalculateLinkLoads(Susp, 2);
    const TLinkLoadFactors& forward = state.ChannelValues.LinkLoads();
    for (int k = 1; k <= 6; ++k) {
        EXPECT_NE(forward(k)(1), rearward(k)(1)) << k;
        EXPECT_EQ(forward(k)(2), rearward(k)(2)) << k;
        EXPECT_EQ(forward(k)(3), rearward(k)(3)) << k;
    }
    EXPECT_EQ(UnitLoadPoint(UnitLoad::X, -1.0), ptWC);
    // Zero counts as not forward, so only a negative X force moves the point, and only for the X
    // case.
    EXPECT_EQ(UnitLoadPoint(UnitLoad::X, 0.0), ptWTCP);
    EXPECT_EQ(UnitLoadPoint(UnitLoad::Z, -1.0), ptWTCP);
}

// Works backwards from a known answer: column 7 is replaced by the matrix times the chosen loads,
// and solving must return those loads in link order, however rows were exchanged on the way.
TEST(LinkLoadSolveTest, ChosenLoadsComeBackWhateverTheRowExchanges) {
    engine_test::LoadPushrodRocker();
    LinkLoadMatrix a;
    BuildLinkLoadMatrix(StaticPoints(), UnitLoad::Y, 0.0, a);
    const std::array<double, 6> chosen = {3.0, -1.5, 0.25, 7.0, -2.0, 0.5};
    for (int row = 1; row <= 6; ++row) {
        double sum = 0.0;
        for (int k = 1; k <= 6; ++k) {
            sum += a(row, k) * chosen[k - 1];
        }
        a(row, 7) = sum;
    }
    // Solves in place, leaving the loads in column 7.
    SolveLinkLoadEquations(a);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_NEAR(a(k, 7), chosen[k - 1], 1e-9) << k;
    }
}

// Writes only the diagonal and column 7, relying on a new matrix being zero elsewhere. The
// equations are then independent, and the last load is simply 1 / last.
LinkLoadMatrix Diagonal(double last) {
    LinkLoadMatrix a;
    for (int k = 1; k <= 6; ++k) {
        a(k, k) = k == 6 ? last : 1.0;
        a(k, 7) = 1.0;
    }
    return a;
}

// Only an exactly zero pivot is an error. A pivot of 1e-12 is still divided by and gives 1 / 1e-12
// = 1e12, so a nearly singular geometry shows up as huge loads instead of an exception.
TEST(LinkLoadSolveTest, TinyPivotGivesALargeLoadAndAZeroPivotRaises) {
    LinkLoadMatrix tiny = Diagonal(1e-12);
    SolveLinkLoadEquations(tiny);
    EXPECT_DOUBLE_EQ(tiny(6, 7), 1e12);

    LinkLoadMatrix singular = Diagonal(0.0);
    EXPECT_EQ(engine_test::RaisedBy([&] { SolveLinkLoadEquations(singular); }).Number(),
              halvo::kErrDivisionByZero);
}

}  // namespace
